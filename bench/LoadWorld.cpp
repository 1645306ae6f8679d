#include "LoadWorld.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <random>
#include <thread>

#include "Setup.h"
#include "app/CommandLine.h"
#include "core/entity/Player.h"
#include "core/movement/NetworkNavAgentRubberbanding2D.h"
#include "core/skills/PlayerSkills.h"
#include "items/PlayerLooting.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/replication/Protocol.h"
#include "platform/replication/RemoteCall.h"
#include "social/chat/PlayerChat.h"

namespace qinglan::bench {
namespace {

constexpr float visRange = 20;  // the main scene's
constexpr int monstersInSight = 30;  // with no players, a monster's neighbours
constexpr float smallestField = 64;  // room for what the main scene places near the origin
constexpr float startPointSpacing = 40;
constexpr int tilePixels = 64;
constexpr std::string_view monsterTemplate = "Slime";  // the one that waits to be attacked, as bots expect
constexpr std::string_view typedPassword = "bench_password";
constexpr int hashingThreads = 3;

nlohmann::json PointOf(int id, std::string_view type, float x, float y, float size) {
    return {{"id", id},   {"name", ""},  {"type", type},  {"x", x * tilePixels}, {"y", (size - y) * tilePixels},
            {"width", 0}, {"height", 0}, {"point", true}, {"rotation", 0},       {"visible", true}};
}

CallAddress AddressOf(const RemoteCall& call) {
    const CallMessage address = call.address();
    return {address.component, address.call};
}

ClassCalls CallsOf(Player& player) {
    Object& object = player.object();
    const auto& movement = *object.Get<NetworkNavAgentRubberbanding2D>();
    const auto& looting = *object.Get<PlayerLooting>();
    return {.templateHash = object.source()->hash(),
            .moved = AddressOf(movement.CmdMoved),
            .resetMovement = AddressOf(movement.TargetResetMovement),
            .warp = AddressOf(movement.RpcWarp),
            .setTarget = AddressOf(player.CmdSetTarget),
            .useSkill = AddressOf(object.Get<PlayerSkills>()->CmdUse),
            .takeGold = AddressOf(looting.CmdTakeGold),
            .takeItem = AddressOf(looting.CmdTakeItem),
            .chatLocal = AddressOf(player.chat->CmdMsgLocal)};
}

// The hash is deliberately slow to make, so the accounts' are made on a few threads.
std::vector<BotAccount> Accounts(const NetworkAuthenticatorMMO& auth, const std::vector<Player*>& players) {
    std::vector<BotAccount> accounts(players.size());
    std::vector<std::jthread> threads;
    for (int t = 0; t < hashingThreads; ++t) {
        threads.emplace_back([&, t] {
            for (size_t i = static_cast<size_t>(t); i < players.size(); i += hashingThreads) {
                accounts[i] = {players[i]->account, auth.PasswordHash(players[i]->account, std::string{typedPassword})};
            }
        });
    }
    return threads.clear(), accounts;
}

class CountingEndpoint : public Endpoint {
public:
    CountingEndpoint(std::unique_ptr<Endpoint> inner, std::shared_ptr<std::atomic<uint64_t>> sent)
        : _inner(std::move(inner)), _sent(std::move(sent)) {}

