// The main camera's follow: each frame, after everything has moved, it closes a share of the gap to the local
// player (plus an offset) that grows with the frame's length, so that it trails smoothly and never overshoots.
#pragma once

#include "platform/scene/Component.h"

namespace qinglan {

class CameraMMO2D : public Component {
public:
    Ref<Object> target;  // the local player's object unless content names another
    Vec2 offset{0, 0};
    float damp = 2;

    void Describe(Fields& f) override;
    void LateUpdate() override;
};

}  // namespace qinglan
