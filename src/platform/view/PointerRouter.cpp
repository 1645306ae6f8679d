/*
 * Turns pointer events into listener calls, remembering for each pointer which object it hovers
 * over and which it pressed. A press is answered on the object picked then, and its release goes
 * to that same object.
 */
#include "platform/view/PointerRouter.h"

#include <utility>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/World.h"
#include "platform/view/PointerListener.h"
#include "platform/view/Visibility.h"

namespace qinglan {

void PointerRouter::Deliver(const PointerEvent& event, std::optional<Vec2> worldPoint) {
    using enum PointerEvent::Kind;
    Pointer& pointer = _pointers[event.pointer];

    if (event.kind == Release || event.kind == Lift) {
        // Cleared as it is told, so a second release reaches nobody.
        Tell(std::exchange(pointer.pressed, nullptr), &PointerListener::OnPointerUp);
        if (event.kind == Lift) _pointers.erase(event.pointer);
        return;
    }

    const Ref<Object> picked = worldPoint ? Pick(*worldPoint) : nullptr;
    // Hovering is settled before the press, so a finger landing on an object causes OnPointerEnter
    // and then OnPointerDown.
    if (std::exchange(pointer.hovered, picked) != picked) Tell(picked, &PointerListener::OnPointerEnter);
    if (event.kind != Press) return;
    pointer.pressed = picked;
    Tell(picked, &PointerListener::OnPointerDown);
}

Object* PointerRouter::Pick(Vec2 point) const {
    const Collider* collider = Physics::Of(_world).Pick(point, IsShown);
    return collider ? &collider->object() : nullptr;
}

void PointerRouter::Tell(const Ref<Object>& object, void (PointerListener::*callback)()) const {
    if (!object) return;

    // A copy, because a listener may add components.
    const std::vector<Component*> components = object->components();
    for (Component* component : components) {
        auto* listener = dynamic_cast<PointerListener*>(component);
        // Checked for each one in turn, since an earlier listener may have disabled it.
        if (listener && component->isRunning()) _world.Guarded(*component, [&] { (listener->*callback)(); });
    }
}

}  // namespace qinglan
