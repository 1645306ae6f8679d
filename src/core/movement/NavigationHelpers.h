// Small scene pieces of movement: a body that drifts at a set velocity, the search budget of the navigation, and the
// drawing of an agent's path.
#pragma once

#include "platform/scene/Component.h"
#include "platform/view/Gizmos.h"

namespace qinglan {

class NavAgent;
class RigidBody;

class DefaultVelocity : public Component {
public:
    Ref<RigidBody> rigidBody;
    Vec2 velocity{};

    void Describe(Fields& f) override;
    void Start() override;
};

class NavMeshPathfindingIterationsPerFrame : public Component {
public:
    int iterations = 100;

    void Describe(Fields& f) override;
    void Awake() override;
};

// The path corner to corner, coloured by its status, and the agent's velocity.
class NavMeshPath2DGizmo : public Component, public GizmoSource {
public:
    void DrawGizmos(Gizmos& gizmos) const override;

    static constexpr Color completeColor{1, 1, 1, 1};
    static constexpr Color partialColor{1, 0.92156863f, 0.015686275f, 1};
    static constexpr Color invalidColor{1, 0, 0, 1};
    static constexpr Color velocityColor{0, 0, 1, 1};
};

}  // namespace qinglan
