/*
 * Moves a shot towards its target by one step each fixed update, on the server and on clients
 * alike, and lets the server deal the hit and remove the shot on arrival. No collider is consulted
 * for contact, only the distance left to the goal.
 */
#include "core/skills/effects/TargetProjectileSkillEffect.h"

#include "core/entity/Entity.h"
#include "core/vitals/Energy.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

// Closer than this the projectile has arrived.
constexpr float arrivalSquared = 9.9999994e-11f;

}  // namespace

void TargetProjectileSkillEffect::Describe(Fields& f) {
    SkillEffect::Describe(f);
    f.value("speed", speed);
    f.value("damage", hit.damage);
    f.value("damageRate", hit.damageRate);
    f.value("stunChance", hit.stunChance);
    f.value("stunTime", hit.stunTime);
    f.value("onSetInitialPosition", onSetInitialPosition);
}

void TargetProjectileSkillEffect::OnStartClient() {
    if (target && caster) SetInitialPosition();
}

void TargetProjectileSkillEffect::SetInitialPosition() {
    object().SetPosition(EffectMountOf(*caster));
    onSetInitialPosition.Invoke();
}

void TargetProjectileSkillEffect::FixedUpdate() {
    // Losing either end finishes the shot without a hit. A client merely stops moving it here,
    // since Destory acts on the server alone.
    if (!target || !caster) return Destory();

    // The goal is read anew in every step, which is what makes the shot follow a moving target.
    const Vec2 goal = target->collider ? target->collider->bounds().center() : target->position();
    const Vec2 now = MoveTowards(position(), goal, speed * FrameTime::fixedDelta);
    object().SetPosition(now);
    object().depth = 0;

    // The distance is measured after the step, so arrival and hit fall in the same update. The
    // limit is on the square: about 1e-10 means a distance of about 0.00001.
    if (!isServer() || !(SquaredLength(goal - now) < arrivalSquared)) return;
    // A target that died on the way is reached all the same, and spared.
    if (target->health->current() > 0) hit.Deal(*caster, *target);
    Destory();
}

}  // namespace qinglan
