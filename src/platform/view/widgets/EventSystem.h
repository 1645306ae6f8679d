// Hands the mouse and each finger to the widgets under them, at the start of the frame, from the layout of the frame
// before. Several pointers act at once and apart: a thumb on the joystick and a finger on a skill button. It also
// keeps the one selected widget, which has the keyboard.
#pragma once

#include <map>
#include <optional>

#include "platform/scene/Ref.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/PointerHandlers.h"

namespace qinglan {

class EventSystem : public System {
public:
    static constexpr float dragThreshold = 8;  // screen pixels

    explicit EventSystem(World& world);
    static EventSystem& Of(World& world) { return world.Service<EventSystem>(); }

    // The topmost raycast target of any running canvas under the point.
    Object* WidgetAt(Vec2 screenPoint) const;
    bool IsOverInterface(Vec2 screenPoint) const { return WidgetAt(screenPoint) != nullptr; }

    Object* selected() const { return _selected.get(); }
    void SetSelected(Object* object);  // none clears; the old one hears OnDeselect, the new one OnSelect

    // What a pointer presses or drags now.
    const PointerData* pointer(int pointerId) const;

    void BeginFrame() override;

private:
    struct Pointer {
        PointerData data;
        Ref<Object> hovered;
        bool down = false;
        bool dragging = false;
        Ref<Object> hit;  // the target the press landed on, below what it went to
    };

    void Hover(Pointer& pointer, Object* now);

    void Move(Pointer& pointer, Vec2 position);
    void Press(Pointer& pointer, MouseButton button, Vec2 position);
    void Release(Pointer& pointer, Vec2 position);

    World& _world;
    Ref<Object> _selected;
    std::map<int, Pointer> _pointers;
};

}  // namespace qinglan
