/*
 * Opens a damaging zone at the target's place, or around the caster when there is no target.
 * CheckTarget fills an empty target with the caster itself, and Apply reads the position from
 * there. The figures of the hit are stored on the zone before it is spawned.
 */
#include "core/skills/templates/OverTimeAreaDamageSkill.h"

#include "core/entity/Entity.h"
#include "core/skills/effects/OverTimeSkillEffect.h"
#include "core/skills/templates/BezierSkill.h"
#include "core/skills/templates/TargetlessProjectileSkill.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void OverTimeAreaDamageSkill::Describe(Fields& f) {
    DamageSkill::Describe(f);
    f.value("projectile", projectile);
}

bool OverTimeAreaDamageSkill::CheckTarget(Entity& caster) const {
    return TargetSelfWhenNone(caster);
}

bool OverTimeAreaDamageSkill::CheckDistance(Entity& caster, int, Vec2& destination) const {
    destination = LookPoint(caster);
    return TargetInSight(caster);
}

void OverTimeAreaDamageSkill::Apply(Entity& caster, int skillLevel, Vec2) const {
    if (!projectile) return WarnMissingProjectile(caster);
    // A target can be gone by the time the cast is carried out; the zone then opens at the caster.
    const Vec2 at = caster.target ? caster.target->position() : caster.position();
    auto& zone = SkillEffect::Make(projectile, caster, at);
    zone.hit = HitAt(skillLevel);
    zone.SpawnForAll();
}

}  // namespace qinglan
