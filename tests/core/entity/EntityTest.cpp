/*
 * Tests the rules that creatures share: gold, reviving, when a state is evaluated, facing, speed,
 * who may attack whom, zones and bubble padding. Slimes are the usual subjects, since the test
 * dictates their next state and counts how often it is asked for. Without a player in sight a
 * slime's state stands still unless it is hidden, and several cases lean on that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/EntityWorld.h"

namespace qinglan::entitytest {
namespace {

// Gives the bytes that the component would send as hex, two digits each in the order written;
// initial chooses between the full state and the changes alone.
std::string HexOf(Replicated& component, bool initial) {
    Writer writer;
    component.OnSerialize(writer, initial);
    return fmt::format("{:02x}", fmt::join(writer.bytes(), ""));
}

class Creatures : public testing::Test {
protected:
    Stage stage{CreatureContent(), "Yard"};

    Slime& SpawnSlime(Vec2 position) {
        Slime& slime = stage.Spawn<Slime>("Slime", position);
        slime.health->SetCurrent(50);
        return slime;
    }
};

TEST_F(Creatures, GoldNeverFallsBelowZeroAndTravelsAloneInADelta) {
    Player& hero = stage.Spawn<Player>("Hero");
    stage.Frames();
    // -5 is raised to 0, which equals the old value, so nothing is marked as changed.
    hero.SetGold(-5);
    EXPECT_EQ(hero.gold(), 0);
    EXPECT_EQ(hero.changeMask(), 0U);

    // The two bytes differ so that their order shows: 0x0102 goes out low byte first, as 02 01 and
    // six zero bytes, behind a mask of 0x08.
    hero.SetGold(0x0102);
    // The entity's level, with the gold, then the player's level, with nothing of its own; then the unchanged
    // cooldowns.
    EXPECT_EQ(HexOf(hero, false),
              "0800000000000000"
              "0201000000000000"
              "0800000000000000"
              "00");
}

TEST_F(Creatures, ReviveRoundsHalvesToEven) {
    Slime& slime = SpawnSlime({});
    slime.health->baseHealth = 101;
    slime.health->SetCurrent(0);
    // The qualified call runs Entity's own version, past any override. Rounding 50.5 up would give
    // 51.
    slime.Entity::Revive(0.5f);
    EXPECT_EQ(slime.health->current(), 50);  // 50.5 goes to the even neighbour
    EXPECT_EQ(slime.mana->current(), 25);
}

TEST_F(Creatures, OnlyObservedOrHiddenCreaturesEvaluateTheirState) {
    Slime& far = SpawnSlime({});
    far.nextState = "MOVING";
    stage.Frames(3);
    EXPECT_EQ(far.evaluations, 0);
    EXPECT_EQ(far.state(), "IDLE");

    far.Hide();
    stage.Frames(3);
    EXPECT_EQ(far.evaluations, 3);
    EXPECT_EQ(far.state(), "MOVING");

    far.Show();
    Player& hero = stage.server.Make<Player>("Hero", {2, 0});
    hero.health->SetCurrent(100);
    stage.Join(hero.object());
    // Counted after the join, so that frames spent on joining do not matter.
    const int before = far.evaluations;
    stage.Frames(2);
    EXPECT_EQ(far.evaluations, before + 2);
}

TEST_F(Creatures, AHiddenTargetIsDroppedBeforeTheStateIsEvaluated) {
    Slime& hunter = SpawnSlime({});
    Slime& prey = SpawnSlime({3, 0});
    // Hidden so that it is evaluated at all with no player around.
    hunter.Hide();
    hunter.target = &prey;
    prey.Hide();
    stage.Frames();
    EXPECT_FALSE(hunter.target);
}

TEST_F(Creatures, FacingFollowsMotionThenTargetButNotWhileCasting) {
    Slime& slime = SpawnSlime({});
    Slime& other = SpawnSlime({0, 4});
    auto& walker = *slime.object().Get<Walker>();

    // Motion comes first; with no velocity the target decides, and its offset of (0, 4) becomes
    // the unit vector (0, 1).
    walker.velocity = {3, 0};
    stage.Frames();
    EXPECT_EQ(slime.lookDirection, Vec2(1, 0));

    walker.velocity = {};
    slime.target = &other;
    stage.Frames();
    EXPECT_EQ(slime.lookDirection, Vec2(0, 1));

    other.object().SetPosition(slime.position());
    stage.Frames();
    EXPECT_EQ(slime.lookDirection, Vec2(0, 1));  // on the target's spot there is no direction to face

    other.object().SetPosition({-4, 0});
    // The target now lies to the left, but a caster keeps its facing. With no observer the state
    // is not evaluated, so CASTING lasts through the frame.
    slime._state = "CASTING";
    stage.Frames();
    EXPECT_EQ(slime.lookDirection, Vec2(0, 1));
}

TEST_F(Creatures, CastingSlowsTheSpeedToAFifth) {
    Slime& slime = SpawnSlime({});
    stage.Frames();
    EXPECT_FLOAT_EQ(slime.object().Get<Walker>()->speed, 3);
    slime._state = "CASTING";
    slime.Hide();  // so that its state is kept
    slime.nextState = "CASTING";
    stage.Frames();
    // 3 × 0.2 = 0.6, where 3 is the speed handed to the walker above.
    EXPECT_FLOAT_EQ(slime.speed(), 0.6f);
}

TEST_F(Creatures, AttacksNeedTwoLivingCreaturesOutOfSafeZonesInSight) {
    Slime& slime = SpawnSlime({0, 0});
    Slime& near = SpawnSlime({3, 0});
    Slime& beyondWall = SpawnSlime({15, 0});
    stage.Frames();
    EXPECT_TRUE(slime.Entity::CanAttack(near));
    EXPECT_FALSE(slime.Entity::CanAttack(slime));
    EXPECT_FALSE(slime.Entity::CanAttack(beyondWall));

    near.health->SetCurrent(0);
    EXPECT_FALSE(slime.Entity::CanAttack(near));
    EXPECT_FALSE(near.Entity::CanAttack(slime));
    near.health->SetCurrent(10);

    near.Hide();
    EXPECT_FALSE(slime.Entity::CanAttack(near));
    near.Show();

    // The zone lies on near's spot and refuses attacks by near as well as attacks on it.
    stage.server.Make("SafeArea", {3, 0});
    stage.Frames();
    EXPECT_TRUE(near.inSafeZone);
    EXPECT_FALSE(slime.Entity::CanAttack(near));
    EXPECT_FALSE(near.Entity::CanAttack(slime));
}

TEST_F(Creatures, AZoneFlagHoldsWhileAnyZoneOfItsKindIsTouched) {
    Slime& slime = SpawnSlime({0, 0});
    Object& first = stage.server.Make("SafeArea", {1, 0});
    Object& second = stage.server.Make("SafeArea", {-1, 0});
    Object& arena = stage.server.Make("PKArea", {0, 1});
    stage.Frames();
    EXPECT_TRUE(slime.inSafeZone);
    EXPECT_TRUE(slime.inPKZone);

    first.Destroy();
    stage.Frames();
    EXPECT_TRUE(slime.inSafeZone);

    second.SetPosition({30, 30});
    arena.SetPosition({-30, 30});
    stage.Frames(2);
    EXPECT_FALSE(slime.inSafeZone);
    EXPECT_FALSE(slime.inPKZone);
}

TEST(BubbleText, ShortLinesGetTwoSpacesOnEachSide) {
    // Four characters are still padded, five are not. The Chinese greeting below has 2 characters
    // but 6 bytes in UTF-8, so a count of bytes would leave it bare.
    EXPECT_EQ(PaddedBubbleText("a"), "  a  ");
    EXPECT_EQ(PaddedBubbleText("abcd"), "  abcd  ");
    EXPECT_EQ(PaddedBubbleText("abcde"), "abcde");
    EXPECT_EQ(PaddedBubbleText("你好"), "  你好  ");  // characters count, not bytes
}

}  // namespace
}  // namespace qinglan::entitytest
