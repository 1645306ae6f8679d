// The shipped world over the real transport, when the network between a player and the server is bad.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/shared/Utils.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "economy/trading/PlayerTrading.h"
#include "net/NetMessages.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/nav/NavAgent.h"
#include "platform/replication/Protocol.h"
#include "platform/replication/transport/EnetTransport.h"
#include "platform/scene/content/ContentLoader.h"
#include "support/FreePort.h"
#include "support/LossyRelay.h"
#include "support/Places.h"
#include "support/Shipped.h"
#include "support/Stage.h"
#include "ui/UIPopup.h"

namespace qinglan {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// An open stretch of the meadow, outside the village where nobody strikes.
constexpr Vec2 field{42, 38};

class BadNetwork : public testing::Test {
protected:
    BadNetwork() {
        stage.server.network().transport = enet;
        stage.server.manager().port = serverPort;
        stage.server.manager().StartServer();
        stage.Frames(1);
    }

    // Steps the stage at the pace of the wall clock, which the transport's resends and time-outs follow.
    [[nodiscard]] bool RunLive(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        auto next = Clock::now();
        const auto end = next + limit;
        while (!done()) {
            if (Clock::now() > end) return false;
            const auto frameStart = Clock::now();
            stage.Frames(1);
            longestFrame = std::max(longestFrame, Clock::now() - frameStart);
            if (eachFrame) eachFrame();
            next += 20ms;
            std::this_thread::sleep_until(next);
        }
        return true;
    }
    void RunLive(std::chrono::milliseconds time) {
        (void)RunLive([] { return false; }, time);
    }

    // A player's client through `port` logs in and enters the world with a new character, or else fails the test.
    Peer& Enter(const std::string& account, uint16_t port, std::shared_ptr<Transport> transport = nullptr) {
        Database& database = *Database::singleton(stage.server);
        auto& onServer = static_cast<NetworkManagerMMO&>(stage.server.manager());
        database.Registration(account, onServer.auth->PasswordHash(account, "secret"), "", 0, "192.0.2.1");
        Peer& client = stage.AddPeer();
        client.network().transport = transport ? std::move(transport) : enet;
        auto& manager = static_cast<NetworkManagerMMO&>(client.manager());
        manager.port = port;
        manager.auth->loginAccount = account;
        manager.auth->loginPassword = "secret";
        LogIn(client);
        return client;
    }

    // The client logs in again as it did before, making its character on the first visit. Each step may wait long
    // on a busy machine, where the transport's first resends come late; it goes on as soon as the step is done.
    void LogIn(Peer& client) {
        Database& database = *Database::singleton(stage.server);
        auto& manager = static_cast<NetworkManagerMMO&>(client.manager());
        const std::string account = manager.auth->loginAccount;
        manager.StartClient();
        ASSERT_TRUE(RunLive([&] { return manager.state == NetworkState::Lobby; }, 30s)) << account;
        if (!database.CharacterExists(account)) {
            client.network().client.Send(CharacterCreateMsg{account, 0});
            ASSERT_TRUE(RunLive([&] { return database.CharacterExists(account); }, 30s)) << account;
        }
        client.network().client.Ready();
        client.network().client.Send(CharacterSelectMsg{0});
        ASSERT_TRUE(RunLive([&] { return client.network().client.localPlayer() != nullptr; }, 30s)) << account;
    }

    Player& OnServer(const std::string& name) { return *Player::onlinePlayers(stage.server).at(name); }

    std::function<void()> eachFrame;  // for what the test drives by hand, between the stage's frames
    Clock::duration longestFrame{};

