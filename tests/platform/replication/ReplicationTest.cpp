/*
 * Checks what a server's objects look like at its clients: the bytes of an update, when changes
 * leave, who may see what, and what happens to calls and messages that break the rules. Tests
 * change the server's object, let frames pass, then look up the client's copy with See and
 * compare. The fixture's two players stand within sight of each other and out of sight of the
 * scene's Teddy. Expected errors are taken from a peer's log with Take, which gives the number of
 * matching lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "platform/replication/Protocol.h"
#include "platform/replication/Toys.h"

namespace qinglan::toys {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Writes the component as the network would and gives two hex digits a byte, so multi-byte numbers
// read lowest byte first: 258 is 02010000.
std::string HexOf(Replicated& component, bool initial) {
    Writer writer;
    component.OnSerialize(writer, initial);
    return fmt::format("{:02x}", fmt::join(writer.bytes(), ""));
}

Box& BoxOf(const Component& doll) {
    return *doll.object().Get<Box>();
}

// Members are built in the order they are declared, which the ids depend on: Teddy comes with the
// scene as 1, Ann is 2 and Bob 3. Ann's client has joined before Bob exists.
class Replication : public testing::Test {
protected:
    Stage stage{ToyContent(), "Nursery"};
    Doll& ann = stage.server.Make<Doll>("Doll");
    Peer& annsClient = stage.Join(ann.object());
    Doll& bob = stage.server.Make<Doll>("Doll", {3, 0});
    Peer& bobsClient = stage.Join(bob.object());
};

TEST_F(Replication, AFullUpdateHasEveryFieldAndADeltaAMaskForEachClass) {
    ann.marbles = 5;
    // Marbles is the third field, so its bit is 4. The mask takes eight bytes and comes before the
    // fields of Figure and again before those of Doll, which has none to send here.
    EXPECT_EQ(HexOf(ann, false),
              "0400000000000000"
              "0500000000000000"
              "0400000000000000");
    stage.Settle();

    // Assigning the value a field already has marks nothing as changed.
    ann.marbles = 5;
    EXPECT_EQ(ann.changeMask(), 0U);
    ann.partner = bob;
    ann.rank = 258;
    // Partner has bit 2 and rank bit 8, giving the mask 0a. The link is written as Bob's object id
    // 3 in four bytes, then 2 for the component within that object.
    EXPECT_EQ(HexOf(ann, false),
              "0a00000000000000"
              "03000000"
              "02"
              "0a00000000000000"
              "02010000");
    // A full update has no masks: mood as a length of 2 and "ok", then partner, marbles and rank,
    // whether changed or not.
    EXPECT_EQ(HexOf(ann, true),
              "020000006f6b"
              "0300000002"
              "0500000000000000"
              "02010000");
}

TEST_F(Replication, AFieldMayShareABitWithItsBaseClass) {
    struct Twin : Figure {
        // Bit 4 is also that of marbles, so setting the flag sends both: marbles with its
        // unchanged 0, then the flag after the second mask.
        Synced<bool> flag{this, false, ChangeBit{4}};
    } twin;
    twin.flag = true;
    EXPECT_EQ(HexOf(twin, false),
              "0400000000000000"
              "0000000000000000"
              "0400000000000000"
              "01");
}

TEST_F(Replication, ChangesLeaveAtMostOnceAnIntervalAndRunCallbacks) {
    std::vector<std::pair<int, int>> changes;
    bobsClient.See(ann)->rank.onChanged.AddListener(
        [&](int before, int after) { changes.emplace_back(before, after); });
    for (int rank = 1; rank <= 11; ++rank) {
        ann.rank = rank;
        stage.Frames();
    }
    // The first change leaves at once, the next ones five frames apart. Ranks 2 to 5 are never
    // sent, so the callback's old value is the last one this client had, not the server's previous
    // one.
    EXPECT_THAT(changes, ElementsAre(Pair(0, 1), Pair(1, 6), Pair(6, 11)));
}

// One component waiting out a long interval must not hold back another of the same object.
TEST_F(Replication, EachComponentOfAnObjectKeepsItsOwnInterval) {
    Box& box = BoxOf(ann);
    box.syncInterval = 1;
    box.beads.Add(1);
    stage.Frames();
    // The first bead has just left, so this one has to wait out the box's second while rank goes
    // on at its own pace.
    box.beads.Add(2);

    std::vector<int> ranks;
    bobsClient.See(ann)->rank.onChanged.AddListener([&](int /*before*/, int after) { ranks.push_back(after); });
    for (int rank = 1; rank <= 11; ++rank) {
        ann.rank = rank;
        stage.Frames();
    }
    EXPECT_THAT(ranks, ElementsAre(1, 6, 11));
    EXPECT_THAT(BoxOf(*bobsClient.See(ann)).beads.entries(), ElementsAre(1));
    stage.Run(1);
    EXPECT_THAT(BoxOf(*bobsClient.See(ann)).beads.entries(), ElementsAre(1, 2));
}

