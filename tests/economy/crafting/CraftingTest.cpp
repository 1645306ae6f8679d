// Crafting on the stage: the owner's client asks with real commands, the server's state machine runs the craft, and
// the draws are scripted.
#include <gtest/gtest.h>

#include "economy/crafting/Workshop.h"

namespace qinglan {
namespace {

TEST_F(Crafting, APotionIsMadeAfterItsTimeFromTheIngredientsAndTheSlotsAreCleared) {
    Give(0, "Herb", 5);
    Give(1, "Jelly", 1);
    stage.server.draws->values = {0.99F};
    Ask("PotionRecipe");
    stage.Run(0.5);
    EXPECT_EQ(player.state(), EntityState::crafting);
    EXPECT_EQ(slot(0).amount, 5) << "nothing is taken before the time is over";
    EXPECT_EQ(own().state, CraftingState::InProgress);

    stage.Run(1);
    EXPECT_EQ(player.state(), EntityState::idle);
    EXPECT_EQ(slot(0).amount, 3);
    EXPECT_EQ(slot(1).item.hash, ItemOf("Potion").hash) << "the jelly's emptied slot takes the potion";
    EXPECT_EQ(slot(1).amount, 1);
    EXPECT_EQ(own().state, CraftingState::Success);
    EXPECT_EQ(player.crafting->indices, std::vector<int32_t>(6, -1));
    EXPECT_EQ(own().craftingEquipmentLevel, 1) << "a potion trains no crafting";
    EXPECT_EQ(own().craftingEquipmentExp, 0);
}

TEST_F(Crafting, AnAcceptedCraftTakesThePlaceOfAPendingEnhancement) {
    ASSERT_TRUE(player.upgrade);
    player.upgrade->upgradePending = true;  // as a bench's request leaves it, had the player not crafted instead
    Give(0, "Herb", 5);
    Give(1, "Jelly", 1);
    stage.server.draws->values = {0.99F};
    Ask("PotionRecipe");
    stage.Run(1.5);
    EXPECT_FALSE(player.upgrade->upgradePending);
    EXPECT_EQ(slot(1).item.hash, ItemOf("Potion").hash) << "the craft ran, not the enhancement";
}

TEST_F(Crafting, AFailedDrawTakesTheIngredientsAndGivesNothing) {
    Give(0, "Jelly", 3);
    stage.server.draws->values = {0.5F};
    Ask("BootsRecipe", {0, -1, -1, -1, -1, -1});
    stage.Run(1.5);
    EXPECT_TRUE(slot(0).isEmpty());
    EXPECT_EQ(player.inventory->SlotsOccupied(), 0);
    EXPECT_EQ(own().state, CraftingState::Failed);
}

TEST_F(Crafting, EquipmentGetsARolledRarityAndTrainsTheSkillByItsLevel) {
    Give(0, "Pelt", 2);
    Give(1, "Pelt", 2);
    // Success; rarity draw 100 gives rarity 2; the step draw comes from [0, 1 + 2 × 50 / 6) = [0, 17): 0 steps up.
    stage.server.draws->values = {0.0F};
    stage.server.draws->integers = {100, 0};
    Ask("CapRecipe");
    stage.Run(1.5);
    ASSERT_EQ(own().state, CraftingState::Success);
    const int cap = player.inventory->GetItemIndexByName("Cap");
    ASSERT_NE(cap, -1);
    EXPECT_EQ(slot(cap).item.itemRarity, 3);
    EXPECT_EQ(player.inventory->Count(ItemOf("Pelt")), 0);
    // 50 / 5 = 10 points: from level 1 (need 1) to level 2 with 9 carried, three times the need of 3.
    EXPECT_EQ(own().craftingEquipmentLevel, 2);
    EXPECT_EQ(own().craftingEquipmentExp, 9);
    EXPECT_FLOAT_EQ(own().craftingPercent(), 3.0F);

    // Boots of level 0 give no points, yet the call alone lets the carried 9 reach the need of 3.
    Give(0, "Jelly", 3);
    stage.server.draws->values = {0.0F};
    stage.server.draws->integers = {300, 0};
    Ask("BootsRecipe", {0, -1, -1, -1, -1, -1});
    stage.Run(1.5);
    ASSERT_EQ(own().state, CraftingState::Success);
    EXPECT_EQ(own().craftingEquipmentLevel, 3);
    EXPECT_EQ(own().craftingEquipmentExp, 6);
}

TEST_F(Crafting, RecipesMatchSlotsByTemplateWithEverySlotUsedOnce) {
    const Content& content = stage.server.content();
    const auto slots = [&](std::vector<std::pair<std::string, int>> given) {
        std::vector<ItemSlot> out;
        for (const auto& [name, amount] : given) out.emplace_back(ItemOf(name), amount);
        return out;
    };
    struct Case {
        std::vector<std::pair<std::string, int>> given;
        const char* recipe;  // none when no recipe takes the slots
    };
    const std::vector<Case> cases = {
        {{{"Herb", 2}, {"Jelly", 1}}, "PotionRecipe"},
        {{{"Jelly", 5}, {"Herb", 9}}, "PotionRecipe"},
        {{{"Herb", 2}, {"Jelly", 1}, {"Pelt", 1}}, nullptr},  // a slot that no row uses
        {{{"Herb", 1}, {"Jelly", 1}}, nullptr},
        {{{"Pelt", 2}, {"Pelt", 2}}, "CapRecipe"},
        {{{"Pelt", 4}}, nullptr},  // one slot holding the sum does not fill two rows
        {{}, nullptr},
    };
    for (const Case& c : cases) {
        const ScriptableRecipe* found = ScriptableRecipe::Find(content, slots(c.given));
        EXPECT_EQ(found ? found->name() : "none", c.recipe ? c.recipe : "none") << c.given.size() << " slots";
    }
}

TEST_F(Crafting, EveryRefusedRequestIsAnsweredSoThePanelIsFreed) {
    Give(0, "Herb", 2);
    Give(1, "Jelly", 1);
    const std::vector<std::pair<std::string, std::vector<int32_t>>> refused = {
        {"PotionRecipe", {0, 1, -1, -1, -1, -1, -1}},  // seven entries
        {"PotionRecipe", {0, 0, 1, -1, -1, -1}},  // a bag slot given twice
        {"PotionRecipe", {-1, 9, 3, -1, -1, -1}},  // no slot that holds anything
        {"NoSuchRecipe", {0, 1, -1, -1, -1, -1}},
    };
    for (const auto& [recipe, indices] : refused) {
        Ask(recipe, indices);
        stage.Settle();
        EXPECT_EQ(own().state, CraftingState::Failed) << recipe << " " << indices.size();
        EXPECT_NE(player.state(), EntityState::crafting);
    }
    EXPECT_EQ(slot(0).amount, 2);
}

TEST_F(Crafting, DeathDuringTheCraftTakesNothingAndAnswersFailed) {
    Give(0, "Herb", 2);
    Give(1, "Jelly", 1);
    Ask("PotionRecipe");
    stage.Run(0.3);
    ASSERT_EQ(player.state(), EntityState::crafting);
    player.health->SetCurrent(0);
    stage.Run(1.5);
    EXPECT_EQ(player.state(), EntityState::dead);
    EXPECT_EQ(slot(0).amount, 2);
    EXPECT_EQ(slot(1).amount, 1);
    EXPECT_EQ(own().state, CraftingState::Failed);
}

TEST_F(Crafting, RowsOfOneTemplateNeedTheirSumOutsideReservedStacks) {
    // Two slots of two pelts each satisfy the two rows; then one is offered for sale, which reserves it.
    Give(0, "Pelt", 2);
    Give(1, "Pelt", 2);
    Ask("CapRecipe");
    ItemSlot reserved = slot(1);
    reserved.isLock = true;
    player.inventory->slots.Set(1, reserved);
    stage.server.draws->values = {0.0F};
    stage.Run(1.5);
    EXPECT_EQ(own().state, CraftingState::Failed);
    EXPECT_EQ(slot(0).amount, 2) << "half of the ingredients must not be taken";
    EXPECT_EQ(slot(1).amount, 2) << "a reserved stack is never an ingredient";
    EXPECT_EQ(player.inventory->GetItemIndexByName("Cap"), -1);

    // Three free pelts cover each row of two by itself, but not the four that the two rows need together.
    Give(1, "Pelt", 1);
    Ask("CapRecipe");
    stage.Run(1.5);
    EXPECT_EQ(own().state, CraftingState::Failed);
    EXPECT_EQ(player.inventory->Count(ItemOf("Pelt")), 3);
}

TEST_F(Crafting, NoRoomForTheResultAtTheEndTakesNothing) {
    Give(0, "Jelly", 3);
    Ask("BootsRecipe", {0, -1, -1, -1, -1, -1});
    stage.Frames(2);
    // The bag fills up while the craft runs: boots stack with nothing.
    Give(1, "Herb", 1);
    Give(2, "Herb", 1);
    Give(3, "Herb", 1);
    stage.server.draws->values = {0.0F};
    stage.server.draws->integers = {300, 0};
    stage.Run(1.5);
    EXPECT_EQ(own().state, CraftingState::Failed);
    EXPECT_EQ(slot(0).amount, 3);
}

TEST_F(Crafting, TwoRequestsInOneFrameCraftOnce) {
    Give(0, "Herb", 4);
    Give(1, "Jelly", 2);
    stage.server.draws->steadyValue = 0.0F;
    Ask("PotionRecipe");
    Ask("PotionRecipe");
    stage.Run(3);
    EXPECT_EQ(player.inventory->Count(ItemOf("Potion")), 1);
    EXPECT_EQ(player.inventory->Count(ItemOf("Herb")), 2);
    EXPECT_EQ(player.inventory->Count(ItemOf("Jelly")), 1);
}

TEST(Recipes, ARecipeThatCouldNeverBeCraftedStopsTheLoad) {
    const std::vector<std::string> problems = ProblemsOf(CraftingTypes(), R"(
{ name: Herb, kind: ResourceItem }
---
{ name: NoResult, kind: ScriptableRecipe, ingredients: [{ item: Herb, amount: 1 }] }
---
{ name: NoIngredients, kind: ScriptableRecipe, result: Herb }
---
{ name: SevenRows, kind: ScriptableRecipe, result: Herb, ingredients: [{ item: Herb, amount: 1 }, {}, {}, {}, {}, {}, {}] }
---
{ name: NeverWorks, kind: ScriptableRecipe, result: Herb, probability: 0, ingredients: [{ item: Herb, amount: 1 }] }
---
{ name: Fine, kind: ScriptableRecipe, result: Herb, ingredients: [{ item: Herb, amount: 2 }] }
)");
    ASSERT_EQ(problems.size(), 4U) << testing::PrintToString(problems);
    for (const char* name : {"NoResult", "NoIngredients", "SevenRows", "NeverWorks"}) {
        EXPECT_EQ(std::ranges::count_if(problems,
                                        [&](const std::string& line) { return line.find(name) != std::string::npos; }),
                  1)
            << name;
    }
}

TEST(Recipes, AShortListIsPaddedToSixEmptyRows) {
    const auto content = ContentOf(CraftingTypes(), R"(
{ name: Herb, kind: ResourceItem }
---
{ name: Tea, kind: ScriptableRecipe, result: Herb, ingredients: [{ item: Herb, amount: 2 }] }
)");
    const ScriptableRecipe& tea = *content->Find<ScriptableRecipe>("Tea");
    ASSERT_EQ(tea.ingredients.size(), 6U);
    EXPECT_FALSE(ScriptableRecipe::IsUsed(tea.ingredients[5]));
}

}  // namespace
}  // namespace qinglan
