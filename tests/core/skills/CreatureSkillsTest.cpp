/*
 * Checks how creatures other than players come by their skills and choose the next one. Spawning
 * fills the skill list from the templates, so whatever decides the levels has to be set between
 * Make and Spawn. The tests then move lastSkill, cooldowns and levels by hand and ask NextSkill
 * again, without running a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/skills/MonsterSkills.h"
#include "core/skills/NpcSkills.h"
#include "core/skills/PetSkills.h"
#include "core/skills/SkillWorld.h"
#include "core/vitals/Level.h"

namespace qinglan::skilltest {
namespace {

using testing::ElementsAre;

class CreatureSkills : public SkillStage {
protected:
    std::vector<int> levelsOf(const Skills& skills) {
        std::vector<int> levels;
        for (const Skill& skill : skills.skills) levels.push_back(skill.level);
        return levels;
    }

    // Entries are changed by copying one, editing the copy and storing it with Set.
    void PutOnCooldown(Skills& skills, int index) {
        Skill skill = skills.skills[index];
        skill.cooldownEnd = now() + 5;
        skills.skills.Set(index, skill);
    }
};

TEST_F(CreatureSkills, AMonsterLearnsEveryTemplateAtItsLevelRateAndUsesThemInTurn) {
    auto& trio = *Spawn("Trio").Get<MonsterSkills>();  // Bolt, Jab, and Kick which costs more than it has
    EXPECT_THAT(levelsOf(trio), ElementsAre(1, 1, 1));  // learned by default or not

    std::vector<int> chosen;
    for (int i = 0; i < 3; ++i) {
        // The caller records the choice, as the search goes on from lastSkill. After Jab it passes
        // over Kick, whose 500 mana exceeds the 100 there is, and wraps round to Bolt.
        trio.lastSkill = trio.NextSkill();
        chosen.push_back(trio.lastSkill);
    }
    EXPECT_THAT(chosen, ElementsAre(0, 1, 0));

    PutOnCooldown(trio, 1);
    trio.lastSkill = 0;
    // The search comes back to the last skill itself when nothing else is ready.
    EXPECT_EQ(trio.NextSkill(), 0);  // Jab waits, Kick is too costly
    PutOnCooldown(trio, 0);
    EXPECT_EQ(trio.NextSkill(), -1);

    EXPECT_FLOAT_EQ(trio.CurrentCastRange(), 0);
    trio.currentSkill = 0;
    // Bolt's range counts even while it is on cooldown.
    EXPECT_FLOAT_EQ(trio.CurrentCastRange(), 5);
}

TEST_F(CreatureSkills, AMonstersSkillLevelIsAFifthOfItsHighestLevel) {
    // 37 / 5 is 7.4, cut to 7. Bolt's own maxLevel of 3 does not cap it.
    EXPECT_THAT(levelsOf(*Spawn("Ogre").Get<MonsterSkills>()), ElementsAre(7));
}

TEST_F(CreatureSkills, AMonsterWithoutSkillsOrAtLevelRateZeroStillBehaves) {
    auto& idler = *Spawn("Idler").Get<MonsterSkills>();
    EXPECT_EQ(idler.NextSkill(), -1);

    Object& golem = stage.server.Make("Golem");
    golem.Get<MonsterSkills>()->levelRate = 0;
    stage.server.network().server.Spawn(golem);
    const Skill bolt = golem.Get<MonsterSkills>()->skills[0];
    EXPECT_EQ(bolt.level, 0);
    // Bolt reaches 5 at level 1 and gains 1 per level, so level 0 gives 5 - 1.
    EXPECT_FLOAT_EQ(bolt.castRange(), 4);  // one step below the base
}

TEST_F(CreatureSkills, APetsSkillsKeepTheLevelItStartedWith) {
    Object& pup = stage.server.Make("Pup");
    // The level must be in place before Spawn, which copies it into the skills.
    pup.Get<Level>()->current = 4;
    stage.server.network().server.Spawn(pup);
    auto& skills = *pup.Get<PetSkills>();
    EXPECT_THAT(levelsOf(skills), ElementsAre(4, 4));

    pup.Get<Level>()->current = 5;
    EXPECT_THAT(levelsOf(skills), ElementsAre(4, 4));
    skills.lastSkill = 0;
    EXPECT_EQ(skills.NextSkill(), 1);
}

TEST_F(CreatureSkills, OthersCarryBuffsButNoSkills) {
    auto& slime = *Spawn("Slime").Get<NpcSkills>();
    EXPECT_TRUE(slime.skills.empty());
    slime.AddOrRefreshBuff(Buff{Template<Glow>("Might"), 1, now()});
    // Might alone gives the 3, since its damageBonus at level 1 is the whole bonus.
    EXPECT_EQ(slime.GetATKBonus(), 3);
}

}  // namespace
}  // namespace qinglan::skilltest
