// The shipped world over the real transport, when the network between a player and the server is bad.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "economy/trading/PlayerTrading.h"
#include "net/NetMessages.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/nav/NavAgent.h"
#include "platform/replication/transport/EnetTransport.h"
#include "platform/scene/content/ContentLoader.h"
#include "support/FreePort.h"
#include "support/LossyRelay.h"
#include "support/Places.h"
#include "support/Stage.h"
#include "ui/UIPopup.h"

namespace qinglan {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::shared_ptr<const Content> Shipped() {
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}});
    return content;
}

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
            stage.Frames(1);
            next += 20ms;
            std::this_thread::sleep_until(next);
        }
        return true;
    }
    void RunLive(std::chrono::milliseconds time) {
        (void)RunLive([] { return false; }, time);
    }

    // A player's client through `port` logs in and enters the world with a new character, or else fails the test.
    Peer& Enter(const std::string& account, uint16_t port) {
        Database& database = *Database::singleton(stage.server);
        if (!database.LoadAccount(account)) {
            auto& onServer = static_cast<NetworkManagerMMO&>(stage.server.manager());
            database.Registration(account, onServer.auth->PasswordHash(account, "secret"), "", 0, "192.0.2.1");
        }
        Peer& client = stage.AddPeer();
        client.network().transport = enet;
        auto& manager = static_cast<NetworkManagerMMO&>(client.manager());
        manager.port = port;
        manager.auth->loginAccount = account;
        manager.auth->loginPassword = "secret";
        manager.StartClient();
        EXPECT_TRUE(RunLive([&] { return manager.state == NetworkState::Lobby; }, 15s)) << account;
        if (!database.CharacterExists(account)) {
            client.network().client.Send(CharacterCreateMsg{account, 0});
            EXPECT_TRUE(RunLive([&] { return database.CharacterExists(account); }, 10s)) << account;
        }
        client.network().client.Ready();
        client.network().client.Send(CharacterSelectMsg{0});
        EXPECT_TRUE(RunLive([&] { return client.network().client.localPlayer() != nullptr; }, 15s)) << account;
        return client;
    }

    Player& OnServer(const std::string& name) { return *Player::onlinePlayers(stage.server).at(name); }

    std::shared_ptr<EnetTransport> enet = std::make_shared<EnetTransport>("127.0.0.1");
    uint16_t serverPort = FreePort();
    Stage stage{Shipped(), "Main", Stage::Start::Nothing};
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
    ASSERT_TRUE(ann.object().Get<NavAgent>()->Warp(field));
    ASSERT_TRUE(bob.object().Get<NavAgent>()->Warp(field + Vec2{1, 0}));

    // Ann strikes a slime with the first skill that her class has learned.
    Monster& slime = stage.Spawn<Monster>("Slime", field + Vec2{2, 0});
    slime.moveProbability = 0;
    const auto& skills = ann.skills->skills;
    int index = 0;
    while (index < static_cast<int>(skills.size()) && skills[index].level == 0) ++index;
    ASSERT_LT(index, static_cast<int>(skills.size()));
    RunLive(1s);
    annClient.See(ann)->CmdSetTarget(Ref<Object>{slime.object()});
    RunLive(1s);
    annClient.See(*static_cast<PlayerSkills*>(ann.skills.get()))->CmdUse(index, {1, 0}, ann.position());
    EXPECT_TRUE(RunLive([&] { return slime.health->current() < slime.health->max(); }, 10s));

    // Then gives Bob gold through a trade, each step of it sent from the players' own clients.
    ann.SetGold(1000);
    annClient.See(ann)->CmdSetTarget(Ref<Object>{bob.object()});
    RunLive(1s);
    annClient.See(*ann.trading)->CmdSendRequest();
    ASSERT_TRUE(RunLive([&] { return !bob.trading->requestFrom.value().empty(); }, 10s));
    bobClient.See(*bob.trading)->CmdAcceptRequest();
    ASSERT_TRUE(RunLive([&] { return ann.state() == EntityState::trading; }, 10s));
    annClient.See(*ann.trading)->CmdOfferGold(500);
    ASSERT_TRUE(RunLive([&] { return ann.trading->offerGold.value() == 500; }, 10s));
    annClient.See(*ann.trading)->CmdLockOffer();
    bobClient.See(*bob.trading)->CmdLockOffer();
    ASSERT_TRUE(RunLive([&] { return bob.trading->state.value() == TradingState::Locked; }, 10s));
    bobClient.See(*bob.trading)->CmdAcceptOffer();
    ASSERT_TRUE(RunLive([&] { return bob.trading->state.value() == TradingState::Accepted; }, 10s));
    annClient.See(*ann.trading)->CmdAcceptOffer();
    ASSERT_TRUE(RunLive([&] { return bob.gold() > 0; }, 10s));
    EXPECT_EQ(ann.gold(), 500);

    // Once the world is still, with the slime gone and nobody healing, every copy is what the server holds.
    const uint32_t slimeId = slime.object().Get<NetworkIdentity>()->netId();
    slime.object().Destroy();
    for (Player* player : {&ann, &bob}) player->health->SetCurrent(player->health->max());
    RunLive(2s);
    for (Peer* client : {&annClient, &bobClient}) {
        const std::string name = client->network().client.localPlayer()->name;
        EXPECT_FALSE(client->network().client.Find(slimeId)) << name;
        for (const Object* seen : {&ann.object(), &bob.object()}) {
            EXPECT_EQ(Differences(*seen, *client), std::vector<std::string>{}) << name;
        }
    }
    EXPECT_GT(relay.dropped, 0U);
    EXPECT_GT(relay.overtaken, 0U);
}

}  // namespace
}  // namespace qinglan
