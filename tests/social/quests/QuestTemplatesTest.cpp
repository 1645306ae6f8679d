/*
 * Checks quest definitions without a stage or players: what a tooltip shows from the template
 * alone, and which mistakes stop content from loading. The good cases use the fixture's content,
 * while each faulty piece is loaded by itself so that exactly one problem has to match.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "social/quests/QuestFixture.h"

namespace qinglan::entitytest {
namespace {

using testing::ElementsAre;

TEST(QuestTemplates, TheTooltipFillsInTheQuestAndMarksAChoiceOfRewards) {
    const auto content = QuestContent();
    const auto& hunt = *content->Find<ScriptableQuest>("Hunt");
    // No player is given here, so STATUS stays unfilled; the kill quest test shows it filled.
    EXPECT_EQ(hunt.ToolTip(), "猎杀:打史莱姆 1000/30{STATUS}");
    EXPECT_EQ(content->Find<ScriptableQuest>("Pick")->ToolTip(), "Pick\n<b><i> 选择其中一个奖励 </i></b>");
    EXPECT_EQ(Quest(hunt).predecessor(), "");
    EXPECT_EQ(Quest(*content->Find<ScriptableQuest>("Visit")).predecessor(), "Hunt");
    EXPECT_THROW(Quest().data(), std::out_of_range);
}

TEST(QuestTemplates, NamesAreOneFamilyAndEveryRewardNamesAnItem) {
    // An empty result means that the content loaded.
    const auto problems = [](const std::string& quests) {
        try {
            ContentOf(QuestTypes(), quests);
        } catch (const ContentError& error) {
            return error.problems;
        }
        return std::vector<std::string>{};
    };
    // The two kinds differ, yet the name still clashes, because quests of all kinds share one set
    // of names.
    EXPECT_THAT(problems("{ name: Twice, kind: KillQuest }\n---\n{ name: Twice, kind: LocationQuest }"),
                ElementsAre(testing::HasSubstr(
                    "Resources folder contains multiple ScriptableQuests with the name Twice. If you are using")));
    EXPECT_THAT(problems("{ name: Empty, kind: FindNPCQuest, rewardItems: [{ amount: 2 }] }"),
                ElementsAre(testing::HasSubstr("Empty奖励物品为空")));
    EXPECT_THAT(problems("name: Mute\nNpcQuests: { quests: [{ acceptHere: false }] }"),
                ElementsAre(testing::HasSubstr("an offer without a quest")));
}

}  // namespace
}  // namespace qinglan::entitytest
