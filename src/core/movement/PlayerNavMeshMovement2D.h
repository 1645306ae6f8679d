// The movement of a player: its own client steers it by keyboard and on-screen stick, as a velocity for this frame
// only; there is no walking to a clicked point of the ground. The server's corrections come through rubberbanding.
#pragma once

#include "core/movement/NavMeshMovement2D.h"

namespace qinglan {

class Joystick;
class NetworkNavAgentRubberbanding2D;
class Player;

class PlayerNavMeshMovement2D : public NavMeshMovement2D {
public:
    Ref<Joystick> joystick;
    Ref<Player> player;
    Ref<NetworkNavAgentRubberbanding2D> rubberbanding;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void OnStartLocalPlayer() override;
    void Update() override;

    void Reset() override;
    void Warp(Vec2 destination) override;

private:
    void Steer(Vec2 input);
};

}  // namespace qinglan
