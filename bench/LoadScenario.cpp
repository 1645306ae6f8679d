// `load`: the dedicated server's own loop, store and network, with many players on it. They are bots in a second
// process, started from this program, that log in as the client does and then walk, fight, loot and chat on a field
// grown to their number. Measured once all are in the world (or the time to join is up) and the last logins' own work
// is done: the frames, those that save apart, what the server sends, and its memory.
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <CLI/CLI.hpp>

#include <fstream>
#include <optional>
#include <thread>

#include "LoadPlan.h"
#include "LoadWorld.h"
#include "Report.h"
#include "Scenarios.h"
#include "Setup.h"
#include "app/CommandLine.h"
#include "app/DedicatedServer.h"
#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "net/NetworkManagerMMO.h"
#include "platform/replication/Network.h"
#include "platform/replication/transport/EnetTransport.h"
#include "platform/scene/content/ContentLoader.h"

extern char** environ;

namespace qinglan::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t seed = 13;
constexpr double botsLinger = 5;  // past the end, so that none leaves before it is counted

struct LoadOptions {
    int players = 1000;
    int monsters = 3000;
    double seconds = 20;
    double joinSeconds = 60;
    double settleSeconds = 2;
    std::string framesFile;
};

// The process of the bots, which ends when its time is up or when it is told to.
class BotProcess {
public:
    explicit BotProcess(const std::filesystem::path& plan) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);  // the report stays ours alone
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);  // the server's wait for a stop blocks them here
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        std::string program = "qinglan-bench", command = "load-bots", flag = "--plan", file = plan.string();
        std::array<char*, 5> arguments{program.data(), command.data(), flag.data(), file.data(), nullptr};
        const int failed = posix_spawn(&_pid, "/proc/self/exe", &actions, &attributes, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (failed != 0) throw std::runtime_error(fmt::format("cannot start the bots: {}", std::strerror(failed)));
    }
    BotProcess(const BotProcess&) = delete;
    BotProcess& operator=(const BotProcess&) = delete;
    ~BotProcess() { Stop(); }

    void Stop() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        _pid = 0;
    }

private:
    pid_t _pid = 0;
};

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// The processor time this thread has had. Beside the frame's length it tells the server's own work from the waits
// that a machine busy with other work adds.
double ThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

size_t PlayersInWorld(const NetworkServer& server) {
    return static_cast<size_t>(std::ranges::count_if(
        server.connections(), [](const auto& connection) { return connection->isOpen() && connection->player(); }));
}

// How many others, and how many monsters, a connection observes on average.
struct Sight {
    double players = 0;
    double monsters = 0;
    int samples = 0;

    void Sample(const NetworkServer& server) {
        const size_t connections = PlayersInWorld(server);
        if (connections == 0) return;
        size_t playerViews = 0, monsterViews = 0;
        for (const auto& [netId, identity] : server.spawned()) {
            const Object& object = identity->object();
            if (object.Get<Player>()) playerViews += identity->observers().size();
            if (object.Get<Monster>()) monsterViews += identity->observers().size();
        }
        const auto each = static_cast<double>(connections);
        players += (static_cast<double>(playerViews) - each) / each;  // not his own player
        monsters += static_cast<double>(monsterViews) / each;
        ++samples;
    }
    double averagePlayers() const { return samples ? players / samples : 0; }
    double averageMonsters() const { return samples ? monsters / samples : 0; }
};

struct Measured {
    std::vector<double> frames;
    std::vector<double>
        frameProcessor;  // from the end of one frame to the end of the next, the sleep between costing none
    std::vector<double> saveFrames;
    std::vector<std::pair<double, bool>> inOrder;  // every frame, and whether it saved
    size_t players = 0;
    int kills = 0;
    double seconds = 0;
    uint64_t sent = 0;
    double residentMegabytes = 0;
    Sight sight;
};

double Rounded(double value, int decimals) {
    const double scale = std::pow(10, decimals);
    return std::round(value * scale) / scale;
}

