/*
 * Exercises skills and buffs on a server-side golem, with timing, costs, buff lifetimes, bonus
 * sums and single records each under their own fixture. The casting tests play the server's part
 * by hand: a skill is made current, then StartCast, FinishCast and FinishSkill are called in that
 * order, with the clock moved by the stage where time matters. Effects are read from the golem's
 * Tally, and what clients learn from a watching peer's copies, which are compared after the stage
 * has settled. Expected numbers rest on the Bolt, Vigor, Might and Blessing templates.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/skills/MonsterSkills.h"
#include "core/skills/SkillWorld.h"
#include "core/vitals/Level.h"
#include "support/Allocations.h"

namespace qinglan::skilltest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SkillCasting : public SkillStage {
protected:
    // Members initialise in declaration order, so the golem must stay above the skills and the
    // tally taken from it.
    Caster& golem = Spawn<Caster>("Golem");
    Caster& dummy = Spawn<Caster>("Trio", {3, 0});
    Peer& watcher = stage.Join(stage.server.Make("Golem", {1, 1}));
    MonsterSkills& skills = *golem.object().Get<MonsterSkills>();
    Tally& tally = Tally::Of(golem);

    void SetUp() override {
        golem.target = Ref<Entity>{&dummy};
        stage.Settle();
    }

    // What the watching client was told of the golem's casts.
    const std::vector<std::string>& heard() { return Tally::Of(*watcher.See(golem)).heard; }

    // The index goes in before StartCast because current() looks the skill up through it, and
    // CancelCast does nothing while no skill is current.
    void Request(int index) {
        skills.currentSkill = index;
        skills.StartCast(skills.skills[index]);
    }
    // This is a reference to the live entry, so a test that wants the earlier state must copy it.
    // It needs a current skill: after CancelCast(true) the index is -1.
    const Skill& current() { return skills.skills[skills.currentSkill]; }
};

TEST_F(SkillCasting, ACastRunsItsTimesThenPaysWithManaAndCooldownAndIsAppliedAtTheEndOfItsEffect) {
    const double start = now();
    Request(0);
    EXPECT_TRUE(skills.casting);
    EXPECT_TRUE(skills.finishing);
    EXPECT_DOUBLE_EQ(current().castTimeEnd, start + 1);
    // Both ends count from the start of the cast: 1 s of casting and 1.5 s of effect leave 0.5 s
    // of effect once the cast is over.
    EXPECT_DOUBLE_EQ(current().effectTimeEnd, start + 1.5);
    EXPECT_TRUE(current().IsCasting(start + 0.5));
    EXPECT_FALSE(current().IsCasting(start + 1));  // at the end time exactly
    EXPECT_FLOAT_EQ(current().CastTimeRemaining(start + 1), 0);
    EXPECT_FLOAT_EQ(current().EffectTimeRemaining(start + 1), 0.5f);

    stage.Run(1);
    const double castEnd = now();
    skills.FinishCast(current());
    EXPECT_FALSE(skills.casting);
    EXPECT_TRUE(skills.finishing);
    EXPECT_EQ(golem.mana->current(), 90);
    EXPECT_DOUBLE_EQ(current().cooldownEnd, castEnd + 3);  // from the end of the cast
    EXPECT_THAT(tally.spawned, ElementsAre("Bolt"));
    EXPECT_THAT(tally.applied, IsEmpty());

    // Set between the two steps, and it is this direction that the effect records, so the aim is
    // read when the effect ends.
    golem.lookDirection = {1, 0};
    skills.FinishSkill(current());
    EXPECT_FALSE(skills.finishing);
    EXPECT_THAT(tally.applied, ElementsAre("Bolt"));
    EXPECT_THAT(tally.directions, ElementsAre(Vec2{1, 0}));

    stage.Settle();
    EXPECT_THAT(heard(), ElementsAre("started Bolt", "cast Bolt", "finished Bolt"));
    EXPECT_EQ(watcher.See(skills)->skills[0], skills.skills[0]);
    EXPECT_TRUE(watcher.See(skills)->skills[0].IsOnCooldown(watcher.now()));
}

TEST_F(SkillCasting, ACastWhoseFinalChecksFailCostsNothingAndDoesNothingYetIsStillFinished) {
    Request(0);
    // A copy, since comparing current() with a reference to itself could never fail.
    const Skill started = current();
    golem.mana->SetCurrent(9);  // below the cost
    skills.FinishCast(current());
    EXPECT_EQ(golem.mana->current(), 9);
    EXPECT_EQ(current(), started);  // no cooldown
    EXPECT_THAT(tally.spawned, IsEmpty());
    // The flag stays up after the failed checks, so FinishSkill still has a cast to close; the
    // watcher hears "finished" without a "cast" in between.
    EXPECT_TRUE(skills.finishing);

    skills.FinishSkill(current());
    EXPECT_THAT(tally.applied, IsEmpty());
    stage.Settle();
    EXPECT_THAT(heard(), ElementsAre("started Bolt", "finished Bolt"));
}

// At level 75 the cost is 10 × 1.5 = 15, leaving 85 of 100. In the last case the cost is 20 but
// the pool holds 12: that passes the check for 10, and the pool stops at 0 instead of falling to
// -8.
TEST_F(SkillCasting, TheManaCostGrowsWithTheCastersLevelAndMayEmptyThePool) {
    struct Case {
        int level;
        int mana;
        int left;
    };
    // 10 × (L / 150 + 1), truncated; the self check asks only for the unscaled 10.
    for (const Case& c :
         {Case{1, 100, 90}, Case{75, 100, 85}, Case{150, 100, 80}, Case{300, 100, 70}, Case{150, 12, 0}}) {
        golem.level->current = c.level;
        golem.mana->SetCurrent(c.mana);
        // Each round leaves a cast still finishing and a cooldown running, and the clock stands
        // still in this loop. Both are cleared here, or the next round would begin on a skill that
        // is not ready.
        skills.CancelCast();
        Skill ready = skills.skills[0];
        ready.cooldownEnd = 0;
        skills.skills.Set(0, ready);
        Request(0);
        skills.FinishCast(current());
        EXPECT_EQ(golem.mana->current(), c.left) << c.level;
    }
}

TEST_F(SkillCasting, ACancelledCastCostsNoCooldownAndWithoutACurrentSkillNothingChanges) {
    skills.casting = true;
    skills.CancelCast();
    EXPECT_TRUE(skills.casting);  // there was no current skill

    Request(0);
    // With false the index survives, which is what lets current() be read below.
    skills.CancelCast(false);
    EXPECT_EQ(skills.currentSkill, 0);
    EXPECT_FALSE(skills.casting);
    EXPECT_FALSE(skills.finishing);
    EXPECT_TRUE(current().IsReady(now()));
    EXPECT_LT(current().effectTimeEnd, now());

    // Applying what was cancelled would be a free hit.
    skills.FinishSkill(current());
    EXPECT_THAT(tally.applied, IsEmpty());

    skills.CancelCast(true);
    EXPECT_EQ(skills.currentSkill, -1);
}

TEST_F(SkillCasting, CastingStepsBelongToTheServer) {
    MonsterSkills& copy = *watcher.See(skills);
    copy.StartCast(copy.skills[0]);
    // No skill is current here, yet the refusal is still logged, so the server check comes before
    // the look at the current skill.
    copy.CancelCast();
    EXPECT_EQ(watcher.logged.Take("[Server] function 'System.Void Skills::StartCast(Skill)' called when server was not "
                                  "active"),
              1);
    EXPECT_EQ(watcher.logged.Take("Skills::CancelCast(System.Boolean)"), 1);
    EXPECT_FALSE(copy.casting);
}

class SkillBuffs : public SkillStage {
protected:
    Caster& golem = Spawn<Caster>("Golem");
    Peer& watcher = stage.Join(stage.server.Make("Golem", {1, 1}));
    MonsterSkills& skills = *golem.object().Get<MonsterSkills>();
    const Glow& might = Template<Glow>("Might");
    const Glow& blessing = Template<Glow>("Blessing");

    // Gives name and level in list order, so one comparison shows replacement, position and
    // strength together.
    std::vector<std::string> names() {
        std::vector<std::string> all;
        for (const Buff& buff : skills.buffs) all.push_back(buff.name() + fmt::format("@{}", buff.level));
        return all;
    }
};

// Might lasts 20 s at level 3 and 10 s at level 1. The weaker cast therefore costs both the level
// and the longer time, while slot 0 stays Might's.
TEST_F(SkillBuffs, ABuffOfTheSameNameIsReplacedInPlaceEvenByAWeakerOne) {
    skills.AddOrRefreshBuff(Buff{might, 3, now()});
    skills.AddOrRefreshBuff(Buff{blessing, 1, now()});
    EXPECT_FLOAT_EQ(skills.buffs[0].BuffTimeRemaining(now()), 20);
    skills.AddOrRefreshBuff(Buff{might, 1, now()});
    EXPECT_THAT(names(), ElementsAre("Might@1", "Blessing@1"));
    EXPECT_FLOAT_EQ(skills.buffs[0].BuffTimeRemaining(now()), 10);
}

TEST_F(SkillBuffs, AnExpiredBuffCountsUntilTheNextServerFrameRemovesIt) {
    skills.AddOrRefreshBuff(Buff{blessing, 1, now()});
    skills.AddOrRefreshBuff(Buff{might, 1, now() - 10});  // ends now
    skills.AddOrRefreshBuff(Buff{blessing, 1, now()});
    // Vigor gives 4, Blessing 2 and the Might that has just ended still 3; adding another buff did
    // not sweep it out.
    EXPECT_EQ(skills.GetATKBonus(), 4 + 2 + 3);  // the learned passive too
    stage.Frames(1);
    EXPECT_THAT(names(), ElementsAre("Blessing@1"));
    stage.Settle();
    EXPECT_EQ(watcher.See(skills)->buffs.size(), 1);
}

TEST_F(SkillBuffs, DeathKeepsOnlyTheBuffsThatOutlastItAndEndsTheCast) {
    skills.AddOrRefreshBuff(Buff{might, 1, now()});
    skills.AddOrRefreshBuff(Buff{blessing, 2, now()});
    skills.currentSkill = 0;
    skills.StartCast(skills.skills[0]);
    // No frame runs between this and the checks, so the buffs and the cast are dealt with inside
    // the change of health itself.
    golem.health->SetCurrent(0);
    EXPECT_THAT(names(), ElementsAre("Blessing@2"));
    EXPECT_EQ(skills.currentSkill, -1);
    EXPECT_FALSE(skills.casting);
}

class SkillBonuses : public SkillStage {
protected:
    Caster& golem = Spawn<Caster>("Golem");  // Bolt and the passive Vigor, both at level 1
    MonsterSkills& skills = *golem.object().Get<MonsterSkills>();

    // Entries are changed on a copy and put back through Set. Level 0 means unlearned.
    void SetLevels(int bolt, int vigor) {
        Skill skill = skills.skills[0];
        skill.level = bolt;
        skills.skills.Set(0, skill);
        skill = skills.skills[1];
        skill.level = vigor;
        skills.skills.Set(1, skill);
    }
};

TEST_F(SkillBonuses, LearnedPassivesAndEveryBuffAddUp) {
    SetLevels(3, 0);
    EXPECT_EQ(skills.GetATKBonus(), 0);  // an unlearned passive and an active skill add nothing

    SetLevels(3, 2);
    skills.AddOrRefreshBuff(Buff{Template<Glow>("Might"), 1, now()});
    skills.AddOrRefreshBuff(Buff{Template<Glow>("Blessing"), 1, now()});
    // Vigor at level 2 gives 5, Might 3 and Blessing 2; Bolt's level 3 adds nothing.
    EXPECT_EQ(skills.GetATKBonus(), 5 + 3 + 2);
    EXPECT_EQ(skills.GetPATKBonus(), 10);
    EXPECT_EQ(skills.GetMATKBonus(), 10);
    EXPECT_FLOAT_EQ(skills.GetBlockChanceBonus(), 0.15f);
    EXPECT_FLOAT_EQ(skills.GetATKBonusPercent(), 15);
    EXPECT_EQ(skills.GetDefenseBonus(), 0);
    EXPECT_FLOAT_EQ(skills.GetStunChanceBonus(), 0);
}

TEST_F(SkillBonuses, RecoveryRoundsEachFractionOfTheMaximumToEven) {
    ASSERT_EQ(golem.health->max(), 1000);
    // Halves go to the even neighbour, so 12.5 becomes 12 where rounding half up would give 13.
    EXPECT_EQ(skills.GetHealthRecoveryBonus(), 2 + 12);  // 0.0125 of 1000 is 12.5
    skills.AddOrRefreshBuff(Buff{Template<Glow>("Might"), 1, now()});
    EXPECT_EQ(skills.GetHealthRecoveryBonus(), 2 + 12 + 14);  // 13.5 rounds up to the even 14
    EXPECT_EQ(skills.GetManaRecoveryBonus(), 0);
    // The pool's own rate of 1 comes on top of the skills' 28.
    EXPECT_EQ(golem.health->recoveryRate(), 1 + 28);
}

TEST_F(SkillBonuses, ReadingTheSumsAndKeepingLiveBuffsAllocateNothing) {
    skills.AddOrRefreshBuff(Buff{Template<Glow>("Might"), 1, now()});
    (void)golem.health->recoveryRate();  // the pool gathers its bonus sources on first use

    const AllocationCount allocations;
    const auto witness = std::make_unique<int>(1);  // the count sees what is allocated
    // Must hold before the real check: a counter that saw nothing would let the last line pass for
    // the wrong reason. From here the count has to stay at 1.
    ASSERT_EQ(allocations.count(), 1);
    skills.CleanupBuffs();
    EXPECT_EQ(golem.health->recoveryRate(), 1 + 2 + 12 + 14);
    EXPECT_EQ(skills.GetATKBonus() + skills.GetDefenseBonus(), 4 + 3);
    EXPECT_EQ(allocations.count(), 1);
}

class SkillRecords : public SkillStage {};

TEST_F(SkillRecords, ANewSkillIsReadyAndItsTextsFollowItsLevel) {
    const Strike& bolt = Template<Strike>("Bolt");
    Skill skill{bolt, 100};
    EXPECT_EQ(skill.level, 1);  // learned by default
    EXPECT_EQ(Skill(Template<Strike>("Jab"), 100).level, 0);
    EXPECT_TRUE(skill.IsReady(100));
    EXPECT_FLOAT_EQ(skill.CooldownRemaining(100), 0);
    EXPECT_FLOAT_EQ(skill.castRange(), 5);

    skill.level = 0;
    // An unlearned skill describes its first level, since level 0 has no numbers of its own to
    // show.
    EXPECT_EQ(skill.ToolTip(true), "Bolt at 1 with needs");
    EXPECT_EQ(skill.ShowDescription(), "<b>雷击 Lv 0</b>\n需要等级:2 需要点数:10");
    skill.level = 3;
    EXPECT_EQ(skill.ToolTip(), "Bolt at 3");
    EXPECT_EQ(skill.ShowDescription(), "<b>雷击 Lv 3</b>\n");
    // The needs are those of the next level: 2 and 10 from level 0, 5 and 25 from level 3.
    EXPECT_EQ(skill.upgradeRequiredLevel(), 5);  // the level above the highest still has its numbers
    EXPECT_EQ(skill.upgradeRequiredSkillExperience(), 25);
}

TEST_F(SkillRecords, ARecordWithoutItsTemplateFailsWhenItIsUsed) {
    Skill lost;
    // A hash with no template behind it can be stored freely; the failure comes only when a value
    // is read through it.
    lost.hash = {-17, nullptr};
    try {
        (void)lost.castTime();
        // Reached only if castTime() returns. The try block is there so that the message can be
        // checked as well as the type.
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(),
                     "There is no ScriptableSkill with hash=-17. Make sure that all ScriptableSkills are in the "
                     "Resources folder so they are loaded properly.");
    }
    Buff notABuff;
    // A template that exists but is no buff fails with a different exception from one that is
    // missing.
    notABuff.hash = Template<Strike>("Bolt");
    EXPECT_THROW((void)notABuff.buffTime(), std::invalid_argument);
    const Buff buff{Template<Glow>("Might"), 2, 0};
    EXPECT_EQ(buff.damageBonus(), 3);
    EXPECT_FLOAT_EQ(buff.ATKBonusPercent(), 5);
    EXPECT_FLOAT_EQ(buff.BuffTimeRemaining(15), 0);
}

}  // namespace
}  // namespace qinglan::skilltest