// A frame held up far longer than those before it (as the periodic save holds one) leaves every object's changes due
// at once. They leave over the three frames after it, each object's in the frame its id gives it, and stay that far
// apart after; none leaves sooner than an interval after its last. A server slow in every frame has nothing to spread.
TEST(Hitches, TheChangesDueAfterAHeldUpFrameLeaveOverTheNextThreeAndStayApart) {
    Stage stage{ToyContent(), "Nursery"};
    constexpr int count = 6;
    std::vector<Ref<Doll>> dolls;
    std::vector<Peer*> clients;
    std::array<std::vector<int>, count> heardIn;  // the frames in which each player's own client heard of a change
    int frame = 0;
    for (int i = 0; i < count; ++i) {
        Doll& doll = stage.server.Make<Doll>("Doll", {static_cast<float>(i), 0});
        clients.push_back(&stage.Join(doll.object()));
        // The frame counter is captured by reference and read when the callback runs; the index is
        // copied because the loop changes it.
        clients.back()->See(doll)->rank.onChanged.AddListener([&, i](int, int) { heardIn[i].push_back(frame); });
        dolls.emplace_back(doll);
    }
    // Clients run right after the server within the same step, so a change is counted in the frame
    // in which it left. Each rank changes in each step, so there is something to send whenever an
    // interval has passed.
    const auto step = [&](double seconds) {
        ++frame;
        for (const Ref<Doll>& doll : dolls) doll->rank += 1;
        stage.server.Step(seconds);
        for (Peer* client : clients) client->Frames();
    };
    const auto heardAt = [&](int at) {
        return std::ranges::count_if(heardIn, [&](const auto& frames) { return std::ranges::count(frames, at) > 0; });
    };

    for (int i = 0; i < 20; ++i) step(TestWorld::frameSeconds);
    // The long step is itself the first of the three frames: with hitch at 21, changes may arrive
    // in 21, 22 or 23.
    const int hitch = frame + 1;
    step(0.4);
    for (int i = 0; i < 30; ++i) step(TestWorld::frameSeconds);

    std::map<uint32_t, int> frameOfIdGroup;
    for (int i = 0; i < count; ++i) {
        const auto& frames = heardIn[i];
        const auto after = std::ranges::lower_bound(frames, hitch);
        ASSERT_NE(after, frames.end());
        EXPECT_LT(*after, hitch + 3) << "doll " << i;
        const uint32_t group = dolls[i]->identity().netId() % 3;
        // The first doll of a group stores its frame and later dolls of that group are compared
        // with it, as try_emplace leaves an existing entry alone.
        EXPECT_EQ(frameOfIdGroup.try_emplace(group, *after).first->second, *after) << "doll " << i;
        for (size_t k = 1; k < frames.size(); ++k) {
            EXPECT_GE(frames[k] - frames[k - 1], 5) << "doll " << i << " heard twice within an interval";
        }
    }
    EXPECT_EQ(frameOfIdGroup.size(), 3U);
    // Six dolls within three frames at two a frame at most means exactly two in each. The check
    // runs on to the last frame, so the groups may not drift together again.
    for (int at = hitch; at <= frame; ++at) EXPECT_LE(heardAt(at), 2) << "frame " << at;

    // The first slow frame is skipped, because after quick frames it still counts as a hitch and
    // is spread out. From the second on, all six dolls are heard in each frame.
    const int slowFrom = frame + 2;
    for (int i = 0; i < 5; ++i) step(0.4);
    for (int at = slowFrom; at <= frame; ++at) EXPECT_EQ(heardAt(at), count) << "frame " << at;
}