    void Poll(Listener& listener) override { _inner->Poll(listener); }
    void ReadAhead() override { _inner->ReadAhead(); }
    void Send(PeerId peer, std::span<const uint8_t> bytes, Channel channel) override {
        *_sent += bytes.size();
        _inner->Send(peer, bytes, channel);
    }
    void Flush() override { _inner->Flush(); }
    size_t Backlog(PeerId peer) const override { return _inner->Backlog(peer); }
    void Close(PeerId peer) override { _inner->Close(peer); }

private:
    std::unique_ptr<Endpoint> _inner;
    std::shared_ptr<std::atomic<uint64_t>> _sent;
};

}  // namespace

float FieldSize(int players, int monsters) {
    // Strewn evenly, a player sees those within his sight's circle: objects × its area / the field's.
    const double sight = std::numbers::pi * visRange * visRange;
    const double area =
        players > 0 ? sight * (players + monsters) / objectsInSight : sight * monsters / monstersInSight;
    return std::max(smallestField, static_cast<float>(std::ceil(std::sqrt(area))));
}

void WriteField(const std::filesystem::path& folder, float size, int monsters, uint32_t seed) {
    std::filesystem::create_directories(folder);
    std::ofstream scene(folder / "LoadMain.yaml");
    scene << "# The main scene on a field of the benchmark's size, saving often enough to be measured.\n"
          << "name: " << loadScene << "\nbase: Main\nwithout: [World]\n"
          << "NetworkManagerMMO: { saveInterval: 10 }\n"
          << "children:\n  Field: { base: LoadField }\n";

    std::minstd_rand draws(seed);
    std::uniform_real_distribution<float> anywhere(2, size - 2);
    nlohmann::json objects = nlohmann::json::array();
    int id = 1;
    for (float x = startPointSpacing / 2; x < size; x += startPointSpacing) {
        for (float y = startPointSpacing / 2; y < size; y += startPointSpacing)
            objects.push_back(PointOf(id++, "StartPoint", x, y, size));
    }
    for (int i = 0; i < monsters; ++i)
        objects.push_back(PointOf(id++, monsterTemplate, anywhere(draws), anywhere(draws), size));

    const auto tiles = static_cast<int>(size);
    const nlohmann::json map = {{"type", "map"},
                                {"version", "1.10"},
                                {"orientation", "orthogonal"},
                                {"renderorder", "right-down"},
                                {"infinite", false},
                                {"width", tiles},
                                {"height", tiles},
                                {"tilewidth", tilePixels},
                                {"tileheight", tilePixels},
                                {"nextobjectid", id},
                                {"tilesets", nlohmann::json::array()},
                                {"layers",
                                 {{{"type", "objectgroup"},
                                   {"name", "Places"},
                                   {"id", 1},
                                   {"visible", true},
                                   {"opacity", 1},
                                   {"x", 0},
                                   {"y", 0},
                                   {"objects", objects}}}}};
    std::ofstream(folder / "LoadField.tmj") << map.dump();
}

Seeded SeedPlayers(std::shared_ptr<const Content> content, const std::filesystem::path& dataFolder, int count,
                   float fieldSize, uint32_t seed) {
    World world{{.content = std::move(content), .application = {ProgramVersion(), dataFolder}, .log = QuietLog()}};
    world.AddScene(loadScene);
    Database& database = *Database::singleton(world);
    database.Connect();
    NetworkManagerMMO& manager = *NetworkManagerMMO::singleton(world);

    Seeded seeded;
    std::vector<Player*> players =
        MakeCharacters(world, std::max(count, static_cast<int>(manager.playerClasses.size())), "bot");
    for (size_t i = 0; i < manager.playerClasses.size(); ++i) seeded.classes.push_back(CallsOf(*players[i]));
    for (size_t i = static_cast<size_t>(count); i < players.size(); ++i) players[i]->object().Destroy();
    players.resize(static_cast<size_t>(count));

    std::minstd_rand draws(seed);
    std::uniform_real_distribution<float> anywhere(2, fieldSize - 2);
    for (Player* player : players) player->object().SetPosition({anywhere(draws), anywhere(draws)});
    seeded.accounts = Accounts(*manager.auth, players);
    for (const BotAccount& account : seeded.accounts) {
        database.Registration(account.account, account.passwordHash, account.account + "@qinglan.test", 0, "127.0.0.1");
    }
    database.CharacterSaveMany(players, false);
    return seeded;
}

std::unique_ptr<Endpoint> CountingTransport::Listen(uint16_t port) {
    return std::make_unique<CountingEndpoint>(_inner->Listen(port), _sent);
}

std::unique_ptr<Endpoint> CountingTransport::Connect(const std::string& address, uint16_t port) {
    return std::make_unique<CountingEndpoint>(_inner->Connect(address, port), _sent);
}

uint16_t FreePort() {
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof address;
    if (probe < 0 || bind(probe, reinterpret_cast<sockaddr*>(&address), size) != 0) {
        throw std::runtime_error("no free port on the loopback");
    }
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
}

}  // namespace qinglan::bench
