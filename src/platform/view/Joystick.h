// The on-screen stick that steers the player.
#pragma once

#include "platform/scene/Component.h"

namespace qinglan {

class Joystick : public Component {
public:
    Vec2 value{};  // from -1 to 1 on each axis, Y upward

    float Horizontal() const { return value.x; }
    float Vertical() const { return value.y; }
};

}  // namespace qinglan
