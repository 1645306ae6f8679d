// `client`: the player's own game in a crowded village. The real client screen on the software renderer at the
// reference size, logged in over ENet on loopback to a server world in the same process, its character standing
// among players and monsters that the server spawned and moves, with the bag open and the chat filling. Each frame
// is timed in two parts: the update (the world's step and the painting of what it shows into a list) and the drawing
// of that list into pixels.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Crowd.h"
#include "Report.h"
#include "Scenarios.h"
#include "Setup.h"
#include "app/Client.h"
#include "app/CommandLine.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "net/NetMessages.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/device/Display.h"
#include "platform/replication/Network.h"
#include "platform/replication/transport/EnetTransport.h"
#include "platform/view/Camera.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/RectTransform.h"

namespace qinglan::bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct ClientOptions {
    int creatures = 100;
    double seconds = 10;
    std::filesystem::path shot;  // where the last frame is saved as a picture, if anywhere
};

constexpr Vec2 screenSize{1280, 720};
constexpr auto clientFrame = std::chrono::nanoseconds{1s} / 60;
constexpr auto serverFrame = std::chrono::nanoseconds{1s} / 30;
constexpr double warmUpSeconds = 2;
// Where a new character first stands, the village square, is in the middle of the screen. The crowd fills it, within
// the village's peace, where monsters leave players alone.
constexpr Bounds crowdArea{{1.5f, 1}, {19.5f, 12.5f}};
constexpr std::string_view account = "wanderer";
constexpr std::string_view password = "secret123";
constexpr std::string_view character = "Wanderer";

// Milliseconds since this process began, as the kernel counts it: its start in clock ticks after boot.
double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The name in brackets may hold blanks; the start time is the 20th field after it.
    std::istringstream fields{line.substr(line.rfind(')') + 2)};
    std::string field;
    for (int i = 0; i < 20; ++i) fields >> field;
    const double startTicks = std::stod(field);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - startTicks * 1000 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A UDP port on loopback that nothing listens on just now.
uint16_t FreePort() {
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof address;
    if (probe < 0 || bind(probe, reinterpret_cast<sockaddr*>(&address), size) != 0) {
        throw std::runtime_error("no free port on loopback");
    }
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
}

// As the game's program makes it before it opens the screen.
std::unique_ptr<World> MakeClientWorld(std::shared_ptr<const Content> content, const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    auto world = std::make_unique<World>(
        WorldSetup{.content = std::move(content), .application = {ProgramVersion(), data}, .log = QuietLog()});
    Network::Of(*world).transport = std::make_shared<EnetTransport>();
    return world;
}

NetworkManagerMMO& ManagerOf(World& world) {
    return *NetworkManagerMMO::singleton(world);
}

// The server and the client, each stepped at its own rate on this one thread; the client's frames are timed.
class Village {
public:
    explicit Village(const std::filesystem::path& folder)
        : _content(LoadShippedContent()),
          _client(MakeClientWorld(_content, folder / "client")),
          _display({.size = screenSize, .hidden = true, .contentFolder = DefaultContentFolder()}),
          _screen(*_client, _display,
                  {.scene = "Main", .contentFolder = DefaultContentFolder(), .dataFolder = folder / "client"}) {
        ClientFrame();
        startMs = MillisecondsSinceProcessStart();

        std::filesystem::create_directories(folder / "server");
        _server = MakeServerWorld(_content, folder / "server");
        Network::Of(*_server).transport = std::make_shared<EnetTransport>("127.0.0.1");
        const uint16_t port = FreePort();
        Network::Of(*_server).portOverride = port;
        Network::Of(*_client).portOverride = port;
        ManagerOf(*_server).StartServer();
    }

    double startMs = 0;

    // Through the start screen, the login and the lobby as a player goes, on the mouse and the keyboard, with an
    // account that is in the store already.
    Player& EnterTheWorld() {
        NetworkManagerMMO& server = ManagerOf(*_server);
        Database::singleton(*_server)->Registration(
            std::string{account}, server.auth->PasswordHash(std::string{account}, std::string{password}), "", 0,
            "127.0.0.1");
        NetworkManagerMMO& client = ManagerOf(*_client);
        Click("Connection/Start/Panel/Client");
        RunUntil([&] { return Network::Of(*_client).client.isConnected(); }, "the server");
        TypeInto("Connection/Login/Clients/Form/Account/Field", account);
        TypeInto("Connection/Login/Clients/Form/Password/Field", password);
        Click("Connection/Login/Clients/Form/Login");
        RunUntil([&] { return client.state == NetworkState::Lobby; }, "the lobby");
        Click("Connection/CharacterSelection/Panel/Bar/Create");
        TypeInto("Connection/CharacterCreation/Panel/Form/Name/Field", character);
        Click("Connection/CharacterCreation/Panel/Form/Create");
        RunUntil(
            [&] {
                return !client.charactersAvailableMsg.characters.empty() &&
                       client.selectionLocations.at(0)->children().size() > 0;
            },
            "the new character");
        ClickAt(Camera::main(*_client)->WorldToScreen(client.selectionLocations.at(0)->children().front()->position()));
        Click("Connection/CharacterSelection/Panel/Bar/Start");
        RunUntil([&] { return client.state == NetworkState::World && Player::localPlayer(*_client); }, "the world");
        Player& player = *Player::onlinePlayers(*_server).at(std::string{character});
        Outfit(player, 0);
        return player;
    }

    void Gather(int creatures) { _crowd.emplace(*_server, creatures, crowdArea); }

    // The player opens the bag on its key.
    void OpenTheBag() {
        Input::Of(*_client).PressKey(Key::I);
        Run(0.1);
        Input::Of(*_client).ReleaseKey(Key::I);
    }

