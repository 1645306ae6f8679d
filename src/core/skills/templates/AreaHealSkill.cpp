/*
 * Heals the caster and its kin within the cast range. The checks make the caster its own target
 * and never refuse, and Apply does the rest.
 */
#include "core/skills/templates/AreaHealSkill.h"

#include "core/entity/Entity.h"
#include "core/skills/templates/SkillTargets.h"
#include "platform/scene/World.h"

namespace qinglan {

bool AreaHealSkill::CheckTarget(Entity& caster) const {
    caster.target = Ref<Entity>{&caster};
    return true;
}

bool AreaHealSkill::CheckDistance(Entity& caster, int, Vec2& destination) const {
    destination = caster.position();
    return true;
}

void AreaHealSkill::Apply(Entity& caster, int skillLevel, Vec2) const {
    auto& query = caster.world().Service<SkillTargets::KinQuery<AreaHealSkill>>();
    // The kin buffer may be longer than this result, so the loop stops at count.
    const int count = SkillTargets::KinAround(caster, castRange.Get(skillLevel), query.colliders, query.kin);
    for (Entity* entity : std::span{query.kin}.first(static_cast<size_t>(count))) {
        Heal(*entity, skillLevel);
        // The effect appears at each pass, once for every creature healed.
        SpawnEffect(caster);
    }
}

}  // namespace qinglan
