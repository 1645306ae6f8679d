/*
 * Drives a player's skills from the owner's side and checks what the server makes of it. Requests
 * go out through the client's copy of PlayerSkills, cross over while the stage settles, and are
 * judged on the server's copy. Most tests set up state directly on the server objects first.
 * Hero's UpdateServer returns the state it is in, so no state machine starts a cast or clears the
 * chosen skill between steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "core/skills/PlayerSkills.h"
#include "core/skills/SkillWorld.h"
#include "core/vitals/Level.h"

namespace qinglan::skilltest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Positions in the Knight's skillTemplates, so they must follow the order there. With four
// templates, 4 is the first index that names nothing.
constexpr int bolt = 0, jab = 1, mend = 2, vigor = 3;

// The members are initialised in the order they are declared, and each needs those before it:
// skills belongs to knight, and client joins with that knight, whose skill records must exist by
// then.
class PlayerSkillsTest : public SkillStage {
protected:
    Hero& knight = Make();
    PlayerSkills& skills = *knight.object().Get<PlayerSkills>();
    Peer& client = stage.Join(knight.object());
    // Stands 3 away, within Bolt's range of 5 at level 1.
    Caster& dummy = Spawn<Caster>("Trio", {3, 0});

    // As the character is loaded: one record for each of its templates.
    Hero& Make() {
        Hero& hero = stage.server.Make<Hero>("Knight");
        auto& own = *hero.object().Get<PlayerSkills>();
        // Bolt starts at level 1 through learnDefault, the others unlearned at level 0.
        for (const ScriptableSkill* data : own.skillTemplates) own.skills.Add(Skill{*data, now()});
        return hero;
    }

    // The client's copies, looked up anew at each call. Commands are sent from these, while skills
    // and knight are the server's objects.
    PlayerSkills& mine() { return *client.See(skills); }
    Hero& me() { return *client.See(knight); }

    void Use(int index, Vec2 direction = {1, 0}, Vec2 mouse = {7, 8}) {
        mine().CmdUse(index, direction, mouse);
        // The command reaches the server only as the stage runs, so results are read after this.
        stage.Settle();
    }
    // Changes the level on the server without any of the checks an upgrade makes.
    void SetLevel(int index, int level) {
        Skill skill = skills.skills[index];
        skill.level = level;
        skills.skills.Set(index, skill);
    }
};

TEST_F(PlayerSkillsTest, UseNamesTheSkillAndItsAimAndNothingMore) {
    Use(bolt, {0.6f, 0.8f}, {7, 8});
    EXPECT_EQ(skills.currentSkill, bolt);
    EXPECT_EQ(skills.currentSkillDirection, (Vec2{0.6f, 0.8f}));
    EXPECT_EQ(knight.lookDirection, (Vec2{0.6f, 0.8f}));
    EXPECT_EQ(knight.mousePosition, (Vec2{7, 8}));
    EXPECT_EQ(skills.SkillDirection(), (Vec2{0.6f, 0.8f}));
    EXPECT_FALSE(skills.casting);  // the state machine starts it

    // Cleared by hand, so that the second use has to set it again.
    skills.currentSkill = -1;
    Use(bolt, {0, 0});
    EXPECT_EQ(skills.currentSkillDirection, (Vec2{0.6f, 0.8f}));  // no direction: the present facing
}

TEST_F(PlayerSkillsTest, UseIsRefusedForSkillsThatCannotStartNow) {
    Skill cooling = skills.skills[bolt];
    cooling.cooldownEnd = now() + 10;
    skills.skills.Set(bolt, cooling);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Use(bolt);  // on cooldown
    Use(jab);  // not learned
    Use(4);  // no such skill
    Use(-1);
    // Once Jab is learned and ready, only the direction or mouse position that is not finite is
    // left to refuse it.
    SetLevel(jab, 1);
    Use(jab, {nan, 0});
    Use(jab, {1, 0}, {std::numeric_limits<float>::infinity(), 0});
    EXPECT_EQ(skills.currentSkill, -1);

    // Jab would be accepted by now, so each refusal here is due to the state alone.
    for (const std::string_view state : {EntityState::stunned, EntityState::dead, EntityState::trading,
                                         EntityState::crafting, EntityState::gathering}) {
        knight._state = std::string{state};
        Use(jab);
        EXPECT_EQ(skills.currentSkill, -1) << state;
    }
}

// A running cast holds its place in two steps, first by casting and then by finishing. The
// requested Jab is ready throughout, so only these flags keep it out.
TEST_F(PlayerSkillsTest, UseDuringARunningCastLeavesTheRunningSkillInPlace) {
    SetLevel(jab, 1);
    knight._state = std::string{EntityState::casting};
    skills.currentSkill = bolt;
    skills.StartCast(skills.skills[bolt]);
    Use(jab);
    EXPECT_EQ(skills.currentSkill, bolt);

    skills.casting = false;  // the cast is over, its effect still to come
    Use(jab);
    EXPECT_EQ(skills.currentSkill, bolt);

    // With both flags clear the request goes through, although the state still reads casting.
    skills.finishing = false;
    Use(jab);
    EXPECT_EQ(skills.currentSkill, jab);
}

TEST_F(PlayerSkillsTest, UpgradingSpendsSkillExperienceWhenEveryNeedIsMet) {
    // Bolt is known by default, so it is put back to 0 to be learned from the start. Its needs
    // grow by level: level 1 asks for player level 2 and 10 points, level 2 for player level 3 and
    // 15 points.
    SetLevel(bolt, 0);
    skills.skillExperience = 100;
    mine().CmdUpgrade(bolt);  // learning it asks for player level 2
    stage.Settle();
    EXPECT_EQ(skills.skills[bolt].level, 0);

    knight.level->current = 2;
    mine().CmdUpgrade(bolt);  // and 10 points
    stage.Settle();
    EXPECT_EQ(skills.skills[bolt].level, 1);
    EXPECT_EQ(skills.skillExperience, 90);

    mine().CmdUpgrade(bolt);  // level 2 asks for player level 3
    stage.Settle();
    EXPECT_EQ(skills.skills[bolt].level, 1);

    knight.level->current = 10;
    // One point short, with the player level now more than enough.
    skills.skillExperience = 14;
    mine().CmdUpgrade(bolt);  // and 15 points
    stage.Settle();
    EXPECT_EQ(skills.skills[bolt].level, 1);

    skills.skillExperience = 100;
    SetLevel(jab, 1);
    mine().CmdUpgrade(mend);  // Bolt must reach level 2 first
    mine().CmdUpgrade(jab);  // at its highest level
    stage.Settle();
    EXPECT_EQ(skills.skills[mend].level, 0);
    EXPECT_EQ(skills.skills[jab].level, 1);

    // The commands are carried out in the order they were sent, so Bolt is at level 2 when Mend is
    // judged. The other way round Mend would be refused again.
    mine().CmdUpgrade(bolt);
    mine().CmdUpgrade(mend);
    stage.Settle();
    EXPECT_EQ(skills.skills[bolt].level, 2);
    EXPECT_EQ(skills.skills[mend].level, 1);
    // Mend has no experience cost authored, so only Bolt's 15 points are gone.
    EXPECT_EQ(skills.skillExperience, 100 - 15);
    // Asked of the client's copy, so this also shows that the new levels arrived there.
    EXPECT_TRUE(mine().HasLearnedWithLevel("Bolt", 2));
    EXPECT_FALSE(mine().HasLearned("Vigor"));
}

TEST_F(PlayerSkillsTest, TryUseSendsAReadySkillInReachAndWalksTowardsOneOutOfReach) {
    knight.target = Ref<Entity>{&dummy};
    // The target is set on the server and has to reach the client before TryUse there can aim at
    // it.
    stage.Settle();
    mine().TryUse(bolt);
    stage.Settle();
    EXPECT_EQ(skills.currentSkill, bolt);
    EXPECT_EQ(skills.currentSkillDirection, (Vec2{1, 0}));  // towards the target

    skills.currentSkill = -1;
    knight.target = Ref<Entity>{&Spawn<Caster>("Trio", {0, 20})};
    stage.Settle();
    mine().TryUse(bolt);
    stage.Settle();
    EXPECT_EQ(skills.currentSkill, -1);
    EXPECT_EQ(me().useSkillWhenCloser, bolt);
    // The client's own Legs are sent off, and no command is given yet. Stopping 4 away leaves the
    // target within Bolt's range of 5.
    EXPECT_THAT(client.See(knight)->object().Get<Legs>()->walks, ElementsAre(Pair(Vec2{0, 20}, 4.0f)));
}

TEST_F(PlayerSkillsTest, TryUseQueuesBehindARunningCastAndIgnoresASkillThatIsNotReady) {
    knight.target = Ref<Entity>{&dummy};
    knight._state = std::string{EntityState::casting};
    stage.Settle();
    mine().TryUse(jab);
    mine().TryUse(bolt);
    // The queue is kept on the client, so it can be read without settling.
    EXPECT_EQ(me().pendingSkill, bolt);

    knight._state = std::string{EntityState::idle};
    Skill cooling = skills.skills[bolt];
    cooling.cooldownEnd = now() + 10;
    skills.skills.Set(bolt, cooling);
    // Out of reach, so a walk would begin here if the cooldown did not prevent it.
    knight.target = Ref<Entity>{&Spawn<Caster>("Trio", {0, 20})};
    stage.Settle();
    mine().TryUse(bolt);
    stage.Settle();
    EXPECT_EQ(me().useSkillWhenCloser, -1);
    EXPECT_THAT(me().object().Get<Legs>()->walks, IsEmpty());
    EXPECT_EQ(skills.currentSkill, -1);

    // Called on the server's object, it does nothing but log the message, once.
    skills.TryUse(bolt);
    EXPECT_EQ(stage.server.logged.Take("[Client] function 'System.Void PlayerSkills::TryUse(System.Int32,"
                                       "System.Boolean)' called when client was not active"),
              1);
}

// The boss is a Monster and pays by its level and its distance from the player's level. The dummy
// is a plain Entity and adds nothing to the 69 points.
TEST_F(PlayerSkillsTest, OnlyMonsterKillsPaySkillExperience) {
    auto& boss = Spawn<Slime>("Slime");
    boss.monsterType = MonsterType::boss;
    knight.level->current = 20;
    boss.level->current = 13;  // 30 points, shrunk to 29 at 7 levels away
    skills.OnKilledEnemy(&boss);
    EXPECT_EQ(skills.skillExperience, 29);
    boss.level->current = 16;  // 40 points, in full at 4 levels away
    skills.OnKilledEnemy(&boss);
    EXPECT_EQ(skills.skillExperience, 29 + 40);
    skills.OnKilledEnemy(&dummy);
    EXPECT_EQ(skills.skillExperience, 69);
}

TEST_F(PlayerSkillsTest, BuffsLoadedWithTheCharacterShowTheirGlowOnThePlayer) {
    Hero& loaded = Make();
    auto& own = *loaded.object().Get<PlayerSkills>();
    // The buffs are in place before Join, as with a loaded character, so their effects have to be
    // shown when the player starts.
    own.buffs.Add(Buff{Template<Glow>("Might"), 1, now()});
    own.buffs.Add(Buff{Template<Glow>("Blessing"), 1, now() - 100});  // already over
    loaded.target = Ref<Entity>{&dummy};
    stage.Join(loaded.object());
    EXPECT_THAT(Tally::Of(loaded).spawned, ElementsAre("Might"));
    // A Glow notes the caster's target as it is spawned. The player is therefore made the target
    // for that moment, and the former target is put back afterwards, which the next check
    // confirms.
    EXPECT_THAT(Tally::Of(loaded).spawnTargets, ElementsAre(&loaded));
    EXPECT_EQ(Ref<Entity>{loaded.target}.get(), &dummy);
}

}  // namespace
}  // namespace qinglan::skilltest
