/*
 * Movement is checked on two sides at once: the server's creature and the copy that a joined
 * client sees. Input or a warp happens on one side, the stage runs, and positions are compared on
 * both. Creatures walked by the server must be followed smoothly by clients, whereas the player
 * moves on its own client first and the server follows its reports, refusing or correcting some.
 * Portals and mounts close the set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/creatures/CreatureWorld.h"
#include "core/movement/MountMovement.h"
#include "core/movement/Movement.h"
#include "core/movement/NetworkNavAgent2D.h"
#include "core/movement/NetworkNavAgentRubberbanding2D.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/nav/NavAgent.h"
#include "platform/view/Input.h"

namespace qinglan::creatures {
namespace {

// hero is the server's object and own is the client's copy of it, so tests must pick the side they
// mean. The client joins before own and keys are initialised, as both are taken from it.
class MovementTest : public testing::Test {
protected:
    Stage stage{CreatureContent(), "Field"};
    Hero& hero = stage.server.Make<Hero>("Hero", {0, 0});
    Peer& client = stage.Join(hero.object());
    Ref<Hero> own = client.See(hero);
    Input& keys = Input::Of(client);

    NavAgent& AgentOf(const Component& component) { return *component.object().Get<NavAgent>(); }

    void Walk(Key key, double seconds) {
        keys.PressKey(key);
        stage.Run(seconds);
        keys.ReleaseKey(key);
    }
};

TEST_F(MovementTest, AServerWalkedCreatureIsFollowedByItsClientsToTheEnd) {
    Monster& slime = stage.Spawn<Monster>("Slime", {2, 2});
    stage.Settle();
    const Ref<Monster> seen = client.See(slime);
    ASSERT_TRUE(seen);

    slime.movement->Navigate({8, 2}, 0);
    stage.Run(1);
    // Walked, not warped: it is on its way on both sides.
    EXPECT_GT(seen->position().x, 3);
    // At speed 2 the slime should be near x = 4 after a second. A warp would already show 8, and a
    // client that does not follow would show 2.
    EXPECT_LT(seen->position().x, 6);
    EXPECT_NEAR(seen->position().x, slime.position().x, 0.2);
    EXPECT_TRUE(seen->movement->IsMoving());

    // The whole way is 6 long and needs about 3 seconds, so 4 in total include the stop.
    stage.Run(3);
    EXPECT_LT(Distance(seen->position(), {8, 2}), 0.05f);
    EXPECT_FALSE(seen->movement->IsMoving());
    EXPECT_EQ(AgentOf(*seen).velocity(), Vec2{});
}

TEST_F(MovementTest, AWalkToAFixedPointCostsOneRecordAndItsEndAnother) {
    Monster& slime = stage.Spawn<Monster>("CountedSlime", {2, 2});
    RecordTally& tally = *slime.object().Get<RecordTally>();
    // The tally watches the movement component alone, so changes of health or state do not count.
    tally.watched = slime.object().Get<NetworkNavAgent2D>();
    stage.Settle();
    // Cleared after settling, so the records caused by spawning are left out.
    tally.records = 0;

    slime.movement->Navigate({8, 2}, 0);
    stage.Run(1);
    EXPECT_EQ(tally.records, 1);
    stage.Run(3);
    EXPECT_EQ(tally.records, 2);
    slime.movement->Navigate({8, -2}, 0);
    stage.Frames();
    EXPECT_EQ(tally.records, 3);
}

TEST_F(MovementTest, TheKeyboardSteersTheOwnPlayerAtItsSpeedAndTheServerFollows) {
    // Held outside Walk, so both keys are down for the whole second that Walk runs.
    keys.PressKey(Key::RightArrow);
    Walk(Key::UpArrow, 1);
    keys.ReleaseKey(Key::RightArrow);
    stage.Frames();
    // A diagonal walks at the agent's speed, not √2 times it.
    EXPECT_NEAR(Length(own->position()), 5, 0.2);
    EXPECT_NEAR(own->position().x, own->position().y, 0.01);
    // The server trails the client's reports and gets this extra second to catch up.
    stage.Run(1);
    EXPECT_LT(Distance(hero.position(), own->position()), 0.05f);
}

TEST_F(MovementTest, ACastingPlayerIsNotMovedByItsReportsAndIsPulledBackFromAfar) {
    hero.SetState("CASTING");
    // Lets the client learn of the casting state before it moves.
    stage.Settle();
    // The client reports where it stands; the server keeps its own place, and says so.
    AgentOf(*own).Warp({1.5f, 0});
    stage.Settle();
    EXPECT_EQ(hero.position(), Vec2(0, 0));
    // Within twice its speed, which casting slows to a fifth: the client keeps its place.
    EXPECT_EQ(own->position(), Vec2(1.5f, 0));

    // The allowance is 2 × 5 / 5 = 2, so 12 is far outside it and the server's place is forced on
    // the client.
    AgentOf(*own).Warp({12, 0});
    stage.Settle();
    EXPECT_LT(Distance(own->position(), {0, 0}), 0.05f);
}

TEST_F(MovementTest, ANonFiniteReportMovesNothing) {
    // The command is sent from the client's copy. Each call has one finite coordinate, so checking
    // a single axis would let one of them through.
    own->object().Get<NetworkNavAgentRubberbanding2D>()->CmdMoved(Vec2{NAN, 0});
    own->object().Get<NetworkNavAgentRubberbanding2D>()->CmdMoved(Vec2{4, INFINITY});
    stage.Settle();
    EXPECT_EQ(hero.position(), Vec2(0, 0));
    EXPECT_FALSE(AgentOf(hero).hasPath());
}

TEST_F(MovementTest, AResetStopsTheServersAgentAndSnapsTheOwnerBack) {
    Walk(Key::RightArrow, 0.6);
    // Makes sure that the server's agent is still under way, as otherwise the reset would have
    // nothing to stop.
    ASSERT_TRUE(AgentOf(hero).hasPath() || AgentOf(hero).pathPending());
    hero.movement->Reset();
    EXPECT_FALSE(AgentOf(hero).hasPath() || AgentOf(hero).pathPending());
    // Taken before settling, so the exact comparison below shows that no report still on its way
    // moves the hero afterwards.
    const Vec2 stopped = hero.position();
    stage.Settle();
    EXPECT_EQ(hero.position(), stopped);
    EXPECT_LT(Distance(own->position(), stopped), 0.05f);
}

TEST_F(MovementTest, APortalWarpsAPlayerOfHighEnoughLevelForEveryone) {
    // Exactly the portal's requiredLevel, so the limit itself is high enough.
    hero.level->current = 10;
    hero.movement->Warp({-30, 0});
    stage.Settle();
    EXPECT_LT(Distance(hero.position(), {-30, 20}), 0.05f);
    EXPECT_LT(Distance(own->position(), {-30, 20}), 0.05f);
}

TEST_F(MovementTest, ALowPlayerAtAPortalIsToldOnItsOwnClientAndStays) {
    hero.level->current = 9;
    // Three units from the portal's centre: near enough to see the hero within the visRange of 40,
    // but outside the trigger, which reaches 1 to each side.
    Hero& watcher = stage.server.Make<Hero>("Hero", {-27, 0});
    Peer& other = stage.Join(watcher.object());
    hero.movement->Warp({-30, 0});
    stage.Settle();
    stage.Settle();
    EXPECT_LT(Distance(hero.position(), {-30, 0}), 0.05f);
    EXPECT_EQ(own->chatLines, std::vector<std::string>{"传送需要等级大于10"});
    const Ref<Hero> seenByOther = other.See(hero);
    ASSERT_TRUE(seenByOther);
    EXPECT_TRUE(seenByOther->chatLines.empty());
    // The server's own copy gets no line either, so the message is delivered on the owner's client
    // and nowhere else.
    EXPECT_TRUE(hero.chatLines.empty());
}

TEST(MountMovementRules, NothingNavigatesAMount) {
    // Made without an object or a world, so these answers cannot depend on an agent or a floor.
    // The nearest destination is zero whatever is asked, and even a point far off any floor counts
    // as a valid spawn point.
    MountMovement movement;
    EXPECT_FALSE(movement.CanNavigate());
    EXPECT_EQ(movement.NearestValidDestination({3, 4}), Vec2{});
    EXPECT_TRUE(movement.IsMoving());
    EXPECT_TRUE(movement.IsValidSpawnPoint({1e9f, 0}));
}

}  // namespace
}  // namespace qinglan::creatures
