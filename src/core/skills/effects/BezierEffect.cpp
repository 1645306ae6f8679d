#include "core/skills/effects/BezierEffect.h"

#include "core/entity/Entity.h"
#include "core/vitals/Energy.h"
#include "platform/base/Random.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

constexpr float spread = 3;  // how far from the caster the curve may bend

Point3 Lerp3(Point3 from, Point3 to, float t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
}

}  // namespace

void BezierEffect::Describe(Fields& f) {
    SkillEffect::Describe(f);
    f.value("autoDestroyTime", autoDestroyTime);
    f.value("damage", hit.damage);
    f.value("damageRate", hit.damageRate);
    f.value("stunChance", hit.stunChance);
    f.value("stunTime", hit.stunTime);
}

void BezierEffect::Start() {
    if (isServer()) Invoke("Destory", autoDestroyTime, [this] { Destory(); });
    // A client that does not see the caster has nowhere to start the curve from, and shows nothing of it.
    if (!caster) return;
    const Vec2 mount = EffectMountOf(*caster);
    const float depth = caster->object().depth;
    startPosition = {mount.x, mount.y, depth};
    const Vec2 bend = mount + random().InsideUnitCircle() * spread;
    randomPosition = {bend.x, bend.y, depth};
    _started = true;
}

Point3 BezierEffect::quardaticBezier(float t) const {
    const Point3 end{target->position().x, target->position().y, target->object().depth};
    return Lerp3(Lerp3(startPosition, randomPosition, t), Lerp3(randomPosition, end, t), t);
}

void BezierEffect::Update() {
    if (!_started || !target) return;
    const Point3 point = quardaticBezier(time);
    object().SetPosition({point.x, point.y});
    object().depth = point.z;
    const Vec2 goal = target->position();
    direction = {goal.x - point.x, goal.y - point.y, target->object().depth - point.z};
    object().SetRotation(AngleOf({direction.x, direction.y}));
    time += deltaTime();
}

void BezierEffect::FixedUpdate() {
    if (!isServer()) return;
    // Without its target it would drift on and strike whoever stood there: it goes with the target.
    if (!caster || caster->health->current() <= 0 || !target) Destory();
}

void BezierEffect::OnTriggerEnter(Collider& other) {
    if (!isServer() || object().isDoomed()) return;
    if (ProjectileContact(caster.get(), other, hit)) Destory();
}

}  // namespace qinglan
