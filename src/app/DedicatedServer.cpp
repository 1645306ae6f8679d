/*
 * Steps a world about 30 times a second until it quits or a stop signal comes. The wait for a
 * signal is also the sleep between frames, so a stop cuts the sleep short.
 */
#include "app/DedicatedServer.h"

#include <algorithm>

#include "platform/replication/NetworkManager.h"
#include "platform/scene/World.h"

namespace qinglan {

using namespace std::chrono_literals;

StopSignals::StopSignals() {
    sigemptyset(&_signals);
    sigaddset(&_signals, SIGINT);
    sigaddset(&_signals, SIGTERM);
    // Blocked signals stay pending until WaitFor takes them. New threads inherit the mask, so this
    // has to run before others start.
    sigprocmask(SIG_BLOCK, &_signals, nullptr);

    // A log reader that goes away must not take the server, and its unsaved players, with it.
    std::signal(SIGPIPE, SIG_IGN);
}

bool StopSignals::WaitFor(std::chrono::nanoseconds time) const {
    // A frame that overran gives a negative time, which becomes a plain poll.
    time = std::max(time, 0ns);
    const timespec limit{time / 1s, (time % 1s).count()};
    return sigtimedwait(&_signals, nullptr, &limit) > 0;
}

void RunDedicatedServer(World& world, const StopSignals& stop, const FrameWatcher& watch) {
    using Clock = std::chrono::steady_clock;
    constexpr auto frameLength = std::chrono::nanoseconds{1s} / 30;

    // The scene must have been added to the world before this lookup.
    const Ref<NetworkManager> manager = NetworkManager::singleton(world);
    if (!manager) throw std::runtime_error("the main scene has no network manager");
    manager->StartServer();
    world.log().Info("server started on port {}", manager->chosenPort());

    Clock::time_point lastFrame = Clock::now();
    while (!world.isQuitting() && !stop.WaitFor(lastFrame + frameLength - Clock::now())) {
        const Clock::time_point now = Clock::now();
        world.Step(std::chrono::duration<double>{now - std::exchange(lastFrame, now)}.count());
        if (watch) watch(Clock::now() - now);
    }

    manager->StopServer();
    world.log().Info("server stopped");
}

}  // namespace qinglan
