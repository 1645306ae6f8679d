/*
 * Moves this object towards its target, looking for the local player only while no target is set.
 */
#include "ui/hud/CameraMMO2D.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void CameraMMO2D::Describe(Fields& f) {
    f.value("target", target);
    f.value("offset", offset);
    f.value("damp", damp);
}

void CameraMMO2D::LateUpdate() {
    if (!target) {
        if (const Ref<Player> local = Player::localPlayer(world())) target = &local->object();
    }
    if (!target) return;
    const Vec2 goal = target->position() + offset;
    // With damp 2, a frame of 0.1 s closes 20% of the gap, and one of 0.5 s or longer closes all
    // of it.
    const float t = std::clamp(deltaTime() * damp, 0.0f, 1.0f);
    const Vec2 from = object().position();
    object().SetPosition(from + (goal - from) * t);
}

}  // namespace qinglan