TEST_F(Replication, ALateJoinerEndsWithWhatEveryoneHas) {
    Box& box = BoxOf(ann);
    box.syncInterval = 1;
    box.beads.Assign({1, 2, 3});
    box.labels.Set("old", 1);
    stage.Frames();

    // These are still waiting for their interval when the third client gets its full update.
    box.beads.RemoveAt(0);
    box.beads.Add(4);
    box.beads.Add(5);
    box.labels.Remove("old");
    box.labels.Set("new", 2);
    Peer& late = stage.Join(stage.server.Make("Doll"));
    // The late client already has 2, 3, 4, 5 from its full update, so of the changes still waiting
    // it may apply just this one. Replaying the removal as well would cost it the 2.
    box.beads.Set(1, 30);

    std::vector<std::array<int, 3>> changes;
    BoxOf(*late.See(ann)).beads.onChanged.AddListener([&](int i, int from, int to) {
        changes.push_back({i, from, to});
    });
    stage.Run(1.1);
    for (Peer* client : {&annsClient, &bobsClient, &late}) {
        EXPECT_THAT(BoxOf(*client->See(ann)).beads.entries(), ElementsAre(2, 30, 4, 5));
        EXPECT_THAT(std::map(BoxOf(*client->See(ann)).labels.begin(), BoxOf(*client->See(ann)).labels.end()),
                    ElementsAre(Pair("new", 2)));
    }
    // The listener was added after the full update, so a waiting change applied twice would show
    // up here as an extra entry.
    EXPECT_THAT(changes, ElementsAre(std::array{1, 3, 30}));
    // Four beads remain, so index 4 is one past the end.
    EXPECT_THROW(box.beads.Set(4, 0), std::out_of_range);

    box.beads.Clear();
    stage.Run(1.1);
    EXPECT_TRUE(BoxOf(*late.See(ann)).beads.empty());
}

TEST_F(Replication, OwnerOnlyStateReachesNobodyElse) {
    ann.object().Get<Diary>()->secret = "hush";
    stage.Settle();
    // Joining after the secret was set tests the full update, where Bob's client tests the delta.
    Peer& late = stage.Join(stage.server.Make("Doll"));
    EXPECT_EQ(annsClient.See(*ann.object().Get<Diary>())->secret, "hush");
    EXPECT_EQ(bobsClient.See(*ann.object().Get<Diary>())->secret, "");
    EXPECT_EQ(late.See(*ann.object().Get<Diary>())->secret, "");
}

TEST_F(Replication, ObjectsComeAndGoWithDistanceAndHiding) {
    const Doll& teddy = *stage.server.network().server.Find(1)->object().Get<Doll>();
    // An owner sees its own objects at any distance, even this one 500 away.
    const Doll& pet = stage.Spawn<Doll>("Doll", {-500, 0}, ann.identity().owner().get());
    stage.Settle();
    EXPECT_FALSE(annsClient.See(teddy));
    EXPECT_THAT(teddy.identity().observers(), IsEmpty());
    EXPECT_TRUE(annsClient.See(pet)->isOwned());

    // Ann now stands 9.5 from Teddy, just inside the range of 10, and 87.5 from Bob, so one comes
    // into view as the other leaves it. The 0.6 seconds give the server time to look around again.
    ann.object().SetPosition({90.5f, 0});
    stage.Run(0.6);
    EXPECT_EQ(annsClient.See(teddy)->rank, 7);
    EXPECT_EQ(annsClient.See(teddy)->name(), "Teddy");
    EXPECT_FALSE(annsClient.See(bob));
    EXPECT_FALSE(bobsClient.See(ann));

    teddy.identity().SetForceHidden(true);
    // Hiding does not apply to the owner, so Ann's own client keeps her.
    ann.identity().SetForceHidden(true);
    stage.Frames();
    EXPECT_FALSE(annsClient.See(teddy));
    EXPECT_TRUE(annsClient.See(ann));
    teddy.identity().SetForceHidden(false);
    stage.Frames();
    EXPECT_TRUE(annsClient.See(teddy));
}

// A cell lists its objects with where they stood: one that leaves from the middle of the list, and one that then
// moves without leaving its cell, must both leave the list true, or a look around misses what came within range.
TEST_F(Replication, WhatMovesWithinItsCellIsSeenOnceWithinRangeAndNoLongerOnceOutside) {
    // Both coordinates at 9.5 put it about 13.4 m from Ann at the origin.
    const Vec2 farCorner{9.5f, 9.5f};  // the same cell as Ann's, beyond her sight of 10 m
    Doll& first = stage.Spawn<Doll>("Doll", {1, 1});
    const Doll& second = stage.Spawn<Doll>("Doll", {2, 1});
    Doll& wanderer = stage.Spawn<Doll>("Doll", farCorner);
    stage.Run(0.6);
    ASSERT_TRUE(annsClient.See(second));
    ASSERT_FALSE(annsClient.See(wanderer));

    // Created before the other two, so its removal leaves a gap ahead of them in the cell's list.
    first.object().Destroy();
    stage.Frames();  // gone from the cell before the wanderer moves
    wanderer.object().SetPosition({2, 2});
    stage.Run(0.6);
    EXPECT_TRUE(annsClient.See(wanderer));
    EXPECT_TRUE(annsClient.See(second));

    wanderer.object().SetPosition(farCorner);
    stage.Run(0.6);
    EXPECT_FALSE(annsClient.See(wanderer));
    EXPECT_TRUE(annsClient.See(second));
}

