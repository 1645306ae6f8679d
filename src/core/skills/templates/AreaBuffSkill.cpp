/*
 * Buffs the caster and its kin around it. Both checks succeed for any caster, since the caster
 * becomes its own target and its own destination, and Apply then gathers the kin and refreshes the
 * buff on each.
 */
#include "core/skills/templates/AreaBuffSkill.h"

#include "core/entity/Entity.h"
#include "core/skills/Skill.h"
#include "core/skills/Skills.h"
#include "core/skills/templates/SkillTargets.h"
#include "platform/scene/World.h"

namespace qinglan {

bool AreaBuffSkill::CheckTarget(Entity& caster) const {
    caster.target = Ref<Entity>{&caster};
    return true;
}

bool AreaBuffSkill::CheckDistance(Entity& caster, int, Vec2& destination) const {
    destination = caster.position();
    return true;
}

void AreaBuffSkill::Apply(Entity& caster, int skillLevel, Vec2) const {
    auto& query = caster.world().Service<SkillTargets::KinQuery<AreaBuffSkill>>();
    const int count = SkillTargets::KinAround(caster, castRange.Get(skillLevel), query.colliders, query.kin);
    // The query's buffers are shared through the world, and only the first count entries belong to
    // this cast.
    for (Entity* entity : std::span{query.kin}.first(static_cast<size_t>(count))) {
        if (entity->skills) entity->skills->AddOrRefreshBuff(Buff{*this, skillLevel, caster.now()});
        // One glow at the caster for each creature it reached.
        SpawnEffect(caster);
    }
}

}  // namespace qinglan
