// Moves its object at a steady velocity in each fixed step. Nothing pushes or stops it, but the colliders on the object
// make contact with all that they pass on the way, however fast.
#pragma once

#include "platform/scene/Component.h"

namespace qinglan {

class RigidBody : public Component {
public:
    Vec2 velocity{};

    void Describe(Fields& f) override;
    void FixedUpdate() override;
};

}  // namespace qinglan
