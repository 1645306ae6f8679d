// For a component that wants the mouse and the fingers on its object's collider. Calls come at the start of a frame.
#pragma once

namespace qinglan {

class PointerListener {
public:
    virtual ~PointerListener() = default;

    virtual void OnPointerDown() {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerUp() {}  // to the object that was pressed, wherever the pointer is by then
};

}  // namespace qinglan
