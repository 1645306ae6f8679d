// The content check refuses a class whose highest level leaves part of the game out of reach.
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "app/LevelCap.h"
#include "platform/scene/content/ContentLoader.h"
#include "support/Places.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

// Runs on the real content folder, so raising an item's level or lowering a class's cap there can
// fail this test.
TEST(LevelCap, TheShippedClassesReachEveryLevelThatTheGameAsks) {
    const auto shipped = LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}});
    EXPECT_EQ(LevelCapProblems(*shipped), std::vector<std::string>{});
}

TEST(LevelCap, AClassBelowTheLastPotenceSlotOrAnItemsLevelIsNamed) {
    const auto content = ContentOf(GameTypes(), R"(
name: Body
NetworkIdentity:
Level:
Health:
Mana:
---
name: Novice
base: Body
Level: { max: 60 }
Player:
---
name: Veteran
base: Body
Level: { max: 150 }
Player:
---
name: Rabbit
base: Body
Level: { max: 10 }
Monster:
)");
    // Only Novice is named: Veteran at exactly 150 passes, so the limit is inclusive, and Rabbit
    // at 10 is ignored because it is no Player.
    EXPECT_EQ(
        LevelCapProblems(*content),
        std::vector<std::string>{"Novice: the highest level is 60, but the fifth worn potence slot needs level 150"});

    // Veteran meets the potence slot's 150 here, which leaves the item's 160 as the sole problem.
    const auto dear = ContentOf(GameTypes(), R"(
name: Body
NetworkIdentity:
Level:
Health:
Mana:
---
name: Veteran
base: Body
Level: { max: 150 }
Player:
---
{ name: Crown, kind: PotionItem, minLevel: 160 }
)");
    EXPECT_EQ(LevelCapProblems(*dear),
              std::vector<std::string>{"Veteran: the highest level is 150, but the item Crown needs level 160"});
}

}  // namespace
}  // namespace qinglan
