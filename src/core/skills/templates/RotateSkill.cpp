/*
 * Builds a ring of shots around the caster's effect mount, one at a time, each filled in
 * completely before it is spawned. The checks refuse no cast: an empty target becomes the caster,
 * and the destination is merely the point it looks at.
 */
#include "core/skills/templates/RotateSkill.h"

#include "core/entity/Entity.h"
#include "core/skills/effects/RotateEffect.h"
#include "core/skills/templates/TargetlessProjectileSkill.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void RotateSkill::Describe(Fields& f) {
    DamageSkill::Describe(f);
    f.value("projectile", projectile);
    f.value("amount", amount);
    f.value("movespeed", movespeed);
}

bool RotateSkill::CheckTarget(Entity& caster) const {
    return TargetSelfWhenNone(caster);
}

bool RotateSkill::CheckDistance(Entity& caster, int, Vec2& destination) const {
    destination = LookPoint(caster);
    return true;
}

void RotateSkill::Apply(Entity& caster, int skillLevel, Vec2 direction) const {
    if (amount <= 0) return;
    const Vec2 mount = SkillEffect::EffectMountOf(caster);
    for (int32_t i = 0; i < amount; ++i) {
        // Equal shares of the circle: an amount of 4 gives 0, 90, 180 and 270 degrees. The early
        // return above keeps the divisor positive.
        const float slot = 360.0f / static_cast<float>(amount) * static_cast<float>(i);
        if (!projectile) {
            WarnMissingProjectile(caster);
            continue;
        }
        // The cast direction turns only the shot itself; degree keeps the bare slot, in step with
        // the position set below.
        auto& shot = SkillEffect::Make(projectile, caster, mount, slot + AngleOf(direction));
        shot.hit = HitAt(skillLevel);
        shot.degree = slot;
        shot.moveSpeed = movespeed;
        // The ring is laid out by the slots alone, whatever the cast direction.
        shot.object().SetPosition(mount + DirectionOf(slot) * castRange.Get(skillLevel));
        shot.SpawnForAll();
    }
}

}  // namespace qinglan
