// The movement of a mount, which never walks by itself: it stands where its rider stands, and nothing navigates it.
#pragma once

#include "core/movement/Movement.h"

namespace qinglan {

class Mount;

class MountMovement : public Movement {
public:
    Ref<Mount> mount;

    void Describe(Fields& f) override;

    Vec2 GetVelocity() const override;
    bool IsMoving() const override { return true; }
    void SetSpeed(float) override {}
    void Reset() override {}
    void Warp(Vec2 destination) override;
    bool CanNavigate() const override { return false; }
    void Navigate(Vec2, float) override {}
    bool IsValidSpawnPoint(Vec2) const override { return true; }
    Vec2 NearestValidDestination(Vec2) const override { return {}; }
};

}  // namespace qinglan
