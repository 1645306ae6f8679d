/*
 * Applies scene settings to a body and to the navigation, and draws an agent's path. The settings
 * are written once, at Start or Awake, so changing the fields later has no effect by itself; the
 * drawing reads the agent afresh each time.
 */
#include "core/movement/NavigationHelpers.h"

#include "platform/base/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void DefaultVelocity::Describe(Fields& f) {
    f.link("rigidBody", rigidBody);
    f.value("velocity", velocity);
}

void DefaultVelocity::Start() {
    rigidBody->velocity = velocity;
}

void NavMeshPathfindingIterationsPerFrame::Describe(Fields& f) {
    f.value("iterations", iterations);
}

void NavMeshPathfindingIterationsPerFrame::Awake() {
    Navigation& navigation = Navigation::Of(world());
    log().Info("Setting NavMesh Pathfinding Iterations Per Frame from {} to {}", navigation.iterationsPerFrame,
               iterations);
    // The budget belongs to the world's navigation, not to this object, so with several such
    // components the last to awake wins.
    navigation.iterationsPerFrame = iterations;
}

void NavMeshPath2DGizmo::DrawGizmos(Gizmos& gizmos) const {
    const NavAgent* agent = object().Get<NavAgent>();
    if (!agent) return;
    const Color color = agent->pathStatus() == PathStatus::Complete  ? completeColor
                        : agent->pathStatus() == PathStatus::Partial ? partialColor
                                                                     : invalidColor;
    // The line starts at the object and moves on corner by corner: corners A and B give position
    // to A, then A to B.
    Vec2 from = position();
    for (const Vec2 corner : agent->corners()) {
        gizmos.Line(from, corner, color);
        from = corner;
    }
    gizmos.Line(position(), position() + agent->velocity(), velocityColor);
}

}  // namespace qinglan
