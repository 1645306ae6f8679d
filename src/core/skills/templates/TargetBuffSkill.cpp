/*
 * Puts a buff on one living creature, chosen from the three permissions. CheckTarget writes the
 * choice back to caster.target, and Apply takes it from there without choosing again, so the check
 * must run first.
 */
#include "core/skills/templates/TargetBuffSkill.h"

#include "core/entity/Entity.h"
#include "core/skills/Skill.h"
#include "core/skills/Skills.h"
#include "core/skills/templates/SkillTargets.h"
#include "core/vitals/Energy.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void TargetBuffSkill::Describe(Fields& f) {
    BuffSkill::Describe(f);
    f.value("canBuffSelf", canBuffSelf);
    f.value("canBuffOthers", canBuffOthers);
    f.value("canBuffEnemies", canBuffEnemies);
}

Entity* TargetBuffSkill::CorrectedTarget(Entity& caster) const {
    return SkillTargets::CorrectedTarget(caster, canBuffSelf, canBuffOthers, canBuffEnemies);
}

bool TargetBuffSkill::CheckTarget(Entity& caster) const {
    Entity* target = CorrectedTarget(caster);
    // Written even when the choice is null: with an attackable enemy selected and both canBuffSelf
    // and canBuffEnemies off, the caster is left without a target.
    caster.target = Ref<Entity>{target};
    return target && target->health->current() > 0;
}

bool TargetBuffSkill::CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const {
    return CheckReach(caster, CorrectedTarget(caster), skillLevel, destination);
}

void TargetBuffSkill::Apply(Entity& caster, int skillLevel, Vec2) const {
    Entity* target = caster.target.get();
    // Tested again because the target may have died or gone since CheckTarget; then neither buff
    // nor effect appears.
    if (!target || target->health->current() <= 0) return;
    if (target->skills) target->skills->AddOrRefreshBuff(Buff{*this, skillLevel, caster.now()});
    SpawnEffect(caster);
}

}  // namespace qinglan
