// The queue of a world's delayed calls, repeating calls and waiting routines. Components own them; see Component.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qinglan {

class Component;

struct Timer {
    Component* owner = nullptr;
    std::string name;
    // Returns the seconds until it wants to run again, or none when it is done.
    std::function<std::optional<double>()> run;
    // A repeating call keeps its beat and outlives an error; a routine's wait counts from the frame that it ran in.
    std::optional<double> period;

    // A repeating call that sits out its beats, and the due of the first that it sat out.
    bool paused = false;
    double nextDue = 0;

    // In the order timers were first queued. Two repeating calls due together from the start stay in that order,
    // so a paused call due at the very instant of the one that runs went by if it is the older.
    uint64_t serial = 0;
    bool listed = false;  // among the paused, for a long frame to wake
};

class Scheduler {
public:
    // A timer never runs in the frame in which it was scheduled, and at most once in a frame.
    void Schedule(const std::shared_ptr<Timer>& timer, double due, double now);
    void Run(const std::shared_ptr<Timer>& timer, double due, double now);
    void RunDue(double now);

    // A repeating call may sit out its beats, from within its own run, while running would change nothing. Resumed,
    // it is due at the first beat that has not gone by, as though it had been in the queue all along: a creature
    // that keeps thousands of such calls costs nothing for those that rest.
    void Pause(const std::shared_ptr<Timer>& timer);
    void Resume(const std::shared_ptr<Timer>& timer);

private:
    struct Entry {
        double due;
        uint64_t order;
        std::weak_ptr<Timer> timer;  // expired once cancelled

        bool operator>(const Entry& other) const { return due != other.due ? due > other.due : order > other.order; }
    };

    void Add(const std::shared_ptr<Timer>& timer, double due);
    bool HasGoneBy(double due, const Timer& timer) const;
    void WakeAllPaused();

    std::vector<Entry> _heap;
    uint64_t _nextOrder = 0;
    uint64_t _nextSerial = 0;

    // Which entries have run: all due by the last pass, and within a pass those before the one that runs.
    double _lastPass = -std::numeric_limits<double>::infinity();
    bool _inPass = false;
    double _runningDue = 0;
    const Timer* _running = nullptr;

    // A frame longer than half a beat may run a beat late, which moves the beats after it: every paused call is woken
    // for it, so that a paused call's beats are always its last one's plus whole periods.
    std::vector<std::weak_ptr<Timer>> _paused;
    size_t _pausedCount = 0;
    double _shortestPausedPeriod = std::numeric_limits<double>::infinity();
};

}  // namespace qinglan
