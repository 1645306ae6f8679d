/*
 * Collects device input in `_fed` while a frame runs and turns it into the fixed `_frame` that the
 * queries read. BeginFrame makes the copy, clears what lasts for one frame only, and then sends
 * the pointer events on to the objects of the world.
 */
#include "platform/view/Input.h"

#include <algorithm>
#include <stdexcept>

#include "platform/view/Camera.h"

namespace qinglan {

float Input::AxisRaw(std::string_view axis) const {
    const auto either = [this](Key letter, Key arrow) { return KeyHeld(letter) || KeyHeld(arrow) ? 1.0f : 0.0f; };

    // Opposite keys cancel out: D with A gives 0, while D with the right arrow is still 1.
    if (axis == "Horizontal") return either(Key::D, Key::RightArrow) - either(Key::A, Key::LeftArrow);
    if (axis == "Vertical") return either(Key::W, Key::UpArrow) - either(Key::S, Key::DownArrow);
    if (axis == "Mouse ScrollWheel") return _frame.scroll;
    throw std::invalid_argument(fmt::format("there is no input axis named '{}'", axis));
}

bool Input::IsPointerOverInterface(int fingerId) const {
    if (fingerId == mouse) return !_frame.fingerUsedLast && IsOverInterface(mousePosition());
    return std::ranges::any_of(
        touches(), [&](const Touch& touch) { return touch.fingerId == fingerId && IsOverInterface(touch.position); });
}

std::optional<Vec2> Input::pointerWorldPosition() const {
    return ToWorld(_frame.pointerPosition);
}

void Input::PressKey(Key key) {
    if (key != Key::None) _fed.keys.Press(static_cast<size_t>(key));
}

void Input::MoveMouse(Vec2 position) {
    _fed.mousePosition = position;
    Feed(PointerEvent::Kind::Move, mouse, position);
}

void Input::PressMouse(MouseButton button) {
    // A button already held adds no second Press event.
    if (!_fed.buttons.Press(static_cast<size_t>(button))) return;
    Feed(PointerEvent::Kind::Press, mouse, _fed.mousePosition, button);
}

void Input::ReleaseMouse(MouseButton button) {
    if (!_fed.buttons.Release(static_cast<size_t>(button))) return;
    Feed(PointerEvent::Kind::Release, mouse, _fed.mousePosition, button);
}

void Input::BeginTouch(int fingerId, Vec2 position) {
    // An id that begins again without a lift is ended first, so that one live touch at most has
    // it.
    EndTouch(fingerId);
    _fed.touches.push_back({.fingerId = fingerId, .position = position, .began = true});
    Feed(PointerEvent::Kind::Press, fingerId, position);
}

void Input::MoveTouch(int fingerId, Vec2 position) {
    Touch* touch = FindFedTouch(fingerId);
    if (!touch) return;
    // Adds up the moves between two frames, so it must come before the position is overwritten.
    touch->delta += position - touch->position;
    touch->position = position;
    Feed(PointerEvent::Kind::Move, fingerId, position);
}

void Input::EndTouch(int fingerId) {
    Touch* touch = FindFedTouch(fingerId);
    if (!touch) return;
    // Only marked here, so that the next frame still lists the touch; ForgetChanges drops it after
    // that copy.
    touch->ended = true;
    Feed(PointerEvent::Kind::Lift, fingerId, touch->position);
}

void Input::BeginFrame() {
    _frame = _fed;
    // Must follow the copy, or the frame would lose its presses, typing and events.
    _fed.ForgetChanges();
    for (const PointerEvent& event : _frame.events) {
        // The objects of the world are pressed by the left button and by fingers only.
        if (event.button != MouseButton::Left) continue;
        // Over the interface the event still goes out, but without a world point: a release then
        // reaches the object that was pressed, and hovering ends.
        _router.Deliver(event, IsOverInterface(event.position) ? std::nullopt : ToWorld(event.position));
    }
}

std::optional<Vec2> Input::ToWorld(Vec2 point) const {
    const Ref<Camera> camera = Camera::main(_world);
    return camera ? std::optional{camera->ScreenToWorld(point)} : std::nullopt;
}

Touch* Input::FindFedTouch(int fingerId) {
    for (Touch& touch : _fed.touches) {
        if (touch.fingerId == fingerId && !touch.ended) return &touch;
    }
    return nullptr;
}

// Moves and touches leave `button` at Left, which lets them through the filter in BeginFrame.
void Input::Feed(PointerEvent::Kind kind, int pointer, Vec2 position, MouseButton button) {
    _fed.events.push_back({kind, pointer, position, button});
    _fed.pointerPosition = position;
    _fed.fingerUsedLast = pointer != mouse;
}

bool Input::Switches::Press(size_t index) {
    if (held[index]) return false;
    held.set(index);
    // `down` stays set when a release follows before the next frame, so a quick tap shows as both
    // down and up, and not held.
    down.set(index);
    return true;
}

bool Input::Switches::Release(size_t index) {
    if (!held[index]) return false;
    held.reset(index);
    up.set(index);
    return true;
}

void Input::State::ForgetChanges() {
    keys = {.held = keys.held};
    buttons = {.held = buttons.held};
    scroll = 0;
    repeated.reset();
    typed.clear();
    events.clear();
    std::erase_if(touches, [](const Touch& touch) { return touch.ended; });
    // Keeps the id and the position; `delta` and `began` return to their defaults.
    for (Touch& touch : touches) touch = {.fingerId = touch.fingerId, .position = touch.position};
}

}  // namespace qinglan
