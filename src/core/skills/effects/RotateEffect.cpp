/*
 * Turns a projectile about a pivot fixed at its start. The movement runs on server and clients
 * alike, while hits and removal are the server's alone: it goes on a contact that counts, with its
 * caster's death or when its time is over.
 */
#include "core/skills/effects/RotateEffect.h"

#include "core/entity/Entity.h"
#include "core/vitals/Energy.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void RotateEffect::Describe(Fields& f) {
    SkillEffect::Describe(f);
    f.value("autoDestroyTime", autoDestroyTime);
    f.value("rotateSpeed", rotateSpeed);
    f.value("moveSpeed", moveSpeed);
    f.value("degree", degree);
    f.value("damage", hit.damage);
    f.value("damageRate", hit.damageRate);
    f.value("stunChance", hit.stunChance);
    f.value("stunTime", hit.stunTime);
}

void RotateEffect::Start() {
    if (isServer()) Invoke("Destory", autoDestroyTime, [this] { Destory(); });
    // Unseen casters give no pivot: such a client turns it about where it was placed.
    const Vec2 pivot = caster ? EffectMountOf(*caster) : position();
    startPosition = {pivot.x, pivot.y, object().depth};
}

void RotateEffect::Update() {
    const Vec2 pivot{startPosition.x, startPosition.y};
    const float turn = rotateSpeed * deltaTime();
    // Turning keeps the distance to the pivot. At a speed of 180, a frame of 0.1 seconds turns it
    // by 18.
    object().SetPosition(pivot + Rotated(position() - pivot, turn));
    object().SetRotation(object().rotation() + turn);
    // The push keeps to one direction while the projectile circles.
    if (moveSpeed > 0) object().SetPosition(position() + DirectionOf(degree) * (moveSpeed * deltaTime()));
}

void RotateEffect::FixedUpdate() {
    if (!isServer()) return;
    if (!caster || caster->health->current() <= 0) Destory();
}

void RotateEffect::OnTriggerEnter(Collider& other) {
    // A projectile already due for removal may still touch another body, and without this test it
    // could strike that one too.
    if (!isServer() || object().isDoomed()) return;
    if (ProjectileContact(caster.get(), other, hit)) Destory();
}

}  // namespace qinglan
