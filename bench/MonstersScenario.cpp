// `monsters`: a server with many monsters and nobody playing, on its real transport and at its real frame rate. What
// a creature costs that nobody sees is what this measures.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <thread>

#include "Report.h"
#include "Scenarios.h"
#include "Setup.h"
#include "Spawning.h"
#include "platform/replication/Network.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/transport/EnetTransport.h"

namespace qinglan::bench {
namespace {

struct MonstersOptions {
    int monsters = 10'000;
    double seconds = 30;
    int port = 0;  // 0: one that is free
};

// The first frames after the spawning pay for what happens once (the first searches for paths, the caches filling),
// and the server's own warm-up is no part of its steady frame.
constexpr double settlingSeconds = 2;

// One that the system hands out for the asking, given back at once for the server to take.
uint16_t FreeLoopbackPort() {
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    close(probe);
    if (!bound) throw std::runtime_error("no free loopback port");
    return ntohs(address.sin_port);
}

void RunMonsters(const MonstersOptions& options) {
    const ScratchFolder folder;
    const std::unique_ptr<World> world = MakeServerWorld(LoadShippedContent(), folder.path());
    Network& network = Network::Of(*world);
    network.transport = std::make_shared<EnetTransport>("127.0.0.1");
    network.portOverride = options.port > 0 ? static_cast<uint16_t>(options.port) : FreeLoopbackPort();
    NetworkManager::singleton(*world)->StartServer();

    const auto spawnStart = std::chrono::steady_clock::now();
    SpawnMonsters(*world, options.monsters, WalkableArea(*world));
    const double spawnMilliseconds = MillisecondsSince(spawnStart);

    // As the dedicated server steps it: 30 frames a second, each with the time since the last, asleep in between. The
    // first frame is told apart, as it finds every contact that the spawning made.
    using Clock = std::chrono::steady_clock;
    constexpr auto frameLength = std::chrono::nanoseconds{std::chrono::seconds{1}} / 30;
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>((options.seconds + 1) * 30));
    double firstFrame = 0;
    const Clock::time_point begin = Clock::now();
    Clock::time_point lastFrame = begin;
    for (uint64_t frame = 0;; ++frame) {
        std::this_thread::sleep_until(lastFrame + frameLength);
        const Clock::time_point now = Clock::now();
        const double sinceBegin = std::chrono::duration<double>{now - begin}.count();
        const bool settled = sinceBegin >= settlingSeconds && frame > 1;
        if (settled && sinceBegin >= settlingSeconds + options.seconds && !frames.empty()) break;
        world->Step(std::chrono::duration<double>{now - std::exchange(lastFrame, now)}.count());
        if (frame == 0) firstFrame = MillisecondsSince(now);
        if (settled) frames.push_back(MillisecondsSince(now));
    }
    NetworkManager::singleton(*world)->StopServer();

    Report()
        .Add("scenario", "monsters")
        .Add("monsters", options.monsters)
        .Add("frames", frames.size())
        .AddMilliseconds("spawn_ms", spawnMilliseconds)
        .AddMilliseconds("first_frame_ms", firstFrame)
        .AddMilliseconds("frame_ms_p50", Percentile(frames, 0.5))
        .AddMilliseconds("frame_ms_p99", Percentile(frames, 0.99))
        .Add("rss_mb", std::round(PeakResidentMegabytes()))
        .Print();
}

}  // namespace

void AddMonstersScenario(CLI::App& bench) {
    auto options = std::make_shared<MonstersOptions>();
    CLI::App* monsters =
        bench.add_subcommand("monsters", "M monsters of the shipped kinds on the shipped map, and no players");
    monsters->add_option("--monsters", options->monsters, "Monsters spawned (10000)")->check(CLI::NonNegativeNumber);
    monsters->add_option("--seconds", options->seconds, "Seconds of frames measured, after two to settle (30)")
        ->check(CLI::PositiveNumber);
    monsters->add_option("--port", options->port, "The loopback port to listen on (a free one)")
        ->check(CLI::Range(0, 65535));
    monsters->callback([options] { RunMonsters(*options); });
}

}  // namespace qinglan::bench
