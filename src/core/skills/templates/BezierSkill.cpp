/*
 * Fires several curved shots at the caster's target in one cast. Each is made at the effect mount,
 * given its damage and only then spawned, so it leaves with its figures in place.
 */
#include "core/skills/templates/BezierSkill.h"

#include "core/entity/Entity.h"
#include "core/skills/effects/BezierEffect.h"
#include "core/skills/templates/TargetDamageSkill.h"
#include "core/skills/templates/TargetlessProjectileSkill.h"
#include "platform/scene/Fields.h"

namespace qinglan {

// A caster without a target passes, so whoever needs one must check for it separately, as
// BezierSkill does in CheckTarget.
bool TargetInSight(const Entity& caster) {
    return !caster.target || Distance(caster.position(), caster.target->position()) <= caster.VisRange();
}

void BezierSkill::Describe(Fields& f) {
    DamageSkill::Describe(f);
    f.value("projectile", projectile);
    f.value("amount", amount);
}

bool BezierSkill::CheckTarget(Entity& caster) const {
    return HasAttackableTarget(caster);
}

bool BezierSkill::CheckDistance(Entity& caster, int, Vec2& destination) const {
    destination = LookPoint(caster);
    return TargetInSight(caster);
}

void BezierSkill::Apply(Entity& caster, int skillLevel, Vec2) const {
    // An amount of 0 or less fires nothing, and a missing template warns once for each shot that
    // should have flown.
    for (int32_t i = 0; i < amount; ++i) {
        if (!projectile) {
            WarnMissingProjectile(caster);
            continue;
        }
        auto& shot = SkillEffect::Make(projectile, caster, SkillEffect::EffectMountOf(caster),
                                       SkillEffect::EffectMountRotationOf(caster));
        shot.hit = HitAt(skillLevel);
        shot.SpawnForAll();
    }
}

}  // namespace qinglan