TEST_F(Replication, ALinkResolvesWhenItsObjectArrivesAndEmptiesWhenItLeaves) {
    auto& far = stage.Spawn<Doll>("Doll", {50, 0});
    ann.partner = far;
    stage.Settle();
    // This copy is taken while the link is empty and never assigned again, yet it must fill and
    // empty by itself as the object comes and goes.
    const Ref<Figure> seen = annsClient.See(ann)->partner;
    EXPECT_FALSE(seen);

    // The second round shows that a link which has emptied can still resolve again.
    for (int visit = 0; visit < 2; ++visit) {
        far.object().SetPosition({5, 0});
        stage.Run(0.6);
        EXPECT_TRUE(seen);
        EXPECT_EQ(seen, annsClient.See(far));
        far.object().SetPosition({50, 0});
        stage.Run(0.6);
        EXPECT_FALSE(seen);
    }
    far.object().Destroy();
    stage.Frames();
    EXPECT_FALSE(ann.partner);
}

TEST_F(Replication, CallsReachTheServerTheObserversAndTheOwner) {
    annsClient.See(ann)->CmdSay(2, "你好");
    stage.Settle();
    EXPECT_EQ(bobsClient.See(ann)->rank, 2);
    EXPECT_THAT(bobsClient.See(ann)->heard, ElementsAre("你好"));
    // The owner is an observer too, so it hears the RPC first and then the call meant for it
    // alone.
    EXPECT_THAT(annsClient.See(ann)->heard, ElementsAre("你好", "you said 你好"));
    // Neither kind of call runs on the server's own copy.
    EXPECT_THAT(ann.heard, IsEmpty());
    EXPECT_THAT(ann.remoteCalls()[0]->argumentTypes(), ElementsAre(&typeid(int), &typeid(std::string)));
}

