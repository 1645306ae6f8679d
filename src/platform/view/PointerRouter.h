// Tells the objects of the world what the mouse and each finger do to them. Input drives it.
#pragma once

#include <map>
#include <optional>

#include "platform/base/Geometry.h"
#include "platform/scene/Ref.h"

namespace qinglan {

class PointerListener;
class World;

enum class MouseButton { Left, Right, Middle };

struct PointerEvent {
    enum class Kind { Move, Press, Release, Lift };  // a lifted finger is released and gone

    Kind kind = Kind::Move;
    int pointer = 0;
    Vec2 position{};  // on the screen
    MouseButton button = MouseButton::Left;  // of a press or release; a finger presses Left
};

class PointerRouter {
public:
    explicit PointerRouter(World& world) : _world(world) {}

    // `worldPoint` is none when the pointer does not reach the world.
    void Deliver(const PointerEvent& event, std::optional<Vec2> worldPoint);

private:
    struct Pointer {
        Ref<Object> hovered;
        Ref<Object> pressed;
    };

    Object* Pick(Vec2 point) const;
    void Tell(const Ref<Object>& object, void (PointerListener::*callback)()) const;

    World& _world;
    std::map<int, Pointer> _pointers;
};

}  // namespace qinglan