void RunLoad(const LoadOptions& options) {
    const ScratchFolder folder;
    const std::filesystem::path overlay = folder.path() / "content", data = folder.path() / "data";
    std::filesystem::create_directories(data);
    const float fieldSize = FieldSize(options.players, options.monsters);
    WriteField(overlay, fieldSize, options.monsters, seed);
    const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {DefaultContentFolder(), overlay}});
    const Seeded seeded = SeedPlayers(content, data, options.players, fieldSize, seed);

    bool saved = false;
    World world{{.content = content,
                 .application = {ProgramVersion(), data},
                 .log = [&](LogLevel level, const std::string& line) {
                     // The periodic save says so once it is done, within the frame that it held up.
                     if (level == LogLevel::Info && line.starts_with("saved ") && line.ends_with(" player(s)")) {
                         saved = true;
                     }
                     QuietLog()(level, line);
                 }}};
    const auto transport = std::make_shared<CountingTransport>(std::make_shared<EnetTransport>("127.0.0.1"));
    Network& network = Network::Of(world);
    network.transport = transport;
    network.portOverride = FreePort();
    world.AddScene(loadScene);
    const StopSignals stop;
    NetworkManager::singleton(world)->StartServer();

    Measured measured;
    LoadPlan plan{.port = *network.portOverride,
                  .version = ProgramVersion(),
                  .seconds = options.joinSeconds + options.settleSeconds + options.seconds + botsLinger,
                  .fieldSize = fieldSize,
                  .bots = seeded.accounts,
                  .classes = seeded.classes};
    for (Monster* monster : world.FindAll<Monster>()) {
        plan.monsters.push_back({monster->object().source()->hash(), monster->object().sourcePart()});
        monster->health->onEmpty.AddListener([&measured] { ++measured.kills; });
    }
    WritePlan(plan, folder.path() / "plan.json");
    BotProcess bots(folder.path() / "plan.json");

    const NetworkServer& server = network.server;
    bool measuring = false;
    const auto joinEnd = Clock::now() + std::chrono::duration<double>(options.joinSeconds);
    std::optional<Clock::time_point> settled;
    Clock::time_point start, nextSample;
    uint64_t sentBefore = 0;
    int killsBefore = 0;
    double processorBefore = 0;
    const auto watch = [&](std::chrono::nanoseconds frame, double processor) {
        const auto now = Clock::now();
        if (!settled) {
            if (PlayersInWorld(server) < static_cast<size_t>(options.players) && now < joinEnd) return;
            fmt::print(stderr, "{} players in; settling for {} s\n", PlayersInWorld(server), options.settleSeconds);
            settled =
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.settleSeconds));
        }
        if (!measuring) {
            if (now < *settled) return;
            measuring = true;
            fmt::print(stderr, "{} players in; measuring for {} s\n", PlayersInWorld(server), options.seconds);
            start = nextSample = now;
            sentBefore = transport->sent();
            killsBefore = measured.kills;
            saved = false;
            return;
        }
        const double length = std::chrono::duration<double, std::milli>(frame).count();
        measured.inOrder.emplace_back(length, saved);
        if (std::exchange(saved, false)) {
            measured.saveFrames.push_back(length);
        } else {
            measured.frames.push_back(length);
            measured.frameProcessor.push_back(processor);
        }
        if (now >= nextSample) {
            measured.sight.Sample(server);
            nextSample += std::chrono::seconds{1};
        }
        if (now < start + std::chrono::duration<double>(options.seconds)) return;
        measured.players = PlayersInWorld(server);
        measured.seconds = std::chrono::duration<double>(now - start).count();
        measured.sent = transport->sent() - sentBefore;
        measured.kills -= killsBefore;
        measured.residentMegabytes = ResidentMegabytes();
        bots.Stop();
        world.Quit();
    };
    RunDedicatedServer(world, stop, [&](std::chrono::nanoseconds frame) {
        watch(frame, ThreadMilliseconds() - processorBefore);
        processorBefore = ThreadMilliseconds();  // the watching is not the server's work
    });

    if (!options.framesFile.empty()) {
        std::ofstream out(options.framesFile);
        for (const auto& [length, isSave] : measured.inOrder) {
            out << fmt::format("{:.3f}{}\n", length, isSave ? " save" : "");
        }
    }
    const double perPlayer = measured.players > 0 ? static_cast<double>(measured.players) : 1;
    Report()
        .Add("scenario", "load")
        .Add("players", measured.players)
        .Add("players_asked", options.players)
        .Add("monsters", options.monsters)
        .Add("field", fieldSize)
        .Add("seen_players", Rounded(measured.sight.averagePlayers(), 1))
        .Add("seen_monsters", Rounded(measured.sight.averageMonsters(), 1))
        .Add("seconds", Rounded(measured.seconds, 2))
        .Add("frames", measured.frames.size())
        .Add("kills", measured.kills)
        .AddMilliseconds("frame_ms_p50", Percentile(measured.frames, 0.5))
        .AddMilliseconds("frame_ms_p99", Percentile(measured.frames, 0.99))
        .AddMilliseconds("frame_ms_max", Percentile(measured.frames, 1))
        .AddMilliseconds("frame_cpu_ms_p50", Percentile(measured.frameProcessor, 0.5))
        .AddMilliseconds("frame_cpu_ms_p99", Percentile(measured.frameProcessor, 0.99))
        .Add("saves", measured.saveFrames.size())
        .AddMilliseconds("save_frame_ms", Percentile(measured.saveFrames, 1))
        .Add("rss_mb", Rounded(measured.residentMegabytes, 1))
        .Add("bytes_per_player_s", Rounded(static_cast<double>(measured.sent) / perPlayer / measured.seconds, 0))
        .Print();
}

}  // namespace

void AddLoadScenario(CLI::App& bench) {
    auto options = std::make_shared<LoadOptions>();
    CLI::App* load = bench.add_subcommand("load", "The server's frame with N players and M monsters on it");
    load->add_option("--players", options->players, "Players, each a bot that logs in (1000)")
        ->check(CLI::NonNegativeNumber);
    load->add_option("--monsters", options->monsters, "Monsters on the field (3000)")->check(CLI::NonNegativeNumber);
    load->add_option("--seconds", options->seconds, "Seconds measured once all are in (20)")
        ->check(CLI::PositiveNumber);
    load->add_option("--join-seconds", options->joinSeconds, "Seconds the players have to come in at most (60)")
        ->check(CLI::PositiveNumber);
    load->add_option("--settle-seconds", options->settleSeconds,
                     "Seconds left unmeasured after the last has come in, for the logins' own work to end (2)")
        ->check(CLI::NonNegativeNumber);
    load->add_option("--frames", options->framesFile, "Writes each measured frame's milliseconds, a line each");
    load->callback([options] { RunLoad(*options); });

    // The bots' own process, which `load` starts; not for running by hand.
    auto plan = std::make_shared<std::string>();
    CLI::App* bots = bench.add_subcommand("load-bots", "")->group("");
    bots->add_option("--plan", *plan)->required();
    bots->callback([plan] { RunBots(ReadPlan(*plan)); });
}

}  // namespace qinglan::bench
