/*
 * Keeps one turn at a time: RotateTo records its start, end and listeners, and each Update moves
 * the elapsed time on, sets the angle and, once the time is up, calls the end listener.
 */
#include "platform/view/Tween.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Object.h"

namespace qinglan {

float EaseInOutQuart(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t < 0.5f) return 8 * t * t * t * t;
    const float rest = 1 - t;
    return 1 - 8 * rest * rest * rest * rest;
}

void Tween::RotateTo(float degrees, float seconds, std::function<void(float)> onUpdate,
                     std::function<void()> onComplete) {
    _from = object().localRotation();
    _to = degrees;
    _seconds = std::max(seconds, 0.0f);
    _elapsed = 0;
    _onUpdate = std::move(onUpdate);
    _onComplete = std::move(onComplete);
    _running = true;
}

void Tween::Update() {
    if (!_running) return;
    _elapsed += deltaTime();
    // A turn of no length arrives on its first update.
    const float t = _seconds > 0 ? _elapsed / _seconds : 1;
    const float angle = t >= 1 ? _to : _from + (_to - _from) * EaseInOutQuart(t);
    object().SetLocalRotation(angle);
    if (_onUpdate) _onUpdate(angle);
    if (t < 1) return;
    // Cleared before the call, or it would stop a turn begun inside it.
    _running = false;
    // The listener may start the next turn from inside its own call.
    const std::function<void()> done = std::exchange(_onComplete, nullptr);
    if (done) done();
}

}  // namespace qinglan
