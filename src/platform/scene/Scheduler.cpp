#include "platform/scene/Scheduler.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace qinglan {
namespace {

// Frame lengths do not add up exactly; a timer this near to its time is due.
constexpr double tolerance = 1e-6;

}  // namespace

void Scheduler::Schedule(const std::shared_ptr<Timer>& timer, double due, double now) {
    _heap.push_back({std::max(now + 2 * tolerance, due), _nextOrder++, timer});
    std::ranges::push_heap(_heap, std::greater{});
}

void Scheduler::Run(const std::shared_ptr<Timer>& timer, double due, double now) {
    Component& owner = *timer->owner;
    std::optional<double> wait;
    owner.world().Guarded(owner, [&] { wait = timer->run(); });

    if (timer->period) {
        Schedule(timer, due + *timer->period, now);
    } else if (wait) {
        Schedule(timer, now + *wait, now);
    } else {
        std::erase(owner._timers, timer);
    }
}

void Scheduler::RunDue(double now) {
    while (!_heap.empty() && _heap.front().due <= now + tolerance) {
        std::ranges::pop_heap(_heap, std::greater{});
        const Entry entry = std::move(_heap.back());
        _heap.pop_back();

        const std::shared_ptr<Timer> timer = entry.timer.lock();
        if (timer && !timer->owner->object().isDoomed()) Run(timer, entry.due, now);
    }
}

}  // namespace qinglan
