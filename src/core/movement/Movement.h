// How a creature moves. The state machines call only these operations; which agent walks, and who has the word on
// the position, is the kind's affair.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/replication/Replicated.h"

namespace qinglan {

class Movement : public Replicated {
public:
    virtual Vec2 GetVelocity() const = 0;
    virtual bool IsMoving() const = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual void Reset() = 0;
    virtual void Warp(Vec2 destination) = 0;
    virtual bool CanNavigate() const = 0;
    virtual void Navigate(Vec2 destination, float stoppingDistance) = 0;
    virtual bool IsValidSpawnPoint(Vec2 position) const = 0;
    virtual Vec2 NearestValidDestination(Vec2 destination) const = 0;
};

}  // namespace qinglan
