/*
 * Checks the bonuses that a monster's rank adds to its combat values. They rest on two inputs:
 * rates that ComputeRates stores, once on loading and again when a test calls it, and the
 * creature's level, read afresh at each getter call. The tests therefore set the two apart to show
 * which one a bonus follows, and compare the factors of the ranks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/combat/CombatFixture.h"
#include "core/combat/MonsterRankBonus.h"

namespace qinglan::combat {
namespace {

// Tuned has a current level of 50 below its maximum of 60, so the loaded rates reveal which of the
// two a rank reads. It holds three ranks on one object, and they share that Level.
std::shared_ptr<const Content> RankContent() {
    TypeRegistry types = CombatTypes();
    types.Add<BossBonus, EliteMonsterBonus, SmallBossBonus, WorldBossBonus>();
    return ContentOf(types, FighterYaml("Boss", "combat::Wolf", R"(BossBonus:
)") + FighterYaml("Elite", "combat::Wolf", R"(EliteMonsterBonus:
)") + R"(name: Tuned
Level: { current: 50, max: 60 }
BossBonus:
SmallBossBonus:
WorldBossBonus:
---
name: Popup
)");
}

// The level rate is the level divided by 5 without remainder, so 29 gives 5 and 4 gives 0.
// AntiRate is the whole-number rate over 100.
TEST(MonsterRankRates, FollowFromOneLevel) {
    struct Case {
        int level;
        int levelRate;
        int intAntiRate;
        float antiRate;
    };
    BossBonus bonus;
    for (const Case c : {Case{29, 5, 5, 0.05f}, Case{50, 10, 14, 0.14f}, Case{60, 12, 18, 0.18f},
                         Case{100, 20, 44, 0.44f}, Case{4, 0, 0, 0}}) {
        bonus.ComputeRates(c.level);
        EXPECT_EQ(bonus.levelRate, c.levelRate) << c.level;
        EXPECT_EQ(bonus.intAntiRate, c.intAntiRate) << c.level;
        EXPECT_FLOAT_EQ(bonus.AntiRate, c.antiRate) << c.level;
    }
}

// 50 / 5 = 10 for BossBonus and 60 / 5 = 12 for SmallBossBonus. WorldBossBonus has 14, the figure
// for level 50 in the table above.
TEST(MonsterRankRates, AreWorkedOutFromEachRanksLevelWhenLoaded) {
    const auto content = RankContent();
    const Object& tuned = content->FindTemplate("Tuned")->root();
    EXPECT_EQ(tuned.Get<BossBonus>()->levelRate, 10);  // the current level
    EXPECT_EQ(tuned.Get<WorldBossBonus>()->intAntiRate, 14);
    EXPECT_EQ(tuned.Get<SmallBossBonus>()->levelRate, 12);  // the highest level
}

TEST(MonsterRankBonuses, GrowWithTheLiveLevel) {
    TestWorld world{RankContent()};
    Wolf& boss = world.Make<Wolf>("Boss");
    BossBonus& bonus = *boss.object().Get<BossBonus>();
    // Replaces the rates worked out on loading; the level itself has to be set separately.
    bonus.ComputeRates(50);
    boss.level->current = 50;

    // Level rate times live level: 10 × 50 = 500 here, and 10 × 4 = 40 once the level drops below.
    EXPECT_EQ(bonus.GetATKBonus(), 500);
    EXPECT_EQ(bonus.GetHealthBonus(), 5'000);
    EXPECT_FLOAT_EQ(bonus.GetHealthBonusPercent(), 570);
    EXPECT_EQ(bonus.GetHealthRecoveryBonus(), 70);
    EXPECT_EQ(bonus.GetAccuracyBonus(), 60);
    EXPECT_EQ(bonus.GetWeaponProficiency(), 40);
    EXPECT_EQ(bonus.GetCritDamageBonus(), 14);
    EXPECT_FLOAT_EQ(bonus.GetCriticalChanceBonus(), 0.14f * 1.3f);
    EXPECT_FLOAT_EQ(bonus.GetAntiBlockPercentBonus(), 0.14f);
    EXPECT_FLOAT_EQ(bonus.GetATKBonusPercent(), 35);
    EXPECT_EQ(boss.combat->critDamage(), 164);  // through the creature's sums

    boss.level->current = 4;
    EXPECT_EQ(bonus.GetAccuracyBonus(), 4);
    EXPECT_EQ(bonus.GetATKBonus(), 40);  // the rate stays as authored
}

// The rank is read at each call, so changing monsterType is enough and the rates need no new
// computation. Without it the accuracy bonus is the bare level, 30.
TEST(MonsterRankBonuses, AnEliteIsStrongerOnlyWhileItHasTheEliteRank) {
    TestWorld world{RankContent()};
    Wolf& wolf = world.Make<Wolf>("Elite");
    EliteMonsterBonus& bonus = *wolf.object().Get<EliteMonsterBonus>();
    bonus.ComputeRates(50);
    wolf.level->current = 30;

    EXPECT_EQ(bonus.GetAccuracyBonus(), 30);
    EXPECT_EQ(bonus.GetHealthRecoveryBonus(), 10);
    EXPECT_FLOAT_EQ(bonus.GetHealthBonusPercent(), 10);
    EXPECT_FLOAT_EQ(bonus.GetBlockChanceBonus(), 0.14f);

    wolf.monsterType = MonsterType::elite;
    EXPECT_EQ(bonus.GetAccuracyBonus(), 32);
    EXPECT_EQ(bonus.GetHealthRecoveryBonus(), 20);
    EXPECT_FLOAT_EQ(bonus.GetHealthBonusPercent(), 120);
    EXPECT_FLOAT_EQ(bonus.GetDefenseBonusPercent(), 15);
}

// Both ranks get rates for level 100 but a live level of 30. Block strength then comes out as 44
// for both, straight from the shared rate, while the other figures in the table differ by rank.
TEST(MonsterRankBonuses, EachRankHasItsOwnFactors) {
    struct Case {
        const MonsterRankBonus& bonus;
        int accuracy;
        float percent;
        int proficiency;
        int recovery;
        float poolPercent;
    };
    TestWorld world{RankContent()};
    Object& ranks = world.Make("Tuned");
    ranks.Get<Level>()->current = 30;
    SmallBossBonus& small = *ranks.Get<SmallBossBonus>();
    WorldBossBonus& worldBoss = *ranks.Get<WorldBossBonus>();
    small.ComputeRates(100);
    worldBoss.ComputeRates(100);
    for (const Case& c : {Case{small, 33, 35, 35, 80, 380}, Case{worldBoss, 36, 55, 50, 500, 2'900}}) {
        EXPECT_EQ(c.bonus.GetAccuracyBonus(), c.accuracy);
        EXPECT_FLOAT_EQ(c.bonus.GetPATKBonusPercent(), c.percent);
        EXPECT_EQ(c.bonus.GetWeaponProficiency(), c.proficiency);
        EXPECT_EQ(c.bonus.GetManaRecoveryBonus(), c.recovery);
        EXPECT_FLOAT_EQ(c.bonus.GetManaBonusPercent(), c.poolPercent);
        EXPECT_EQ(c.bonus.GetBlockStrengthBonus(), 44);
        EXPECT_FLOAT_EQ(c.bonus.GetStunChanceBonus(), 0);
    }
    EXPECT_FLOAT_EQ(small.GetCriticalChanceBonus(), 0.44f * 1.2f);
    EXPECT_FLOAT_EQ(worldBoss.GetCriticalChanceBonus(), 0.44f * 1.5f);
}

}  // namespace
}  // namespace qinglan::combat
