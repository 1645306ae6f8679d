// Runs a world as a server without a screen: 30 frames a second, asleep in between.
#pragma once

#include <chrono>
#include <csignal>
#include <functional>

namespace qinglan {

class World;

// From its making on, SIGINT and SIGTERM do not end the process but wait here to be noticed between two frames.
class StopSignals {
public:
    StopSignals();

    // True as soon as one has come; false when none came within the time.
    bool WaitFor(std::chrono::nanoseconds time) const;

private:
    sigset_t _signals{};
};

// Told the length of each frame, sleep excluded, once it is done: for whoever measures the server.
using FrameWatcher = std::function<void(std::chrono::nanoseconds frame)>;

// Until a stop signal comes or the world asks to quit. Throws when the server cannot start.
void RunDedicatedServer(World& world, const StopSignals& stop, const FrameWatcher& watch = {});

}  // namespace qinglan
