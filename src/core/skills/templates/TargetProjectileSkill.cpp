/*
 * Launches one projectile at an attackable target and pays for it with ammunition. CheckSelf asks
 * whether the ammunition is there, CheckTarget and CheckDistance deal with the target, and Apply
 * takes the unit and spawns the shot.
 */
#include "core/skills/templates/TargetProjectileSkill.h"

#include "core/entity/Entity.h"
#include "core/skills/effects/TargetProjectileSkillEffect.h"
#include "core/skills/templates/ProjectileAmmo.h"
#include "core/skills/templates/TargetDamageSkill.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void TargetProjectileSkill::Describe(Fields& f) {
    DamageSkill::Describe(f);
    f.value("projectile", projectile);
}

bool TargetProjectileSkill::CheckSelf(Entity& caster, int skillLevel) const {
    // The ammunition is looked up only after the general checks of the base have passed.
    return DamageSkill::CheckSelf(caster, skillLevel) && ProjectileAmmo::HasRequiredWeaponAndAmmo(*this, &caster);
}

bool TargetProjectileSkill::CheckTarget(Entity& caster) const {
    return HasAttackableTarget(caster);
}

bool TargetProjectileSkill::CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const {
    return CheckReach(caster, caster.target.get(), skillLevel, destination);
}

void TargetProjectileSkill::Apply(Entity& caster, int skillLevel, Vec2 direction) const {
    // CheckSelf only looked; the unit is taken here, so a cast refused by the checks costs none.
    ProjectileAmmo::ConsumeRequiredWeaponsAmmo(*this, &caster);
    if (!projectile) return WarnMissingProjectile(caster);
    auto& shot = SkillEffect::Make(projectile, caster, SkillEffect::EffectMountOf(caster), AngleOf(direction));
    // The figures travel with the shot, fixed at the level of this cast.
    shot.hit = HitAt(skillLevel);
    shot.SpawnForAll();
}

}  // namespace qinglan