TEST_F(Replication, ForgedAndWrongSidedCallsDoNothing) {
    // Writes the call's bytes straight to Bob's connection, past the checks a client makes before
    // sending, so that the server has to refuse them itself.
    const auto forge = [&](const RemoteCall& call, const auto&... arguments) {
        Writer forged;
        WriteFramed<CallMessage>(forged, [&] { forged.Put(call.address(), arguments...); });
        bobsClient.network().client.connection()->SendFramed(forged.bytes());
    };
    forge(ann.CmdSay, 9, std::string{"mine"});
    forge(bob.RpcHear, std::string{"all hail"});
    bobsClient.See(bob)->Promote();
    bobsClient.See(bob)->RpcHear("from a client");
    bobsClient.See(bob)->CmdSay(3, std::string(70'000, 'x'));  // more than a server takes
    stage.Settle();

    EXPECT_EQ(ann.rank, 0);
    EXPECT_EQ(bobsClient.See(bob)->rank, 0);
    EXPECT_THAT(bob.heard, IsEmpty());
    // Ann's command came over Bob's connection, which does not own her.
    EXPECT_EQ(stage.server.logged.Take("CmdSay refused"), 1);
    EXPECT_EQ(stage.server.logged.Take("RPC RpcHear called on server."), 1);
    EXPECT_EQ(bobsClient.logged.Take("Doll::Promote()' called when server was not active"), 1);
    EXPECT_EQ(bobsClient.logged.Take("RPC RpcHear called on client."), 1);
    // This call is stopped at the client and never sent. The text matched is just the start of a
    // size a little over 70,000.
    EXPECT_EQ(bobsClient.logged.Take("Command CmdSay is 70"), 1);
    EXPECT_EQ(bob.rank, 0);
    // Refused calls are logged and dropped without closing the link, unlike the malformed messages
    // of the next test.
    EXPECT_TRUE(bobsClient.network().client.isConnected());
}

TEST_F(Replication, ABadMessageClosesOnlyItsSendersConnection) {
    using Spoil = std::function<void(Writer&, const Doll&)>;
    // The arguments are not checked against the command's own types, so a case can leave one out,
    // add one or send a count with nothing behind it.
    const auto call = [](auto command, auto... arguments) -> Spoil {
        return [=](Writer& w, const Doll& doll) {
            WriteFramed<CallMessage>(w, [&] { w.Put((doll.*command).address(), arguments...); });
        };
    };
    // Each packet is paired with a part of the line the server must log. The case with rank -1 is
    // well formed and fails in Doll::Say; its line break must appear in the log as a backslash and
    // an n.
    const std::pair<Spoil, const char*> cases[] = {
        {call(&Doll::CmdSay, 1), "CmdSay: the message is cut short"},
        {call(&Doll::CmdSay, 1, std::string{"a"}, true), "1 bytes too long"},
        {call(&Doll::CmdSay, 1, std::string{"\xC0\xAF"}), "not UTF-8"},
        {call(&Doll::CmdCount, 2'000'000'000), "a count of 2000000000 with 0 bytes left"},
        {call(&Doll::CmdSay, -1, std::string{"a\nb"}), R"(no such rank for a\nb)"},
        {[](Writer& w, const Doll&) { w.Put(uint16_t{1}, uint32_t{0}); }, "unknown message 1"},
        {[](Writer& w, const Doll&) { w.Put(std::string(70'000, 'x')); }, "a packet larger than the largest allowed"},
        {[](Writer& w, const Doll&) { w.Put(MessageId<CallMessage>(), uint32_t{UINT32_MAX}); }, "cut short"},
        {[](Writer& w, const Doll& doll) {
             WriteFramed<CallMessage>(w, [&] { w.Put(CallMessage{doll.netId(), 2, 99}); });
         },
         "has no remote call 99"},
    };
    for (const auto& [spoil, line] : cases) {
        // A closed connection takes its player along, so each case needs a new doll and client.
        const Ref<Doll> doll = stage.server.Make<Doll>("Doll");
        Peer& client = stage.Join(doll->object());
        Writer packet;
        spoil(packet, *doll);
        client.network().client.connection()->SendFramed(packet.bytes());
        // A valid call right behind the bad packet must not be carried out.
        client.See(doll)->CmdSay(1, "too late");
        stage.Settle();

        EXPECT_EQ(stage.server.logged.Take(line), 1) << line;
        EXPECT_FALSE(doll) << line;
        EXPECT_FALSE(client.network().client.active()) << line;
        EXPECT_THAT(client.FindAll<Doll>(), IsEmpty()) << line;
    }
    EXPECT_TRUE(annsClient.network().client.isConnected());
}

TEST_F(Replication, APeerThatStopsReadingIsDropped) {
    // Held as a Ref, which turns false when the drop destroys the doll; the loop ends on that.
    const Ref<Doll> doll = ann;
    for (int frame = 0; frame < 200 && doll; ++frame) {
        doll->TargetHear(std::string(50'000, 'x'));
        // Frames run on the server alone, so nothing takes the 50,000 bytes it queues each time.
        stage.server.Frames();
    }
    EXPECT_FALSE(doll);
    EXPECT_EQ(stage.server.logged.Take("it has stopped reading"), 1);
}

TEST_F(Replication, AClientRunsOnTheServersTime) {
    stage.Run(5);
    Peer& late = stage.Connect();
    // The client's own clock has barely started, while now() is already past five seconds and
    // within a frame of the server's.
    EXPECT_LT(late.time().elapsed, 1);
    EXPECT_NEAR(late.now(), stage.server.now(), TestWorld::frameSeconds);
    EXPECT_NEAR(late.network().client.roundTripTime(), TestWorld::frameSeconds, 1e-6);
}

TEST_F(Replication, AServerCanStopAndStartAgain) {
    stage.server.manager().StopServer();
    stage.Settle();
    EXPECT_FALSE(annsClient.network().client.active());
    EXPECT_THAT(stage.server.FindAll<Doll>(), IsEmpty());

    stage.server.manager().StartServer();
    // Placed where Teddy stands, so the two dolls counted are this one and Teddy, who must be back
    // after the restart.
    Peer& client = stage.Join(stage.server.Make("Doll", {100, 0}));
    EXPECT_EQ(client.FindAll<Doll>().size(), 2U);
}

}  // namespace
}  // namespace qinglan::toys
