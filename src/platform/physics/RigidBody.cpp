/*
 * Shifts the object by its velocity times the fixed step, and leaves the same displacement on its
 * colliders, so that their contacts can be judged along the whole path.
 */
#include "platform/physics/RigidBody.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {

void RigidBody::Describe(Fields& f) {
    f.value("velocity", velocity);
}

void RigidBody::FixedUpdate() {
    if (velocity == Vec2{} || !IsFinite(velocity)) return;

    const Vec2 travel = velocity * FrameTime::fixedDelta;
    object().SetPosition(position() + travel);
    for (Component* component : object().components()) {
        if (auto* collider = dynamic_cast<Collider*>(component)) collider->_travel = travel;
    }
}

}  // namespace qinglan