    std::shared_ptr<EnetTransport> enet = std::make_shared<EnetTransport>("127.0.0.1");
    uint16_t serverPort = FreePort();
    Stage stage{ShippedContent(), "Main", Stage::Start::Nothing};
};

// What the client holds of each replicated component of the object, as the server would send it whole.
std::vector<std::string> Differences(const Object& onServer, Peer& client) {
    std::vector<std::string> differences;
    const NetworkIdentity* copy = client.network().client.Find(onServer.Get<NetworkIdentity>()->netId());
    if (!copy) return {onServer.name + " is not on the client"};
    for (Component* component : onServer.components()) {
        auto* original = dynamic_cast<Replicated*>(component);
        if (!original || (original->ownerOnly && !copy->isOwned())) continue;
        auto* copied = dynamic_cast<Replicated*>(copy->object().components().at(component->index()));
        Writer expected, seen;
        original->OnSerialize(expected, true);
        copied->OnSerialize(seen, true);
        if (!std::ranges::equal(expected.bytes(), seen.bytes())) {
            differences.push_back(onServer.name + "." + component->type().name);
        }
    }
    return differences;
}

TEST_F(BadNetwork, ThroughLossAndDelayAPlayerFightsAndTradesAndEndsSeeingWhatTheServerHas) {
    LossyRelay relay{serverPort, {.loss = 0.1, .delay = 200ms, .jitter = 50ms}};
    Peer& annClient = Enter("ann", relay.port());
    Peer& bobClient = Enter("bob", relay.port());
    Player& ann = OnServer("ann");
    Player& bob = OnServer("bob");
    // Moved as a teleport moves them, so that their clients hear of it. A walk that a client reported before the
    // warp may still be on its way, and leads the player back as far as it went: such a player is sent again, as one
    // would take the teleport again. They stand together only once both sides agree.
    const auto arrivesAt = [](Peer& client, Player& player, Vec2 place) {
        const Ref<Player> copy = client.See(player);
        if (Distance(player.position(), place) >= 0.5f && !player.object().Get<NavAgent>()->hasPath()) {
            player.movement->Warp(place);
        }
        return copy && Distance(player.position(), place) < 0.5f && Distance(copy->position(), place) < 0.5f &&
               !player.object().Get<NavAgent>()->hasPath();
    };
    const auto meet = [&] {
        return RunLive(
            [&] {
                return arrivesAt(annClient, ann, field) && arrivesAt(bobClient, bob, field + Vec2{1, 0});
            },
            30s);
    };
    ann.movement->Warp(field);
    bob.movement->Warp(field + Vec2{1, 0});
    ASSERT_TRUE(meet()) << fmt::format("ann at {}, bob at {}", ann.position(), bob.position());

    // Ann strikes a slime with the first skill that her class has learned.
    Monster& slime = stage.Spawn<Monster>("Slime", field + Vec2{2, 0});
    slime.moveProbability = 0;
    const auto& skills = ann.skills->skills;
    int index = 0;
    while (index < static_cast<int>(skills.size()) && skills[index].level == 0) ++index;
    ASSERT_LT(index, static_cast<int>(skills.size()));
    // The client must see the slime before it can name it.
    ASSERT_TRUE(RunLive([&] { return annClient.See(slime) != nullptr; }, 30s));
    annClient.See(ann)->CmdSetTarget(Ref<Object>{slime.object()});
    ASSERT_TRUE(RunLive([&] { return ann.target.get() == &slime; }, 30s));
    annClient.See(*static_cast<PlayerSkills*>(ann.skills.get()))->CmdUse(index, {1, 0}, ann.position());
    EXPECT_TRUE(RunLive([&] { return slime.health->current() < slime.health->max(); }, 30s));

    // The slime goes before it can strike back, so that the trade is between two players who are well.
    const uint32_t slimeId = slime.object().Get<NetworkIdentity>()->netId();
    slime.object().Destroy();
    const auto heal = [&] {
        for (Player* player : {&ann, &bob}) {
            player->health->SetCurrent(player->health->max());
            player->mana->SetCurrent(player->mana->max());
        }
    };
    heal();

    // Then she gives Bob gold through a trade, each step of it sent from the players' own clients. A trade is only
    // between players within reach, and the fight may have led either of them away: a creature that passes shoves a
    // standing player aside.
    ASSERT_TRUE(meet()) << fmt::format("ann at {}, bob at {}", ann.position(), bob.position());
    ann.SetGold(1000);
    annClient.See(ann)->CmdSetTarget(Ref<Object>{bob.object()});
    ASSERT_TRUE(RunLive([&] { return ann.target.get() == &bob; }, 30s));
    annClient.See(*ann.trading)->CmdSendRequest();
    ASSERT_TRUE(RunLive([&] { return !bob.trading->requestFrom.value().empty(); }, 30s)) << [&] {
        std::string all = fmt::format("ann {} at {} target {}, bob {} at {}, apart {}\n", ann.state(), ann.position(),
                                      ann.target ? ann.target->name() : "-", bob.state(), bob.position(),
                                      Utils::ClosestDistance(ann, bob));
        for (const auto& [level, line] : stage.server.logged.lines) all += line + "\n";
        for (const auto& [level, line] : annClient.logged.lines) all += "ann: " + line + "\n";
        return all;
    }();
    bobClient.See(*bob.trading)->CmdAcceptRequest();
    // The answer may be lost more than once, each resend waiting longer, on a machine that is busy besides.
    ASSERT_TRUE(RunLive([&] { return ann.state() == EntityState::trading; }, 60s));
    annClient.See(*ann.trading)->CmdOfferGold(500);
    ASSERT_TRUE(RunLive([&] { return ann.trading->offerGold.value() == 500; }, 30s));
    // Each step waits for the last to be seen on the server: the two players' commands travel apart, and either may be
    // held up by a loss. A packet lost twice waits longer each time before it is sent again, so a step may take
    // seconds.
    annClient.See(*ann.trading)->CmdLockOffer();
    bobClient.See(*bob.trading)->CmdLockOffer();
    ASSERT_TRUE(RunLive(
        [&] {
            return ann.trading->state.value() == TradingState::Locked &&
                   bob.trading->state.value() == TradingState::Locked;
        },
        30s));
    bobClient.See(*bob.trading)->CmdAcceptOffer();
    ASSERT_TRUE(RunLive([&] { return bob.trading->state.value() == TradingState::Accepted; }, 30s));
    annClient.See(*ann.trading)->CmdAcceptOffer();
    ASSERT_TRUE(RunLive([&] { return bob.gold() > 0; }, 30s));
    EXPECT_EQ(ann.gold(), 500);

    // Once the world is still, with nobody healing, every copy is what the server holds.
    heal();
    const auto differences = [&] {
        std::vector<std::string> all;
        for (Peer* client : {&annClient, &bobClient}) {
            const std::string name = client->network().client.localPlayer()->name;
            if (client->network().client.Find(slimeId)) all.push_back(name + " still sees the slime");
            for (const Object* seen : {&ann.object(), &bob.object()}) {
                for (const std::string& part : Differences(*seen, *client)) all.push_back(name + " sees " + part);
            }
        }
        return all;
    };
    // A lost reliable packet holds back those behind it until it is sent again, later each time it is lost again.
    const auto settling = Clock::now();
    (void)RunLive([&] { return differences().empty(); }, 20s);
    EXPECT_EQ(differences(), std::vector<std::string>{});
    RecordProperty(
        "settledMs",
        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - settling).count()));
    EXPECT_GT(relay.dropped, 0U);
    EXPECT_GT(relay.overtaken, 0U);
    RecordProperty("forwarded", std::to_string(relay.forwarded));
    RecordProperty("dropped", std::to_string(relay.dropped));
    RecordProperty("overtaken", std::to_string(relay.overtaken));
}

