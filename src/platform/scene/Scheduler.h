// The queue of a world's delayed calls, repeating calls and waiting routines. Components own them; see Component.
#pragma once

#include <cstdint>
#include <functional>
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
};

class Scheduler {
public:
    // A timer never runs in the frame in which it was scheduled, and at most once in a frame.
    void Schedule(const std::shared_ptr<Timer>& timer, double due, double now);
    void Run(const std::shared_ptr<Timer>& timer, double due, double now);
    void RunDue(double now);

private:
    struct Entry {
        double due;
        uint64_t order;
        std::weak_ptr<Timer> timer;  // expired once cancelled

        bool operator>(const Entry& other) const { return due != other.due ? due > other.due : order > other.order; }
    };

    std::vector<Entry> _heap;
    uint64_t _nextOrder = 0;
};

}  // namespace qinglan
