/*
 * Keeps timers in a heap with the earliest due on top and runs those that have come due, each at
 * most once in a pass. RunDue pops an entry; Run calls the timer, then queues it again by its
 * period or the wait it returned, or drops it from its owner's list. Paused calls stay out of the
 * heap, and Resume works out from the last pass, or from the entry that is running, which beat
 * they join again.
 */
#include "platform/scene/Scheduler.h"

#include <algorithm>
#include <utility>

#include "platform/scene/World.h"

namespace qinglan {
namespace {

// Frame lengths do not add up exactly; a timer this near to its time is due.
constexpr double tolerance = 1e-6;

}  // namespace

void Scheduler::Schedule(const std::shared_ptr<Timer>& timer, double due, double now) {
    // RunDue takes what is due up to one tolerance past now, so two keep a timer added during a
    // pass out of it, even with a wait of 0.
    Add(timer, std::max(now + 2 * tolerance, due));
}

void Scheduler::Add(const std::shared_ptr<Timer>& timer, double due) {
    if (timer->serial == 0) timer->serial = ++_nextSerial;
    _heap.push_back({due, _nextOrder++, timer});
    std::ranges::push_heap(_heap, std::greater{});
}

void Scheduler::Run(const std::shared_ptr<Timer>& timer, double due, double now) {
    Component& owner = *timer->owner;
    if (timer->serial == 0) timer->serial = ++_nextSerial;
    std::optional<double> wait;
    owner.world().Guarded(owner, [&] { wait = timer->run(); });

    if (timer->period) {
        // Counted from the due time to keep the beat: due 1.0 with period 0.5, run at 1.02, gives
        // 1.5. Run at 1.8, it gives just after 1.8, so missed beats do not follow in a burst.
        const double next = std::max(now + 2 * tolerance, due + *timer->period);
        if (timer->paused) {
            timer->nextDue = next;
        } else {
            Add(timer, next);
        }
    } else if (wait) {
        Schedule(timer, now + *wait, now);
    } else {
        // A routine that threw ends here too, since its wait was never set.
        std::erase(owner._timers, timer);
    }
}

void Scheduler::RunDue(double now) {
    if (now - _lastPass > _shortestPausedPeriod / 2) WakeAllPaused();
    _inPass = true;
    while (!_heap.empty() && _heap.front().due <= now + tolerance) {
        std::ranges::pop_heap(_heap, std::greater{});
        // Taken off the heap before it runs, as the run may push entries of its own.
        const Entry entry = std::move(_heap.back());
        _heap.pop_back();

        const std::shared_ptr<Timer> timer = entry.timer.lock();
        if (!timer || timer->owner->object().isDoomed()) continue;
        _runningDue = entry.due;
        _running = timer.get();
        Run(timer, entry.due, now);
    }
    _inPass = false;
    _running = nullptr;
    _lastPass = now;
}

void Scheduler::Pause(const std::shared_ptr<Timer>& timer) {
    if (timer.get() != _running || !timer->period || timer->paused) return;
    timer->paused = true;
    ++_pausedCount;
    _shortestPausedPeriod = std::min(_shortestPausedPeriod, *timer->period);
    if (!std::exchange(timer->listed, true)) _paused.push_back(timer);

    // Calls that were resumed or cancelled leave the list from time to time.
    if (_paused.size() < 2 * _pausedCount + 64) return;
    std::erase_if(_paused, [](const std::weak_ptr<Timer>& weak) {
        const std::shared_ptr<Timer> paused = weak.lock();
        if (paused && paused->paused) return false;
        if (paused) paused->listed = false;
        return true;
    });
    _pausedCount = _paused.size();
}

// With nextDue 2.0, period 0.5 and a last pass at 3.1, a call resumed between passes is queued for
// 3.5.
void Scheduler::Resume(const std::shared_ptr<Timer>& timer) {
    if (!timer->paused) return;
    timer->paused = false;
    if (_pausedCount > 0) --_pausedCount;
    // By whole periods, as the queue would have added them.
    double due = timer->nextDue;
    while (HasGoneBy(due, *timer)) due += *timer->period;
    Add(timer, due);
}

bool Scheduler::HasGoneBy(double due, const Timer& timer) const {
    if (!_inPass) return due <= _lastPass + tolerance;
    return due < _runningDue || (due == _runningDue && timer.serial < _running->serial);
}

void Scheduler::WakeAllPaused() {
    for (const std::weak_ptr<Timer>& weak : std::exchange(_paused, {})) {
        const std::shared_ptr<Timer> paused = weak.lock();
        if (!paused) continue;
        paused->listed = false;
        Resume(paused);
    }
    _pausedCount = 0;
}

}  // namespace qinglan
