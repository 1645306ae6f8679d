// Movement over the navigation mesh, for every creature that walks: the server's creatures, whose agent the server
// steers and sends, and the players, whose own client steers and reports.
#pragma once

#include "core/movement/Movement.h"

namespace qinglan {

class NavAgent;
class NetworkNavAgent2D;

class NavMeshMovement2D : public Movement {
public:
    Ref<NavAgent> agent;

    void Describe(Fields& f) override;

    Vec2 GetVelocity() const override;
    bool IsMoving() const override;
    void SetSpeed(float speed) override;
    bool CanNavigate() const override { return true; }
    void Navigate(Vec2 destination, float stoppingDistance) override;
    bool IsValidSpawnPoint(Vec2 position) const override;
    Vec2 NearestValidDestination(Vec2 destination) const override;

    // Bound to the creature's death: a dead creature stops where it fell.
    void OnDeath();
};

// The movement of a creature that the server walks; its clients follow the agent record that the server sends.
class RegularNavMeshMovement2D : public NavMeshMovement2D {
public:
    Ref<NetworkNavAgent2D> networkNavAgent;

    void Describe(Fields& f) override;

    void Reset() override;
    void Warp(Vec2 destination) override;
};

}  // namespace qinglan
