/*
 * Gives a component its surroundings through its object, keeps its timers, and decides when it
 * runs. Timers are held in a list here and handed to the world's scheduler. Enabling goes through
 * RefreshRunning, which settles the running state first and then calls OnEnable or OnDisable when
 * the listener side of that state is out of step.
 */
#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace qinglan {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    RefreshRunning();
}

const std::string& Component::name() const {
    return _object->name;
}

Vec2 Component::position() const {
    return _object->position();
}

World& Component::world() const {
    return _object->world();
}

const Content& Component::content() const {
    return world().content();
}

const Log& Component::log() const {
    return world().log();
}

Random& Component::random() const {
    return world().random();
}

double Component::now() const {
    return world().now();
}

float Component::deltaTime() const {
    return world().time().delta;
}

void Component::Invoke(std::string_view name, double delay, std::function<void()> action) {
    const auto once = [action = std::move(action)] {
        action();
        return std::nullopt;
    };
    const double time = world().time().elapsed;
    world()._scheduler.Schedule(AddTimer({this, std::string{name}, once}), time + delay, time);
}

void Component::InvokeRepeating(std::string_view name, double delay, double period, std::function<void()> action) {
    Invoke(name, delay, std::move(action));
    // AddTimer appends, so the timer that Invoke has just made is the last one.
    _timers.back()->period = period;
}

void Component::StartRoutine(Routine routine, std::string_view name) {
    // std::function needs a callable that can be copied; through the shared pointer all copies
    // resume the same routine.
    const auto resume = [routine = std::make_shared<Routine>(std::move(routine))] { return routine->Resume(); };
    // A copy of the pointer, not AddTimer's reference: the routine runs at once and may start or
    // cancel timers, which changes the vector.
    const std::shared_ptr<Timer> timer = AddTimer({this, std::string{name}, resume});
    const double time = world().time().elapsed;
    world()._scheduler.Run(timer, time, time);
}

void Component::PauseInvoke(std::string_view name) {
    for (const std::shared_ptr<Timer>& timer : _timers) {
        if (timer->name == name) world()._scheduler.Pause(timer);
    }
}

void Component::ResumeInvoke(std::string_view name) {
    for (const std::shared_ptr<Timer>& timer : _timers) {
        if (timer->name == name) world()._scheduler.Resume(timer);
    }
}

void Component::CancelInvoke(std::string_view name) {
    // Names need not be unique: every timer of this name goes, routines included.
    std::erase_if(_timers, [&](const auto& timer) { return timer->name == name; });
}

void Component::CancelInvoke() {
    _timers.clear();
}

bool Component::IsInvoking(std::string_view name) const {
    return std::ranges::any_of(_timers, [&](const auto& timer) { return timer->name == name; });
}

const std::shared_ptr<Timer>& Component::AddTimer(Timer timer) {
    return _timers.emplace_back(std::make_shared<Timer>(std::move(timer)));
}

void Component::SetUpdating(Phase phase, bool updating) {
    _updating[static_cast<size_t>(phase)] = updating;
    // Before the object is awake only the flag is recorded.
    if (_object->_awake) world().RefreshVisits(*this);
}

void Component::SetRunning(bool running) {
    if (std::exchange(_running, running) != running) world().RefreshVisits(*this);
}

void Component::RefreshRunning() {
    if (!_object->_awake) return;
    const bool wanted = _enabled && _object->isActive();
    // A doomed object stops running, but `wanted` leaves doom out, so being doomed does not by
    // itself bring OnDisable here.
    SetRunning(wanted && !_object->isDoomed());

    if (_running && !_announced) {
        // Set before the callback, which may call SetEnabled again. If OnEnable disables its own
        // component, the nested call finds `_announced` true and runs OnDisable.
        _announced = true;
        if (!_started) world()._unstarted.emplace_back(this);
        world().Guarded(*this, [this] { OnEnable(); });
    } else if (!wanted && _announced) {
        _announced = false;
        world().Guarded(*this, [this] { OnDisable(); });
    }
}

}  // namespace qinglan
