// What a widget may want to hear from the mouse and the fingers. An event goes to the object under the pointer, or to
// its nearest parent that hears that kind, so a slot's icon can be pressed on behalf of the slot.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/scene/Ref.h"
#include "platform/view/Input.h"

namespace qinglan {

class Object;

struct PointerData {
    int pointerId = Input::mouse;  // or the finger's id
    MouseButton button = MouseButton::Left;  // a finger presses Left
    Vec2 position{};  // screen pixels
    Vec2 delta{};  // since the last event of this pointer
    Vec2 pressPosition{};
    Ref<Object> pressed;  // what the press went to
    Ref<Object> dragged;  // what the drag went to
    float scroll = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerData& data) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerData& data) = 0;
};
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerData& data) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerData& data) = 0;  // to what was pressed, wherever the pointer is now
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerData& data) = 0;  // released over what was pressed, without a drag
};
// A drag begins when a pressed pointer has moved some pixels; its three calls go to the one that began it.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerData& data) = 0;
    virtual void OnDrag(const PointerData& data) = 0;
    virtual void OnEndDrag(const PointerData& data) = 0;
};
// To what is under the pointer at the end of a drag, before the dragged one hears its end.
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(const PointerData& data) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerData& data) = 0;
};
// The widget with the keyboard's focus hears the keys, typed text and composition through Input each frame.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

}  // namespace qinglan