// The one end of a link that the test holds itself, and the reading of what arrives on it.
struct Link final : Endpoint::Listener {
    void OnConnected(PeerId peer, const std::string&) override { connected = peer; }
    void OnPacket(PeerId, std::span<const uint8_t>) override {}
    void OnDisconnected(PeerId, std::string_view) override { connected = 0; }

    std::unique_ptr<Endpoint> endpoint;
    PeerId connected = 0;
};

// A frame held up by a silent or flooding client would wait out the transport's time-outs, seconds long. The
// sanitizers make every frame several times slower, and a busy machine more so: their bound is wider.
#ifdef __SANITIZE_ADDRESS__
constexpr auto longestFloodedFrame = 600ms;
#else
constexpr auto longestFloodedFrame = 200ms;
#endif

TEST_F(BadNetwork, AFloodAndASilentClientDoNotHoldUpThePlayersFrames) {
    // One connects and never says a word; another sends a thousand pings in every frame.
    Link silent, flooder;
    silent.endpoint = enet->Connect("127.0.0.1", serverPort);
    flooder.endpoint = enet->Connect("127.0.0.1", serverPort);
    Writer ping;
    WriteFramed<PingMessage>(ping, [&] { ping.Put(PingMessage{}); });
    int64_t flooded = 0;
    eachFrame = [&] {
        silent.endpoint->Poll(silent);
        flooder.endpoint->Poll(flooder);
        if (!flooder.connected) return;
        for (int i = 0; i < 1000; ++i) flooder.endpoint->Send(flooder.connected, ping.bytes(), Channel::Unreliable);
        flooded += 1000;
        flooder.endpoint->Flush();
    };
    // And a third sprays the server's port with datagrams that are not the protocol at all.
    std::atomic<bool> spraying = true;
    std::thread sprayer([&] {
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        const sockaddr_in to{
            .sin_family = AF_INET, .sin_port = htons(serverPort), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        std::array<uint8_t, 512> junk{};
        for (int i = 0; i < 200'000 && spraying; ++i) {
            junk[i % junk.size()] = static_cast<uint8_t>(i);
            sendto(fd, junk.data(), junk.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
        close(fd);
    });
    RunLive(1s);

    longestFrame = {};
    Peer& dan = Enter("dan", serverPort);
    Player& onServer = OnServer("dan");
    RunLive(2s);
    spraying = false;
    sprayer.join();

    RecordProperty("flooded", std::to_string(flooded));
    RecordProperty("longestFrameMs",
                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(longestFrame).count()));
    EXPECT_TRUE(silent.connected);
    EXPECT_GT(flooded, 50'000);
    EXPECT_LT(longestFrame, longestFloodedFrame)
        << "the longest frame took " << std::chrono::duration_cast<std::chrono::milliseconds>(longestFrame).count()
        << " ms";
    EXPECT_EQ(Differences(onServer.object(), dan), std::vector<std::string>{});
}

TEST_F(BadNetwork, WhenTheServerVanishesTheClientShowsThePopupAndLogsInAgainOnceItIsBack) {
    LossyRelay relay{serverPort, {.loss = 0.1, .delay = 200ms, .jitter = 50ms}};
    // A client that gives up on a silent server in two seconds, so that the test need not wait the usual ten.
    auto impatient = std::make_shared<EnetTransport>("127.0.0.1");
    impatient->patience.silence = 2s;
    Peer& eve = Enter("eve", relay.port(), impatient);
    UIPopup& popup = *UIPopup::singleton(eve);
    EXPECT_FALSE(popup.panel->isActive());

    // Nothing of the server reaches the client any more, not even its goodbye.
    relay.Cut(true);
    stage.server.manager().StopServer();
    auto& manager = static_cast<NetworkManagerMMO&>(eve.manager());
    ASSERT_TRUE(RunLive([&] { return manager.state == NetworkState::Offline; }, 8s));
    EXPECT_TRUE(popup.panel->isActive());
    EXPECT_EQ(popup.messageText->text, "网络连接中断");

    stage.server.manager().StartServer();
    relay.Cut(false);
    LogIn(eve);
    EXPECT_EQ(eve.network().client.localPlayer()->name, "eve");
}

}  // namespace
}  // namespace qinglan
