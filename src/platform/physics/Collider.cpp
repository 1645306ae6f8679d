/*
 * Turns an object's position, rotation and scale, with a collider's own fields, into a Figure, and
 * reports changes to Physics. OnEnable makes that link and OnDestroy drops it; in between,
 * enabling, moving and disabling note a change.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void Collider::Describe(Fields& f) {
    f.value("isTrigger", isTrigger);
    f.value("offset", offset);
}

void Collider::OnEnable() {
    constexpr int indexBits = 16;
    // Sorts by object, then by component: id 3 and index 2 give 3 * 65536 + 2 = 196610. An index
    // of 65536 or more would run into the id's bits.
    _order = object().id() << indexBits | static_cast<uint64_t>(index());
    _physics = &Physics::Of(world());
    Refresh();
}

void Collider::OnDisable() {
    _interrupted = true;
    if (_physics) _physics->NoteChange(*this);
}

void Collider::OnDestroy() {
    if (_physics) std::exchange(_physics, nullptr)->Remove(*this);
}

void Collider::OnMoved() {
    Refresh();
}

void Collider::Refresh() {
    _travel = {};
    if (_physics && isRunning()) _physics->NoteChange(*this);
}

void CircleCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f.value("radius", radius);
}

void CircleCollider::OnValidate(Validation& check) {
    if (radius < 0) check.Fail("'radius' is negative, expected 0 or more");
}

Figure CircleCollider::figure() const {
    const Vec2 scale = object().scale();
    // The larger scale counts, without its sign: radius 0.5 at scale (-2, 1) gives 1.
    return Figure::Circle(object().ToWorld(offset), radius * std::max(std::abs(scale.x), std::abs(scale.y)));
}

void BoxCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f.value("size", size);
}

void BoxCollider::OnValidate(Validation& check) {
    if (size.x < 0 || size.y < 0) check.Fail("'size' is negative, expected 0 or more");
}

Figure BoxCollider::figure() const {
    return Figure::Box(object().ToWorld(offset), size * object().scale(), object().rotation());
}

ColliderDistance DistanceBetween(const Collider& a, const Collider& b) {
    const float gap = a.figure().GapTo(b.figure());
    // An unsound figure makes the gap infinite, so it overlaps nothing.
    return {gap, gap <= 0};
}

}  // namespace qinglan
