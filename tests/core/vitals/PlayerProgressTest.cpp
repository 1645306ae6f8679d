/*
 * Checks how a player earns experience from kills and spends attribute points, on a stage with one
 * server and the clients that joined it. The fixture's tests set levels, health or attributes
 * directly on the server's objects, act, and settle the stage where a result has to travel. Chat
 * lines are read on the client that receives them, and attribute commands are sent from a client's
 * own copy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/EntityWorld.h"
#include "social/chat/ChatLog.h"

namespace qinglan::entitytest {
namespace {

using testing::ElementsAre;

class PlayerProgress : public testing::Test {
protected:
    Stage stage{CreatureContent(), "Yard"};

    // Joins a client for the hero and keeps it in clients, so the order of the calls gives the
    // index that LinesOf takes: the first hero is 0, the second 1. Health is set above zero
    // because a dead hero can spend no points.
    Player& JoinHero(std::string name, int level, Vec2 position = {}) {
        Player& hero = stage.server.Make<Player>("Hero", position);
        hero.object().name = std::move(name);
        hero.level->current = level;
        hero.health->SetCurrent(100);
        clients.push_back(&stage.Join(hero.object()));
        return hero;
    }
    // A plain monster pays L + L × (L + 5) / 2 + 10.
    Slime& SpawnSlime(int level) {
        Slime& slime = stage.Spawn<Slime>("Slime", {1, 0});
        stage.Frames();  // past the level roll of its start
        slime.level->current = level;
        slime.monsterType = MonsterType::normal;
        return slime;
    }
    static PlayerExperience& ExperienceOf(Player& player) { return *player.object().Get<PlayerExperience>(); }
    std::vector<std::string> LinesOf(int client, Player& /*player*/) {
        return ChatLog::Of(*clients[client]).Messages(ChatChannel::GameInfo);
    }

    std::vector<Peer*> clients;
};

