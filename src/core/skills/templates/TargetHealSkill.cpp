/*
 * Heals one living creature, passing the choice from check to cast through caster.target.
 * CheckTarget stores the corrected target there, and Apply heals whoever it finds and then spawns
 * the effect.
 */
#include "core/skills/templates/TargetHealSkill.h"

#include "core/entity/Entity.h"
#include "core/skills/templates/SkillTargets.h"
#include "core/vitals/Energy.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void TargetHealSkill::Describe(Fields& f) {
    HealSkill::Describe(f);
    f.value("canHealSelf", canHealSelf);
    f.value("canHealOthers", canHealOthers);
}

Entity* TargetHealSkill::CorrectedTarget(Entity& caster) const {
    // The fixed false shuts out enemies: with one selected, the caster heals itself if canHealSelf
    // is on and otherwise has no target.
    return SkillTargets::CorrectedTarget(caster, canHealSelf, canHealOthers, false);
}

bool TargetHealSkill::CheckTarget(Entity& caster) const {
    Entity* target = CorrectedTarget(caster);
    caster.target = Ref<Entity>{target};
    return target && target->health->current() > 0;
}

bool TargetHealSkill::CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const {
    return CheckReach(caster, CorrectedTarget(caster), skillLevel, destination);
}

void TargetHealSkill::Apply(Entity& caster, int skillLevel, Vec2) const {
    Entity* target = caster.target.get();
    // Without this second test, a target that died since the check would have its health raised
    // above zero.
    if (!target || target->health->current() <= 0) return;
    Heal(*target, skillLevel);
    SpawnEffect(caster);
}

}  // namespace qinglan
