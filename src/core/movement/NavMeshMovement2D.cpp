/*
 * Moves a creature by handing speed, destination and stopping distance to its NavAgent and reading
 * velocity and progress back from it. The regular kind adds reset and warp, and on the server it
 * also sends each warp to the clients.
 */
#include "core/movement/NavMeshMovement2D.h"

#include "core/movement/NetworkNavAgent2D.h"
#include "core/shared/Utils.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

// How far from the mesh a point may lie and still count as on it.
constexpr float onMeshTolerance = 0.1f;

}  // namespace

void NavMeshMovement2D::Describe(Fields& f) {
    Movement::Describe(f);
    f.link("agent", agent);
    f.listener("OnDeath", &NavMeshMovement2D::OnDeath);
}

Vec2 NavMeshMovement2D::GetVelocity() const {
    return agent->velocity();
}

bool NavMeshMovement2D::IsMoving() const {
    // Any one sign is enough: with a stopping distance of 1 and 0.8 left to go, an agent that
    // still has velocity counts as moving.
    return agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance || !IsZero(agent->velocity());
}

void NavMeshMovement2D::SetSpeed(float speed) {
    agent->speed = speed;
}

void NavMeshMovement2D::Navigate(Vec2 destination, float stoppingDistance) {
    agent->stoppingDistance = stoppingDistance;
    agent->SetDestination(destination);
}

bool NavMeshMovement2D::IsValidSpawnPoint(Vec2 position) const {
    return Navigation::Of(world()).Sample(position, onMeshTolerance).has_value();
}

Vec2 NavMeshMovement2D::NearestValidDestination(Vec2 destination) const {
    return Extensions::NearestValidDestination(*agent, destination);
}

void NavMeshMovement2D::OnDeath() {
    // Clients do nothing here; they learn of the stop from the server.
    if (!ServerOnly()) return;
    Reset();
}

void RegularNavMeshMovement2D::Describe(Fields& f) {
    NavMeshMovement2D::Describe(f);
    f.link("networkNavAgent", networkNavAgent);
}

void RegularNavMeshMovement2D::Reset() {
    Extensions::ResetMovement(*agent);
}

void RegularNavMeshMovement2D::Warp(Vec2 destination) {
    // The agent record alone makes a client jump only beyond twice the agent's speed: at speed 3,
    // a warp of 5 would not be shown as one.
    if (isServer()) networkNavAgent->RpcWarp(destination);
    agent->Warp(destination);
}

}  // namespace qinglan
