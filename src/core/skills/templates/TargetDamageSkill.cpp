/*
 * Strikes the caster's target directly, with no projectile in between. CheckTarget demands a
 * target that may be attacked, CheckDistance tests the reach to it, and Apply deals the hit. Apply
 * does not spawn the effect; that is left to a separate call of SpawnEffect.
 */
#include "core/skills/templates/TargetDamageSkill.h"

#include "core/entity/Entity.h"
#include "core/skills/effects/OneTimeTargetSkillEffect.h"
#include "core/vitals/Energy.h"
#include "platform/scene/Fields.h"

namespace qinglan {

bool HasAttackableTarget(const Entity& caster) {
    // The target is tested first, as CanAttack is given the dereferenced target.
    return caster.target && caster.CanAttack(*caster.target);
}

void TargetDamageSkill::Describe(Fields& f) {
    DamageSkill::Describe(f);
    f.value("effect", effect);
}

bool TargetDamageSkill::CheckTarget(Entity& caster) const {
    return HasAttackableTarget(caster);
}

bool TargetDamageSkill::CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const {
    return CheckReach(caster, caster.target.get(), skillLevel, destination);
}

void TargetDamageSkill::Apply(Entity& caster, int skillLevel, Vec2) const {
    Entity* target = caster.target.get();
    // A target that died during the effect time is left alone: its rewards are paid already.
    if (!target || target->health->current() <= 0) return;
    Hit(caster, skillLevel, *target);
}

void TargetDamageSkill::SpawnEffect(Entity& caster) const {
    if (!effect) return;
    // The effect appears at the target only when its template has the target type and a target
    // still exists; otherwise it appears at the caster.
    const bool onTarget = effect->effectType == EffectType::target && caster.target;
    const Vec2 at = onTarget ? caster.target->position() : caster.position();
    SkillEffect::Make(effect, caster, at).SpawnForAll();
}

}  // namespace qinglan
