#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/replication/NetworkManager.h"
#include "support/Places.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

std::shared_ptr<const Content> ShippedContent() {
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}});
    return content;
}

// The shipped world, as a dedicated server runs it.
class ShippedWorld : public testing::Test {
protected:
    Stage stage{ShippedContent(), "Main"};
};

TEST_F(ShippedWorld, TheMeadowHoldsItsVillageItsMonstersAndTheirElder) {
    EXPECT_EQ(NetworkStartPosition::All(stage.server).size(), 2U);
    EXPECT_EQ(stage.server.FindAll<Monster>().size(), 11U);
    ASSERT_EQ(stage.server.FindAll<Npc>().size(), 1U);
    EXPECT_EQ(stage.server.FindAll<Npc>()[0]->displayName(), "村长");
    for (const Monster* monster : stage.server.FindAll<Monster>()) {
        EXPECT_EQ(monster->health->current(), monster->health->max()) << monster->name();
        EXPECT_GE(monster->level->current, monster->minlevel) << monster->name();
    }
    stage.Run(5);
    EXPECT_EQ(stage.server.logged.lines.size(), 0U);
}

TEST_F(ShippedWorld, EveryClassKnowsItsFirstSkillFromTheStart) {
    for (const char* playerClass : {"Warrior", "Archer"}) {
        Player& player = stage.server.Make<Player>(playerClass, {8, 6});
        for (const ScriptableSkill* known : player.skills->skillTemplates) {
            player.skills->skills.Add(Skill(*known, player.now()));
        }
        ASSERT_FALSE(player.skills->skills.empty()) << playerClass;
        EXPECT_GE(player.skills->skills[0].level, 1) << playerClass;
        EXPECT_FALSE(player.className.empty()) << playerClass;
    }
}

}  // namespace
}  // namespace qinglan
