/*
 * Sends a shot off along its synced direction and leaves the flight to the physics body. The
 * server alone watches for its end, which comes from the distance flown, a lost caster or a
 * contact that ProjectileContact says is final.
 */
#include "core/skills/effects/TargetlessProjectileSkillEffect.h"

#include "core/entity/Entity.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void TargetlessProjectileSkillEffect::Describe(Fields& f) {
    SkillEffect::Describe(f);
    f.value("speed", speed);
    f.value("through", through);
    f.value("damage", hit.damage);
    f.value("damageRate", hit.damageRate);
    f.value("stunChance", hit.stunChance);
    f.value("stunTime", hit.stunTime);
    f.value("autoDestroyDistance", autoDestroyDistance);
    f.value("onSetInitialPosition", onSetInitialPosition);
}

void TargetlessProjectileSkillEffect::OnStartClient() {
    if (caster) SetInitialPosition();
}

void TargetlessProjectileSkillEffect::SetInitialPosition() {
    object().SetPosition(EffectMountOf(*caster));
    onSetInitialPosition.Invoke();
}

// The velocity is set once here, so direction and speed must have their values before this runs;
// changing them later does not turn the shot.
void TargetlessProjectileSkillEffect::Start() {
    initialPosition = position();
    if (auto* body = object().Get<RigidBody>()) body->velocity = speed * direction.value();
}

void TargetlessProjectileSkillEffect::FixedUpdate() {
    if (!isServer()) return;
    // This is the straight line from the starting point: with 20, a shot begun at (3, 0) ends once
    // it reaches (23, 0).
    if (!caster || Distance(position(), initialPosition) >= autoDestroyDistance) Destory();
}

void TargetlessProjectileSkillEffect::OnTriggerEnter(Collider& other) {
    // A doomed shot can still receive contacts, and without this test it could strike a second
    // body after its last hit.
    if (!isServer() || object().isDoomed()) return;
    if (ProjectileContact(caster.get(), other, hit, through)) Destory();
}

}  // namespace qinglan
