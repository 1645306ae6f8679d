/*
 * Turns one finger's screen position into a knob offset and a steering value. A press claims the
 * pointer id, drags with that id go to Follow, and release or disabling clears id, value and knob
 * together.
 */
#include "platform/view/widgets/Joystick.h"

#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/RectTransform.h"

namespace qinglan {

void Joystick::Describe(Fields& f) {
    f.value("knob", knob);
    f.value("radius", radius);
}

void Joystick::OnDisable() {
    _pointer = -2;
    value = {};
    if (knob) knob->anchoredPosition = {};
}

void Joystick::OnPointerDown(const PointerData& data) {
    if (_pointer != -2) return;  // one finger steers it at a time
    _pointer = data.pointerId;
    Follow(data.position);
}

void Joystick::OnPointerUp(const PointerData& data) {
    if (data.pointerId != _pointer) return;
    OnDisable();
}

void Joystick::OnBeginDrag(const PointerData& data) {
    if (data.pointerId == _pointer) Follow(data.position);
}

void Joystick::OnDrag(const PointerData& data) {
    if (data.pointerId == _pointer) Follow(data.position);
}

void Joystick::OnEndDrag(const PointerData&) {}

void Joystick::Follow(Vec2 screenPoint) {
    const RectTransform* box = object().Get<RectTransform>();
    if (!box || radius <= 0) return;
    const Bounds screen = box->screenRect();
    // Dividing by the scale turns screen pixels into canvas units, which radius is given in.
    Vec2 offset = (screenPoint - screen.center()) / box->scale();
    if (Length(offset) > radius) offset = Normalized(offset) * radius;
    if (knob) knob->anchoredPosition = offset;
    // Screen Y runs downward, so it is flipped for the value but not for the knob: with radius 80,
    // a finger 40 units above the centre gives (0, 0.5).
    value = Vec2{offset.x, -offset.y} / radius;
}

}  // namespace qinglan
