/*
 * Fires a fan of shots along the cast direction, and supplies the aiming helpers that the ring and
 * area kinds use too. No target is needed, so the target and distance checks pass every cast;
 * CheckSelf, with its test for ammunition, is the one that can refuse. Apply then takes the
 * ammunition once and spawns the shots in turn.
 */
#include "core/skills/templates/TargetlessProjectileSkill.h"

#include "core/entity/Entity.h"
#include "core/skills/effects/TargetlessProjectileSkillEffect.h"
#include "core/skills/templates/ProjectileAmmo.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

constexpr float fanSpacing = 20;  // degrees between two shots

}  // namespace

bool TargetSelfWhenNone(Entity& caster) {
    // A target already chosen is kept as it is, without asking whether it may be attacked.
    if (!caster.target) caster.target = Ref<Entity>{&caster};
    return true;
}

Vec2 LookPoint(const Entity& caster) {
    // A caster at (3, 4) looking along (0, 1) gets (3, 5).
    return caster.position() + caster.lookDirection;
}

void TargetlessProjectileSkill::Describe(Fields& f) {
    DamageSkill::Describe(f);
    f.value("projectile", projectile);
    f.value("through", through);
    f.value("amount", amount);
}

bool TargetlessProjectileSkill::CheckSelf(Entity& caster, int skillLevel) const {
    return DamageSkill::CheckSelf(caster, skillLevel) && ProjectileAmmo::HasRequiredWeaponAndAmmo(*this, &caster);
}

bool TargetlessProjectileSkill::CheckTarget(Entity& caster) const {
    return TargetSelfWhenNone(caster);
}

bool TargetlessProjectileSkill::CheckDistance(Entity& caster, int, Vec2& destination) const {
    destination = LookPoint(caster);
    return true;
}

void TargetlessProjectileSkill::Apply(Entity& caster, int skillLevel, Vec2 direction) const {
    // One unit of ammunition pays for the whole fan.
    ProjectileAmmo::ConsumeRequiredWeaponsAmmo(*this, &caster);
    // Three shots leave at -20, 0 and +20 degrees from this angle, two at -10 and +10, and a
    // single one exactly along it.
    const float middle = AngleOf(direction);
    for (int32_t i = 0; i < amount; ++i) {
        if (!projectile) {
            WarnMissingProjectile(caster);
            continue;
        }
        // Centred on the cast direction.
        const float turn =
            middle + fanSpacing / 2 - fanSpacing / 2 * static_cast<float>(amount) + fanSpacing * static_cast<float>(i);
        auto& shot = SkillEffect::Make(projectile, caster, SkillEffect::EffectMountOf(caster), turn);
        shot.hit = HitAt(skillLevel);
        // As CheckDistance ignores the cast range, it is applied here, to the shot's own travel.
        shot.autoDestroyDistance = castRange.Get(skillLevel);
        // Taken from the rotation of the object just made, so that each shot flies the way it
        // faces.
        shot.direction = DirectionOf(shot.object().rotation());
        shot.through = through;
        shot.SpawnForAll();
    }
}

}  // namespace qinglan
