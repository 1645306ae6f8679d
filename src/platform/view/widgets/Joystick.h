// The on-screen stick that steers the player: pressed anywhere in its box, its knob follows the finger up to the rim.
// It keeps its finger while other fingers press other buttons.
#pragma once

#include "platform/scene/Component.h"
#include "platform/view/widgets/PointerHandlers.h"

namespace qinglan {

class RectTransform;

class Joystick : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    Ref<RectTransform> knob;
    float radius = 80;  // canvas units
    Vec2 value{};  // from -1 to 1 on each axis, Y upward

    void Describe(Fields& f) override;
    void OnDisable() override;

    float Horizontal() const { return value.x; }
    float Vertical() const { return value.y; }

    void OnPointerDown(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;
    void OnBeginDrag(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;
    void OnEndDrag(const PointerData& data) override;

private:
    void Follow(Vec2 screenPoint);
    int _pointer = -2;  // none
};

}  // namespace qinglan