    // Frames for that long, at the client's and the server's rates; the client's are timed when `timed`.
    void Run(double seconds, bool timed = false) {
        const Clock::time_point end =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>{seconds});
        while (Clock::now() < end) {
            const Clock::time_point frameStart = Clock::now();
            if (frameStart >= _nextServerFrame) ServerFrame(frameStart);
            const auto [update, frame] = ClientFrame();
            if (timed) {
                updateMs.push_back(update);
                frameMs.push_back(frame);
                if (updateMs.size() % 30 == 1) fewestInView = std::min(fewestInView, CreaturesInView());
            }
            std::this_thread::sleep_until(frameStart + clientFrame);
        }
    }

    std::vector<double> updateMs;
    std::vector<double> frameMs;
    int fewestInView = std::numeric_limits<int>::max();
    int crowd() const { return _crowd ? _crowd->size() : 0; }
    void SaveShot(const std::filesystem::path& file) const { _display.SavePng(file); }

private:
    Object& Interface() {
        for (CanvasScaler* canvas : _client->FindAll<CanvasScaler>()) {
            if (Object* parent = canvas->object().parent(); parent && parent->name == "Interface") return *parent;
        }
        throw std::runtime_error("the client has no interface");
    }

    // A press and release over a point, a frame apart, as a hand does it.
    void ClickAt(Vec2 point) {
        Input& input = Input::Of(*_client);
        input.MoveMouse(point);
        Run(0.05);
        input.PressMouse();
        Run(0.05);
        input.ReleaseMouse();
        Run(0.05);
    }

    void Click(std::string_view path) {
        const Object* widget = Interface().Find(path);
        if (!widget || !widget->isActive()) throw std::runtime_error(fmt::format("{} is not on the screen", path));
        ClickAt(widget->Get<RectTransform>()->screenRect().center());
    }

    void TypeInto(std::string_view field, std::string_view text) {
        Click(field);
        Input::Of(*_client).TypeText(text);
        Run(0.05);
    }

    void RunUntil(const std::function<bool()>& done, std::string_view what) {
        const Clock::time_point giveUp = Clock::now() + 20s;
        while (!done()) {
            if (Clock::now() > giveUp) throw std::runtime_error(fmt::format("the client never reached {}", what));
            Run(0.05);
        }
    }

    void ServerFrame(Clock::time_point now) {
        _server->Step(std::chrono::duration<double>{now - std::exchange(_lastServerFrame, now)}.count());
        if (_crowd) _crowd->Direct();
        _nextServerFrame = now + serverFrame;
    }

    // The update and the whole frame, in milliseconds.
    std::pair<double, double> ClientFrame() {
        const Clock::time_point start = Clock::now();
        _screen.Update(std::chrono::duration<double>{start - std::exchange(_lastClientFrame, start)}.count());
        const double update = MillisecondsSince(start);
        _screen.Show();
        return {update, MillisecondsSince(start)};
    }

    // Players and monsters other than the player's own whose feet are on the screen.
    int CreaturesInView() const {
        const Ref<Camera> camera = Camera::main(*_client);
        const Ref<Player> me = Player::localPlayer(*_client);
        if (!camera) return 0;
        int seen = 0;
        const auto count = [&](const Entity& creature) {
            const Vec2 at = camera->WorldToScreen(creature.position());
            if (&creature != me.get() && at.x >= 0 && at.y >= 0 && at.x < screenSize.x && at.y < screenSize.y) ++seen;
        };
        for (const Player* player : _client->FindAll<Player>()) count(*player);
        for (const Monster* monster : _client->FindAll<Monster>()) count(*monster);
        return seen;
    }

    std::shared_ptr<const Content> _content;
    std::unique_ptr<World> _client;
    Display _display;
    GameScreen _screen;
    std::unique_ptr<World> _server;
    std::optional<Crowd> _crowd;
    Clock::time_point _lastClientFrame = Clock::now();
    Clock::time_point _lastServerFrame = Clock::now();
    Clock::time_point _nextServerFrame = Clock::now();
};

void RunClientScenario(const ClientOptions& options) {
    const ScratchFolder folder;
    Village village{folder.path()};
    village.EnterTheWorld();
    village.Gather(options.creatures);
    village.OpenTheBag();
    village.Run(warmUpSeconds);
    village.Run(options.seconds, true);
    if (!options.shot.empty()) village.SaveShot(options.shot);

    Report()
        .Add("scenario", "client")
        .Add("creatures", village.crowd())
        .Add("creatures_in_view_min", village.fewestInView)
        .Add("frames", village.frameMs.size())
        .AddMilliseconds("update_ms_p50", Percentile(village.updateMs, 0.5))
        .AddMilliseconds("update_ms_p99", Percentile(village.updateMs, 0.99))
        .AddMilliseconds("frame_ms_p50", Percentile(village.frameMs, 0.5))
        .AddMilliseconds("frame_ms_p99", Percentile(village.frameMs, 0.99))
        .AddMilliseconds("start_ms", village.startMs)
        .Add("rss_mb", std::round(PeakResidentMegabytes()))
        .Print();
}

}  // namespace

void AddClientScenario(CLI::App& bench) {
    auto options = std::make_shared<ClientOptions>();
    CLI::App* client = bench.add_subcommand("client", "The client's frame in a crowded village, drawn in software");
    client->add_option("--creatures", options->creatures, "Players and monsters about the character (100)")
        ->check(CLI::NonNegativeNumber);
    client->add_option("--seconds", options->seconds, "Time measured, after a warm-up (10)")
        ->check(CLI::PositiveNumber);
    client->add_option("--shot", options->shot, "Saves the last frame drawn as a PNG");
    client->callback([options] { RunClientScenario(*options); });
}

}  // namespace qinglan::bench
