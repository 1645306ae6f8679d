/*
 * A server-side slime is driven through its states, with a hero as its target and that hero's
 * client as its observer. Some tests evaluate the state machine once by hand to see a single
 * decision, while others let the stage run and check what has happened by a given time. Rolls,
 * rewards, targeting, giving up, casting, replication and respawn are covered. Times are chosen
 * just before and just after a deadline, so changing a default duration of the monster moves the
 * expected results.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/creatures/CreatureWorld.h"
#include "core/movement/Movement.h"
#include "core/skills/Skills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/nav/NavAgent.h"
#include "platform/replication/NetworkIdentity.h"

namespace qinglan::creatures {
namespace {

// The slime stands at the origin and the hero 3 away, both with a radius of 0.5. Members are built
// in order: the stage first, then the creatures, then the client that joins with the hero.
class MonsterTest : public testing::Test {
protected:
    Stage stage{CreatureContent(), "Field"};
    Monster& slime = stage.Spawn<Monster>("Slime", {0, 0});
    Hero& hero = stage.server.Make<Hero>("Hero", {3, 0});
    // The hero's own client observes the monster, so that its machine runs.
    Peer& heroClient = stage.Join(hero.object());

    void SetUp() override { stage.Frames(); }

    // One evaluation of the monster's machine, as its update would run it.
    std::string Evaluate() {
        // The returned view is copied into a string before _state is assigned, so the result stays
        // valid whatever the view refers to.
        const std::string next{slime.UpdateServer()};
        slime._state = next;
        return next;
    }
};

TEST(MonsterRewards, ScaleWithTheLevelAndTheType) {
    struct Case {
        MonsterType type;
        int level;
        int experience;
        int skillExperience;
    };
    Stage stage{CreatureContent(), "Field"};
    Monster& monster = stage.Spawn<Monster>("Slime");
    // At level 1 a boss gives ten times the 14 of a normal monster. The hero case works out to 6 ×
    // 49 = 294.
    for (const Case& c : {Case{MonsterType::normal, 1, 14, 1}, Case{MonsterType::elite, 10, 285, 6},
                          Case{MonsterType::boss, 1, 140, 10}, Case{MonsterType::hero, 6, 6 * (6 + 33 + 10), 12}}) {
        monster.monsterType = c.type;
        // Written directly, without a roll, so levels above Slime's maxlevel of 3 can be tried.
        monster.level->current = c.level;
        EXPECT_EQ(monster.rewardExperience(), c.experience) << c.level;
        EXPECT_EQ(monster.rewardSkillExperience(), c.skillExperience) << c.level;
    }
}

TEST_F(MonsterTest, ANormalRollFavoursTheLowerLevelsFiveToOne) {
    std::map<int, int> levels;
    constexpr int rolls = 11000;
    for (int i = 0; i < rolls; ++i) {
        // Revive can change the rank, and the rank affects the roll, so it is put back each time
        // to keep the rolls alike.
        slime.monsterType = MonsterType::normal;
        slime.Revive();
        ++levels[slime.level->current];
    }
    ASSERT_EQ(levels.size(), 3U);
    // Five to five to one over 11000 rolls gives 5000, 5000 and 1000. The standard deviations are
    // about 52 and 30, so the tolerances leave at least five of them on each side and a chance
    // failure is very rare.
    EXPECT_NEAR(levels[1], 5000, 300);
    EXPECT_NEAR(levels[2], 5000, 300);
    EXPECT_NEAR(levels[3], 1000, 150);
    EXPECT_EQ(slime.health->current(), slime.health->max());
}

TEST_F(MonsterTest, TheRankChangesWithTheRoll) {
    // With the authored maximum of 3 the higher draws below would have no matching level.
    slime.maxlevel = 10;
    struct Case {
        MonsterType before;
        int draw;
        int level;
        MonsterType after;
    };
    // The normal cases fit a draw divided by five with the rest dropped: 24 gives 4, 25 gives 5,
    // 50 gives 10. Over levels 1 to 3 the draws 5 to 15 then yield the five to five to one above.
    // An elite's 7 and a hero's 10 are taken as the level itself. Half of the maximum level is
    // where normal turns elite, yet an elite that draws 7 becomes normal and a hero keeps its
    // rank.
    for (const Case& c :
         {Case{MonsterType::normal, 24, 4, MonsterType::normal}, Case{MonsterType::normal, 25, 5, MonsterType::elite},
          Case{MonsterType::normal, 50, 10, MonsterType::elite}, Case{MonsterType::elite, 7, 7, MonsterType::normal},
          Case{MonsterType::hero, 10, 10, MonsterType::hero}}) {
        slime.monsterType = c.before;
        // Replaces the whole list, so each case consumes its own draw and none left by the case
        // before.
        stage.server.draws->integers = {c.draw};
        slime.Revive();
        EXPECT_EQ(slime.level->current, c.level) << c.draw;
        EXPECT_EQ(slime.monsterType, c.after) << c.draw;
    }
    // A boss is not rolled: 42 lies far outside 1 to 10 and still survives the revival.
    slime.monsterType = MonsterType::boss;
    slime.level->current = 42;
    slime.Revive();
    EXPECT_EQ(slime.level->current, 42);
}

TEST_F(MonsterTest, AnAggressorTakesTheTargetOnlyWhenClearlyNearer) {
    // Measured against the hero's distance of 3: 2.4 / 3 = 0.8 and 2.37 / 3 = 0.79.
    Hero& rival = stage.Spawn<Hero>("Hero", {0, 2.4f});
    Hero& nearer = stage.Spawn<Hero>("Hero", {0, -2.37f});
    slime.OnAggro(&hero);
    EXPECT_EQ(slime.target.get(), &hero);
    slime.OnAggro(&rival);  // 0.8 of the distance is not enough; 0.79 is
    EXPECT_EQ(slime.target.get(), &hero);
    slime.OnAggro(&nearer);
    EXPECT_EQ(slime.target.get(), &nearer);

    Monster& other = stage.Spawn<Monster>("Slime", {1, 0});
    // With no target to compare against and the other slime only 1 away, distance cannot be why it
    // is refused.
    slime.target = Ref<Entity>{};
    slime.OnAggro(&other);
    EXPECT_FALSE(slime.target);
}

TEST_F(MonsterTest, ATargetBeyondTheLeashIsDroppedAndTheMonsterWalksHome) {
    slime.target = Ref<Entity>{&hero};
    EXPECT_EQ(Evaluate(), "IDLE");  // in reach of the leash: it picks a skill, and has none

    hero.object().SetPosition({5.6f, 0});  // its edge is 5.1 from the start
    // From here the hero is only about 3.7 away, so the drop shows that the leash is measured from
    // the start point and not from where the monster stands.
    slime.object().SetPosition({2, 1});
    EXPECT_EQ(Evaluate(), "MOVING");
    EXPECT_FALSE(slime.target);
    EXPECT_EQ(slime.object().Get<NavAgent>()->destination(), Vec2(0, 0));
    // The way home is about 2.24 long and takes a little over a second at speed 2, so 3 seconds
    // leave room to arrive.
    stage.Run(3);
    EXPECT_EQ(slime.state(), "IDLE");
    EXPECT_LT(Distance(slime.position(), {0, 0}), 0.01f);
}

TEST_F(MonsterTest, ATargetInASafeZoneMakesItGiveUpAndComeBackWhole) {
    slime.target = Ref<Entity>{&hero};
    hero.inSafeZone = true;
    slime.health->SetCurrent(60);
    // DEAD is reached here with health left: the state stands for giving up and stays until the
    // respawn time, and the health is not touched on the way in.
    EXPECT_EQ(Evaluate(), "DEAD");
    EXPECT_FALSE(slime.target);
    EXPECT_EQ(slime.health->current(), 60);
    // The respawn is due after 10 seconds, without the 30 seconds that a killed slime first lies
    // visible.
    EXPECT_DOUBLE_EQ(slime.respawnTimeEnd, stage.server.now() + 10);

    // Back at its start after the respawn time, whole.
    slime.object().SetPosition({4, 4});
    stage.Run(10.1);
    EXPECT_EQ(slime.state(), "IDLE");
    EXPECT_EQ(slime.health->current(), slime.health->max());
    EXPECT_LT(Distance(slime.position(), {0, 0}), 0.01f);
}

TEST_F(MonsterTest, ACastOutlastsATargetInASafeZoneUnlessTheSkillEndsWithItsTarget) {
    for (const char* skillName : {"Bite", "Lunge"}) {
        const auto& data = *stage.server.content().Find<ScriptableSkill>(skillName);
        // Emptied on each pass so that index 0 is the skill of this pass.
        slime.skills->skills.Clear();
        Skill skill;
        skill.hash = AssetKey<ScriptableSkill>{data};
        // Five seconds ahead, so the cast cannot finish during the evaluation and only the safe
        // zone can end it.
        skill.castTimeEnd = stage.server.now() + 5;
        skill.effectTimeEnd = skill.castTimeEnd;
        slime.skills->skills.Add(skill);
        slime.skills->currentSkill = 0;
        slime.skills->casting = true;
        slime._state = std::string{"CASTING"};
        // Set again on each pass, because giving up clears the target. Lunge authors
        // cancelCastIfTargetDied and Bite does not, which decides between the two results.
        slime.target = Ref<Entity>{&hero};
        hero.inSafeZone = true;
        EXPECT_EQ(Evaluate(), data.cancelCastIfTargetDied ? "DEAD" : "CASTING") << skillName;
    }
}

TEST_F(MonsterTest, TheLootOwnerTravelsAsItsObjectAloneAndIsFoundThere) {
    // Sends out the changes left from spawning, so that the delta below holds the loot owner
    // alone.
    stage.Settle();
    slime.SetAttackedBy(&hero);
    Writer delta;
    slime.OnSerialize(delta, false);
    // The one mask before the creature's fields and again before the monster's, then the owner's id without a
    // component's index.
    std::vector<uint8_t> expected{0x20, 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0, 0, 0, 0};
    const uint32_t id = hero.netId();
    // The id follows as four bytes, lowest first: an id of 258 would give 2, 1, 0, 0. With the two
    // masks of eight bytes the record is 20 bytes long.
    for (int shift = 0; shift < 32; shift += 8) expected.push_back(static_cast<uint8_t>(id >> shift));
    EXPECT_EQ(std::vector<uint8_t>(delta.bytes().begin(), delta.bytes().end()), expected);

    stage.Settle();
    const Ref<Monster> seen = heroClient.See(slime);
    ASSERT_TRUE(seen);
    // The id must resolve to the client's own copy of the hero, not to the server's object.
    EXPECT_EQ(seen->attackedBy().get(), heroClient.See(hero).get());
}

TEST_F(MonsterTest, ACorpseLiesThenHidesThenRespawnsClean) {
    slime.SetAttackedBy(&hero);
    slime.SetKilledBy(&hero);
    slime.SetGold(30);
    slime.object().SetPosition({2, 2});
    slime.health->SetCurrent(0);
    stage.Frames();
    EXPECT_EQ(slime.state(), "DEAD");
    // Hiding and respawning reuse the same object, so this reference stays valid to the end of the
    // test.
    const auto& identity = *slime.object().Get<NetworkIdentity>();

    // The corpse is visible for 30 seconds: 29.9 falls short of that and the next 0.2 crosses it.
    // Another 10 seconds then pass the respawn time, which starts to count when the corpse is
    // hidden.
    stage.Run(29.9);
    EXPECT_FALSE(identity.isForceHidden());
    stage.Run(0.2);
    EXPECT_TRUE(identity.isForceHidden());
    EXPECT_EQ(slime.state(), "DEAD");

    stage.Run(10);
    EXPECT_EQ(slime.state(), "IDLE");
    EXPECT_FALSE(identity.isForceHidden());
    EXPECT_EQ(slime.health->current(), slime.health->max());
    EXPECT_EQ(slime.gold(), 0);
    EXPECT_FALSE(slime.attackedBy());
    EXPECT_FALSE(slime.killedBy());
    EXPECT_LT(Distance(slime.position(), {0, 0}), 0.01f);
}

TEST_F(MonsterTest, AHiddenCorpseWhoseRespawnIsBroughtForwardReturnsAtOnce) {
    slime.health->SetCurrent(0);
    // Between the hiding at 30 seconds and the normal respawn at 40, so a return right after the
    // reset can come from nothing else.
    stage.Run(31);
    ASSERT_TRUE(slime.object().Get<NetworkIdentity>()->isForceHidden());
    slime.ResetRespawnTime();
    stage.Frames();
    EXPECT_EQ(slime.state(), "IDLE");
    EXPECT_GT(slime.health->current(), 0);
}

TEST(MonsterLife, OneThatDoesNotRespawnIsGoneAfterItsLifetime) {
    Stage stage{CreatureContent(), "Field"};
    Object& monster = stage.server.Make("Slime");
    // Both fields are set between Make and the network spawn, so they are in place when the
    // monster's life begins. With respawn off, respawnTime serves as its lifetime.
    monster.Get<Monster>()->respawn = false;
    monster.Get<Monster>()->respawnTime = 1;
    stage.server.network().server.Spawn(monster);
    // The link turns false once the object is destroyed. The plain reference above must not be
    // used after that.
    const Ref<Object> link{&monster};
    stage.Run(0.9);
    EXPECT_TRUE(link);
    stage.Run(0.2);
    EXPECT_FALSE(link);
}

}  // namespace
}  // namespace qinglan::creatures
