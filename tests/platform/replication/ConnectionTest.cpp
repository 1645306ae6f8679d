/*
 * Runs whole connections from handshake to teardown: a probe that never authenticates, a player
 * that stays after its link closes, a host that is server and client at once, and a pair of peers
 * over ENet. The first three use a Stage, where Settle has to run between an action and the check
 * of its effects. The last builds its peers by hand and alternates their frames until a condition
 * holds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/replication/Protocol.h"
#include "platform/replication/Toys.h"
#include "platform/replication/transport/EnetTransport.h"
#include "support/FreePort.h"

namespace qinglan::toys {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Connections, AProbeSkipsTheHandshakeAndMaySendOnlyOpenMessages) {
    Stage stage{ToyContent(), "GuardedNursery"};
    EXPECT_TRUE(stage.Connect().atServer->isAuthenticated);

    Peer& probe = stage.AddPeer();
    probe.manager().StartProbe();
    stage.Settle();
    // Doorman hears knocks from anyone but answers just "please", so this word is read and
    // ignored, and the link stays open.
    probe.network().client.Send(KnockMsg{"anyone there?"});
    stage.Settle();
    EXPECT_TRUE(probe.network().client.isConnected());
    EXPECT_FALSE(probe.manager().isNetworkActive());

    probe.network().client.Ready();
    stage.Settle();
    EXPECT_FALSE(probe.network().client.active());
    EXPECT_EQ(stage.server.logged.Take("ReadyMessage: the connection is not authenticated"), 1);
}

TEST(Connections, APlayerCanOutliveItsConnection) {
    Stage stage{ToyContent(), "PatientNursery"};
    const Ref<Doll> leaver = stage.server.Make<Doll>("Doll");
    stage.Remove(stage.Join(leaver->object()));
    // The pet belongs to the connection that has already closed, so destroying that connection's
    // player below must take the pet too.
    const Ref<Doll> pet = stage.Spawn<Doll>("Doll", {}, leaver->identity().owner().get());
    Peer& watcher = stage.Join(stage.server.Make("Doll"));

    // The call to the owner has no open link to travel on and is lost, while the call to the
    // observers still reaches the watcher.
    leaver->TargetHear("gone?");
    leaver->RpcHear("still here");
    stage.Settle();
    EXPECT_FALSE(leaver->identity().owner()->isOpen());
    EXPECT_THAT(watcher.See(leaver)->heard, ElementsAre("still here"));

    stage.server.network().server.DestroyPlayerForConnection(*leaver->identity().owner());
    stage.Settle();
    EXPECT_FALSE(leaver || pet);
    EXPECT_EQ(watcher.FindAll<Doll>().size(), 1U);
    EXPECT_EQ(stage.server.network().server.connections().size(), 1U);
}

TEST(Connections, AHostSharesItsObjectsAndQueuesItsOwnCalls) {
    Stage stage{ToyContent(), "Nursery", Stage::Start::Host};
    auto& own = stage.server.Make<Doll>("Doll");
    stage.server.network().server.AddPlayerForConnection(*stage.server.atServer, own.object());
    Peer& guest = stage.Join(stage.server.Make("Doll"));
    EXPECT_TRUE(own.isServer() && own.isLocalPlayer());
    // Object 1 is Teddy, 100 away with a sight range of 10, so the host's client side does not
    // have it.
    EXPECT_FALSE(stage.server.network().server.Find(1)->isClient());

    own.CmdSay(3, "hi");
    // Caller and server are the same object here, yet the command waits in a queue: rank stays 0
    // until the frames run.
    EXPECT_EQ(own.rank, 0);
    stage.Settle();
    EXPECT_THAT(own.heard, ElementsAre("hi", "you said hi"));
    EXPECT_EQ(guest.See(own)->rank, 3);

    stage.server.manager().StopHost();
    stage.Settle();
    EXPECT_THAT(stage.server.FindAll<Doll>(), IsEmpty());
    EXPECT_FALSE(guest.network().client.active());
}

TEST(Connections, AnExchangeCrossesRealSockets) {
    const auto content = ToyContent();
    const auto transport = std::make_shared<EnetTransport>("127.0.0.1");
    Peer server{content, "GuardedNursery", transport};
    Peer client{content, "GuardedNursery", transport};
    server.network().portOverride = client.network().portOverride = FreePort();
    const auto runUntil = [&](const std::function<bool()>& done) {
        // The limit of 5000 rounds makes an exchange that hangs fail after some seconds instead of
        // blocking the run.
        for (int frame = 0; frame < 5000 && !done(); ++frame) {
            server.Frames();
            client.Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
        return done();
    };

    server.manager().StartServer();
    client.manager().StartClient();
    ASSERT_TRUE(runUntil([&] { return client.network().client.connection()->isAuthenticated; }));

    const Ref<Doll> doll = server.Make<Doll>("Doll");
    server.network().server.AddPlayerForConnection(*server.network().server.connections().at(0), doll->object());
    ASSERT_TRUE(runUntil([&] { return static_cast<bool>(client.See(doll)); }));

    const std::string speech(20'000, 'a');
    client.See(doll)->CmdSay(4, speech);
    ASSERT_TRUE(runUntil([&] { return client.See(doll)->rank == 4; }));
    // This is read as soon as rank is 4, so the RPC must arrive no later than the field change
    // made just before it.
    EXPECT_EQ(client.See(doll)->heard.at(0), speech);

    client.manager().StopClient();
    EXPECT_TRUE(runUntil([&] { return !doll; }));
}

}  // namespace
}  // namespace qinglan::toys
