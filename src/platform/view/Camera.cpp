/*
 * Converts between screen points and world units, and keeps a list of the enabled cameras for each
 * world, from which the main one is found.
 */
#include "platform/view/Camera.h"

#include <algorithm>

#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {
namespace {

struct RunningCameras {
    std::vector<Ref<Camera>> all;
};

}  // namespace

Screen& Screen::Of(World& world) {
    return world.Service<Screen>();
}

Ref<Camera> Camera::main(World& world) {
    for (const Ref<Camera>& camera : world.Service<RunningCameras>().all) {
        // The list is in the order of enabling, so of several cameras marked as main the one
        // enabled first wins.
        if (camera && camera->isMain) return camera;
    }
    return nullptr;
}

void Camera::Describe(Fields& f) {
    f.value("size", size);
    f.value("isMain", isMain);
}

void Camera::OnValidate(Validation& check) {
    if (size <= 0) check.Fail(fmt::format("'size' is {}, expected a number above 0", size));
}

void Camera::OnEnable() {
    world().Service<RunningCameras>().all.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase(world().Service<RunningCameras>().all, Ref<Camera>{this});
}

Vec2 Camera::ScreenToWorld(Vec2 point) const {
    return position() + (point - Screen::Of(world()).size * 0.5f) / pixelsPerUnit();
}

Vec2 Camera::WorldToScreen(Vec2 point) const {
    return (point - position()) * pixelsPerUnit() + Screen::Of(world()).size * 0.5f;
}

Vec2 Camera::pixelsPerUnit() const {
    // A minimised window may have no height.
    const float scale = std::max(Screen::Of(world()).size.y, 1.0f) / (2 * size);
    // A screen 720 pixels high with `size` 5 gives 72 pixels per unit. Y is negated because it
    // runs downward on the screen.
    return {scale, -scale};
}

}  // namespace qinglan
