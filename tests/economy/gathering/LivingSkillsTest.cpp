// The living skills' levels: what each gain pays, and the bar the panel shows.
#include "economy/gathering/Quarry.h"
#include "items/GatheringToolItem.h"

namespace qinglan {
namespace {

// Sets skill levels and points directly on the server's component and checks what a gain leaves
// behind, then what a place pays and what a tool's tip says. A gain is added to the points held,
// and one level's need is taken off if it is met: 100 points at level 1 leave level 2 with 99,
// though level 2 needs just 3.
TEST_F(Quarry, ASkillGainsOneLevelAtMostAndKeepsTheRest) {
    struct Case {
        const char* story;
        int32_t level, experience, points;
        int32_t levelAfter, experienceAfter;
    };
    const std::vector<Case> cases = {
        {"level 1 needs one point", 1, 0, 3, 2, 2},
        {"a gain that meets the need exactly", 2, 1, 2, 3, 0},
        {"short of the need", 4, 3, 6, 4, 9},
        {"a gain worth many levels still gives one", 1, 0, 100, 2, 99},
    };
    PlayerGathering& skills = *Join("Ann", {0, 0}).player.gathering;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        skills.oreLevel = c.level;
        skills.oreExp = c.experience;
        skills.IncreaseOreLevel(c.points);
        EXPECT_EQ(skills.oreLevel, c.levelAfter);
        EXPECT_EQ(skills.oreExp, c.experienceAfter);
    }
    skills.fishLevel = 4;  // needs 10
    skills.fishExp = 5;
    EXPECT_FLOAT_EQ(skills.fishPercent(), 0.5f);
    EXPECT_FLOAT_EQ(skills.plantsPercent(), 0.0f);
}

// A need of 25 pays 25 / 10 + 1 = 3 points in whole numbers. The call for wood then adds nothing
// to the three skills, although the claim still stands.
TEST_F(Quarry, ASuccessAtAPlaceWorthMorePaysItsSkillMore) {
    GatheringPlace& vein = Vein({1.2f, 0});
    Miner ann = Join("Ann", {0, 0}, 30);
    vein.skillRequired = 25;
    Claim(ann, &vein);
    ann.gathering.AddGatheringSkillExp(resourceType::ore);
    EXPECT_EQ(ann.gathering.oreExp, 3);
    ann.gathering.AddGatheringSkillExp(resourceType::wood);
    EXPECT_EQ(ann.gathering.oreExp + ann.gathering.fishExp + ann.gathering.plantsExp, 3);
}

TEST_F(Quarry, AToolsTipNamesTheSkillItServesAndHowMuchFasterItIs) {
    const auto& tool = *stage.server.content().Find<GatheringToolItem>("QuickPick");
    EXPECT_EQ(tool.ToolTip(nullptr), "ore Gathering Skill: 20 / 0.2");
}

}  // namespace
}  // namespace qinglan