TEST(PlayerExperienceFormula, EachLevelAsksMore) {
    const PlayerExperience experience;
    for (const auto& [level, required] :
         {std::pair{1, 100}, std::pair{2, 130}, std::pair{3, 220}, std::pair{10, 5'050}}) {
        EXPECT_EQ(experience.ExperienceFormula(level), required) << level;
    }
}

TEST(PlayerExperienceFormula, TheLineShowsTheBonusOnlyForAPlayerWhoHasOne) {
    EXPECT_EQ(PlayerExperience::RewardLine(100, 0, 0), "获得100经验");
    EXPECT_EQ(PlayerExperience::RewardLine(100, 20, 20), "获得100+20经验");
    EXPECT_EQ(PlayerExperience::RewardLine(100, 0, 5), "获得100+0经验");
}

TEST_F(PlayerProgress, AKillPaysTheBalancedRewardAndTheVipBonus) {
    Player& ann = JoinHero("Ann", 3);
    ann.vip = 2;
    Slime& slime = SpawnSlime(13);  // 140, ten levels apart: 90 %
    stage.Settle();

    ExperienceOf(ann).OnKilledEnemy(&slime);
    stage.Settle();
    EXPECT_EQ(ann.level->current, 3);
    // The 126 is 140 × 0.9, and the bonus is a fifth of that, 25.2, without its fraction.
    EXPECT_EQ(ExperienceOf(ann).current(), 126 + 25);
    EXPECT_THAT(LinesOf(0, ann), ElementsAre("获得126+25经验"));

    ExperienceOf(ann).OnKilledEnemy(&ann);
    ExperienceOf(ann).OnKilledEnemy(nullptr);
    stage.Settle();
    EXPECT_EQ(ExperienceOf(ann).current(), 151);  // players give nothing
}

TEST_F(PlayerProgress, AKillOwnedByAnotherPlayerIsSplitAndEachHasItsOwnBonus) {
    Player& ann = JoinHero("Ann", 5);
    Player& bob = JoinHero("Bob", 5, {2, 0});
    bob.vip = 1;
    Slime& slime = SpawnSlime(5);  // 40
    slime.SetAttackedBy(&bob);
    stage.Settle();

    ExperienceOf(ann).OnKilledEnemy(&slime);
    stage.Settle();
    // The reward of 40 is halved first, and Bob's bonus is a tenth of his own 20, so Ann's share
    // stays plain.
    EXPECT_EQ(ExperienceOf(ann).current(), 20);
    EXPECT_EQ(ExperienceOf(bob).current(), 20 + 2);
    EXPECT_THAT(LinesOf(0, ann), ElementsAre("获得20经验"));
    EXPECT_THAT(LinesOf(1, bob), ElementsAre("获得20+2经验"));
}

TEST_F(PlayerProgress, PointsComeWithLevelsAndGoOnlyToTheLiving) {
    Player& ann = JoinHero("Ann", 1);
    auto& attribute = *ann.object().Get<PlayerAttribute>();
    PlayerAttribute& mine = *clients[0]->See(attribute);
    stage.Settle();
    // The totals in these tests fit 5 + 3 × level: 8 at level 1, 35 at level 10 and 104 at level
    // 33.
    EXPECT_EQ(attribute.PointsSpendable(), 8);

    // Ten points are more than the 8 there are, so the whole step is refused instead of spending
    // the 8. The cast value 3 spends nothing either, which leaves one point spent.
    mine.CmdIncrease10(Attribute::力量);
    mine.CmdIncrease(Attribute::力量);
    mine.CmdIncrease(static_cast<Attribute>(3));
    stage.Settle();
    EXPECT_EQ(attribute.strength, 1);
    EXPECT_EQ(attribute.PointsSpendable(), 7);

    ann.level->current = 33;  // 104 points
    // One point is already in strength, so 103 are left: the first hundred fits, and the second
    // finds only 3.
    mine.CmdIncrease100(Attribute::敏捷);
    mine.CmdIncrease100(Attribute::智力);
    stage.Settle();
    EXPECT_EQ(attribute.dexterity, 100);
    EXPECT_EQ(attribute.intelligence, 0);

    ann.health->SetCurrent(0);
    mine.CmdIncrease(Attribute::智力);
    stage.Settle();
    attribute.ResetAttribute();
    EXPECT_EQ(attribute.intelligence, 0);
    EXPECT_EQ(attribute.dexterity, 100);

    ann.health->SetCurrent(10);
    attribute.ResetAttribute();
    EXPECT_EQ(attribute.PointsSpendable(), 104);
}

TEST_F(PlayerProgress, AttributesGrowIntoBonusesWithTheLevel) {
    Player& ann = JoinHero("Ann", 10);
    auto& attribute = *ann.object().Get<PlayerAttribute>();
    attribute.strength = 20;
    attribute.dexterity = 10;
    attribute.intelligence = 5;
    EXPECT_EQ(attribute.PointsSpendable(), 0);
    EXPECT_EQ(attribute.GetHealthBonus(), 330);
    EXPECT_EQ(attribute.GetHealthRecoveryBonus(), 4);
    EXPECT_EQ(attribute.GetManaBonus(), 55);
    EXPECT_EQ(attribute.GetManaRecoveryBonus(), 1);
    EXPECT_EQ(attribute.GetATKBonus(), 38);
    EXPECT_EQ(attribute.GetPATKBonus(), 22);
    EXPECT_EQ(attribute.GetMATKBonus(), 5);
    EXPECT_EQ(attribute.GetDefenseBonus(), 11);
    EXPECT_EQ(attribute.GetAccuracyBonus(), 1);
    EXPECT_EQ(attribute.GetDodgeBonus(), 1);
    // No frame runs between the writes and this read, so the maximum has to follow attributes that
    // were set directly.
    EXPECT_EQ(ann.health->max(), 100 + 330);
}

}  // namespace
}  // namespace qinglan::entitytest
