/*
 * Drives the damage pipeline and the summed combat values with a scripted random source, so the
 * expected numbers can be worked out by hand. In the Hits tests an attacker strikes a victim
 * through DealDamageAt, and the result is read from health, stun end and the events that Tally
 * gathers. A queued integer settles the dodge, while float draws settle block, critical hit and
 * stun. The last tests check what observers are shown, which side may run which call, and how
 * bonuses from several components are added up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/combat/CombatFixture.h"

namespace qinglan::combat {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Charmed carries two bonus components with different figures, so a sum cannot be mistaken for
// either one. Their proficiencies, 70 and 40, exceed the cap of 99 only together.
std::shared_ptr<const Content> FightContent() {
    return ContentOf(CombatTypes(),
                     FighterYaml("Charmed", "combat::Fighter",
                                 R"(combat::Charm: { flat: 10, percent: 50, chance: 0.25, proficiency: 70 }
combat::Amulet: { flat: 5, percent: 12.5, chance: 0.5, proficiency: 40 }
)") + ArenaYaml());
}

// The references point into stage, so stage has to stay the first member: members are built in
// order of declaration.
class Hits : public testing::Test {
protected:
    Stage stage{FightContent(), "Arena"};
    ScriptedRandom& draws = *stage.server.draws;
    Fighter& attacker = stage.Spawn<Fighter>("Fighter");
    Beast& victim = stage.Spawn<Beast>("Beast", {1, 0});
    Combat& a = *attacker.combat;
    Combat& v = *victim.combat;

    void SetUp() override {
        stage.Frames();
        draws.steadyValue = 0.5f;  // no block, critical hit or stun unless a chance is above a half
        // The attacker's defence divides the damage that a block throws back at it, so this 5
        // enters the reflected amounts below.
        a.baseDefense = 5;
        v.baseDefense = 0;
    }

    // One hit that is never dodged.
    void Hit(int amount, float stunChance = 0, float stunTime = 0) {
        // A draw at or below the hit chance lands, so 0 lands. An attack that skips the dodge roll
        // would leave this 0 queued for a later one.
        draws.integers.push_back(0);
        a.DealDamageAt(victim, amount, stunChance, stunTime);
    }

    int Lost() const { return victim.health->max() - victim.health->current(); }
};

// Physical defence is subtracted whole, magic first divides it by 1.2, and a tenth of the amount
// is the floor. Defence 95 would leave 5 of 100, so 10 pass; magic against 60 loses 60 / 1.2 = 50.
TEST_F(Hits, DefenceTakesItsShareButATenthAlwaysPasses) {
    struct Case {
        bool magic;
        int defense;
        int expected;
    };
    for (const Case c : {Case{false, 95, 10}, Case{false, 20, 80}, Case{false, 200, 10}, Case{true, 60, 50},
                         Case{true, 0, 100}, Case{true, 1000, 10}}) {
        victim.health->SetCurrent(victim.health->max());
        a.magicDamage = c.magic;
        v.baseDefense = c.defense;
        Hit(100);
        EXPECT_EQ(Lost(), c.expected) << c.magic << " " << c.defense;
    }
}

// A blocked hit passes 100 / 150 of its damage: 90 becomes 60. The other 30 is scaled by the
// victim's defence over the attacker's, which gives 60 again.
TEST_F(Hits, ABlockPassesPartAndReflectsTheRestUnlessThatWouldKill) {
    v.baseDefense = 10;
    v.baseBlockChance = 0.6f;
    Hit(100);  // 90 after defence
    EXPECT_EQ(Lost(), 60);
    EXPECT_EQ(attacker.health->current(), 1000 - 60);  // (90 − 60) × 10 ÷ 5

    // With exactly 60 health left the reflected 60 would kill, so nothing is reflected, while the
    // victim still takes its 60.
    attacker.health->SetCurrent(60);
    Hit(100);
    EXPECT_EQ(attacker.health->current(), 60);

    a.baseAntiBlockChance = 0.25f;  // lowers the chance to 0.6 / 1.25 = 0.48, below the draw
    Hit(100);
    EXPECT_EQ(Lost(), 60 + 60 + 90);
}

// The multiplier depends on the damage kind, 1.5 for physical and 1.2 for magic. Fractions are cut
// at the end: 142.5 counts as 142, and the blocked 63.33 is multiplied before it is cut, giving 95
// and not 94.
TEST_F(Hits, CriticalHitsMultiplyAndABlockedOneShowsAsPlain) {
    v.baseDefense = 5;
    a.baseCriticalChance = 0.6f;
    Hit(100);  // 95 × 1.5
    EXPECT_EQ(Lost(), 142);

    victim.health->SetCurrent(1000);
    a.magicDamage = true;
    Hit(100);  // magic: (100 − 5 ÷ 1.2) × 1.2
    EXPECT_EQ(Lost(), 115);

    victim.health->SetCurrent(1000);
    a.magicDamage = false;
    v.baseBlockChance = 0.6f;
    Hit(100);  // blocked to 95 × 100 / 150, then × 1.5
    EXPECT_EQ(Lost(), 95);

    // The chance falls to 0.375, under the steady draw of 0.5, so only the block remains and 63.33
    // is cut to 63.
    v.baseAntiCritChance = 0.6f;  // 0.6 / 1.6 is below the draw
    Hit(100);
    EXPECT_EQ(Lost(), 95 + 63);
}

TEST_F(Hits, AMagicVictimPaysPartOfAHitWithManaWhileItHasMore) {
    v.magicDamage = true;
    Hit(90);
    EXPECT_EQ(Lost(), 60);
    EXPECT_EQ(victim.mana->current(), 100 - 20);  // a third of 90, divided by 1.5

    victim.mana->SetCurrent(0);
    Hit(90);
    EXPECT_EQ(Lost(), 60 + 90);
}

// The draw is compared with a hit chance in percent and still lands when equal to it: at dodge 100
// the draw 10 hits and 11 misses. A moving victim is harder to hit, and negative dodge does not
// upset the roll.
TEST_F(Hits, DodgeChanceFollowsAccuracyAgainstDodge) {
    struct Case {
        int dodge;
        bool moving;
        int draw;
        bool hits;
    };
    for (const Case c : {Case{0, false, 99, true}, Case{100, false, 10, true}, Case{100, false, 11, false},
                         Case{0, true, 66, true}, Case{0, true, 67, false}, Case{-500, true, 99, true}}) {
        v.baseDodge = c.dodge;
        victim._state = std::string{c.moving ? EntityState::moving : EntityState::idle};
        // Health is not restored between cases, so only the drop within one case counts. Four
        // landing hits of 100 stay well inside the 1000 available.
        const int before = victim.health->current();
        draws.integers.push_back(c.draw);
        a.DealDamageAt(victim, 100, 1, 5);
        EXPECT_EQ(victim.health->current() < before, c.hits) << c.dodge << " " << c.moving << " " << c.draw;
    }
}

// A miss still starts the fight: the victim gains aggro and both sides get a fresh combat time.
// The stun chance of 1 shows that the miss, not luck, prevents the stun.
TEST_F(Hits, ADodgedHitRaisesNoDamageEventAndNoStun) {
    v.baseDodge = 100;
    draws.integers.push_back(50);
    a.DealDamageAt(victim, 100, 1, 5);

    const Tally& attackerTally = *attacker.object().Get<Tally>();
    const Tally& victimTally = *victim.object().Get<Tally>();
    EXPECT_THAT(attackerTally.dealt, IsEmpty());
    EXPECT_THAT(victimTally.received, IsEmpty());
    EXPECT_EQ(victim.stunTimeEnd, 0);
    EXPECT_THAT(victimTally.aggro, ElementsAre("Fighter"));
    EXPECT_EQ(attacker.lastCombatTime, stage.server.now());
    EXPECT_EQ(victim.lastCombatTime, stage.server.now());
}

TEST_F(Hits, AnInvincibleVictimOnlyTurnsToFight) {
    v.invincible = true;
    v.baseDodge = 1000;  // not even rolled
    a.DealDamageAt(victim, 100, 1, 5);
    EXPECT_EQ(Lost(), 0);
    EXPECT_THAT(attacker.object().Get<Tally>()->dealt, IsEmpty());
    EXPECT_THAT(victim.object().Get<Tally>()->aggro, ElementsAre("Fighter"));
    EXPECT_EQ(victim.stunTimeEnd, 0);
    EXPECT_EQ(victim.lastCombatTime, stage.server.now());
}

// The third float is the stun roll. Anti-stun of 0.25 cuts 4 seconds to 3; the second stun would
// last 1.5 and so leaves the later end in place. No frame runs in between, so now() is the same
// throughout.
TEST_F(Hits, AStunIsShortenedByAntiStunAndNeverCutsALongerOne) {
    v.baseAntiStunChance = 0.25f;
    draws.values = {0.5f, 0.5f, 0.2f};
    Hit(10, 0.3f, 4);
    EXPECT_DOUBLE_EQ(victim.stunTimeEnd, stage.server.now() + 3);

    draws.values = {0.5f, 0.5f, 0.2f};
    Hit(10, 0.3f, 2);
    EXPECT_DOUBLE_EQ(victim.stunTimeEnd, stage.server.now() + 3);

    draws.values = {0.5f, 0.5f, 0.3f};  // the roll must be below the chance
    Hit(10, 0.3f, 40);
    EXPECT_DOUBLE_EQ(victim.stunTimeEnd, stage.server.now() + 3);
}

// Hits on a corpse are still reported as dealt and received, at the full 100 rather than the 50
// health that was left, but the kill is paid once.
TEST_F(Hits, OnlyTheBlowThatEmptiesTheHealthPaysTheKill) {
    victim.health->SetCurrent(50);
    Hit(100, 1, 2);
    EXPECT_EQ(victim.health->current(), 0);
    EXPECT_GT(victim.stunTimeEnd, 0);  // stunned even as it died
    Hit(100);
    Hit(100);

    const Tally& attackerTally = *attacker.object().Get<Tally>();
    EXPECT_THAT(attackerTally.killed, ElementsAre("Beast"));
    EXPECT_THAT(attackerTally.dealt, ElementsAre("Beast", "Beast", "Beast"));
    EXPECT_THAT(victim.object().Get<Tally>()->received,
                ElementsAre(Pair("Fighter", 100), Pair("Fighter", 100), Pair("Fighter", 100)));
}

TEST_F(Hits, EveryObserverSeesTheNumberAndTheOwnerHearsIt) {
    Fighter& watcher = stage.server.Make<Fighter>("Fighter", {2, 0});
    Peer& client = stage.Join(watcher.object());
    v.baseBlockChance = 0.6f;
    v.baseDefense = 10;
    Hit(100);
    v.baseBlockChance = 0;
    v.baseDodge = 100;
    draws.integers.push_back(99);
    a.DealDamageAt(victim, 100);
    // The client learns of both hits only through messages, so they must arrive before its copy is
    // read.
    stage.Settle();

    const Ref<Beast> seen = client.See(victim);
    ASSERT_TRUE(seen);
    EXPECT_THAT(seen->object().Get<Tally>()->shown,
                ElementsAre(Pair(60, DamageType::Block), Pair(0, DamageType::Miss)));

    std::vector<std::pair<std::string, bool>> texts;
    for (const TextLabel* label : client.FindAll<TextLabel>()) {
        texts.emplace_back(label->text, label->color == v.blockAndMiss);
        EXPECT_LT(Distance(label->position(), seen->position()), 1.0001f);
    }
    EXPECT_THAT(texts, ElementsAre(Pair("60 格挡！", true), Pair("<i>闪避！</i>", true)));
}

// A call on the wrong side is logged and has no effect, so the lone world, where no server runs,
// leaves health at 100.
TEST_F(Hits, ThePipelineIsTheServersAndThePopupTheClients) {
    TestWorld alone{FightContent()};
    Fighter& lonely = alone.Make<Fighter>("Fighter");
    Beast& other = alone.Make<Beast>("Beast");
    other.health->SetCurrent(100);
    lonely.combat->DealDamageAt(other, 100);
    EXPECT_EQ(other.health->current(), 100);
    EXPECT_EQ(alone.logged.Take("[Server] function"), 1);

    a.ShowDamagePopup(5, DamageType::Normal);
    EXPECT_EQ(
        stage.server.logged.Take("[Client] function 'System.Void Combat::ShowDamagePopup(System.Int32,DamageType)' "
                                 "called when client was not active"),
        1);
}

TEST(CombatValues, BonusesAddUpAndPercentsApplyToTheSum) {
    TestWorld world{FightContent()};
    Combat& combat = *world.Make<Fighter>("Charmed").combat;
    // (5 + 15) + trunc(0.2 × 62.5)
    EXPECT_EQ(combat.ATK(), 32);
    EXPECT_EQ(combat.defense(), 32);
    EXPECT_EQ(combat.PATK(), 5);
    EXPECT_FLOAT_EQ(combat.criticalChance(), 0.75f);
    EXPECT_FLOAT_EQ(combat.blockChance(), 0.75f);
    EXPECT_EQ(combat.accuracy(), 15);
    EXPECT_EQ(combat.weaponProficiency(), 99);  // 110, capped
    EXPECT_EQ(combat.critDamage(), 150);

    combat.baseWeaponProficiency = -20;
    EXPECT_EQ(combat.weaponProficiency(), 90);

    // The roll: ATK plus a draw from trunc(PATK × proficiency / 100) up to PATK.
    combat.basePATK = 50;
    // With proficiency now 90 the lower bound is 50 × 90 / 100 = 45, so the two draws are the ends
    // of the range. For magic, MATK 10 gives 9 to 10.
    world.draws->integers = {45, 50};
    EXPECT_EQ(combat.damage(), 32 + 45);
    EXPECT_EQ(combat.damage(), 32 + 50);
    combat.magicDamage = true;
    combat.baseMATK = 10;
    world.draws->integers = {9};
    EXPECT_EQ(combat.damage(), 32 + 9);
}

}  // namespace
}  // namespace qinglan::combat
