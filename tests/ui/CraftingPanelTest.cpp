// The crafting window on the crafter's own client: what it shows of the filled slots, and the requests it sends.
#include <gtest/gtest.h>

#include "economy/crafting/Workshop.h"
#include "ui/crafting/UICrafting.h"

namespace qinglan {
namespace {

class CraftingPanel : public Crafting {
protected:
    // Takes the first crafting window found on the client, so the scene must hold at least one.
    UICrafting& window() const { return *client->FindAll<UICrafting>().front(); }
    std::string Caption(const Ref<Button>& button) const { return button->object().GetInChildren<Text>()->text; }
};

TEST_F(CraftingPanel, TheCraftButtonShowsTheChanceAndACraftShowsItsOutcome) {
    Give(0, "Jelly", 3);
    Give(1, "Herb", 2);
    window().Show();
    // The pair is the bag slot, then the ingredient slot. It is called on the client's own player,
    // as the window's drop would be.
    own().OnDragAndDrop_InventorySlot_CraftingIngredientSlot({0, 0});
    stage.Settle();
    EXPECT_EQ(Caption(window().craftButton), "制作(50.00%)");
    EXPECT_TRUE(window().craftButton->interactable);

    own().OnDragAndDrop_InventorySlot_CraftingIngredientSlot({1, 1});
    stage.Settle();
    EXPECT_EQ(Caption(window().craftButton), "制作") << "herbs beside the jelly make the potion, which never fails";

    stage.server.draws->steadyValue = 0.0F;
    window().craftButton->onClick.Invoke();
    stage.Frames(1);
    EXPECT_FALSE(window().craftButton->interactable) << "one request at a time";
    own().OnDragAndClear_CraftingIngredientSlot(0);
    EXPECT_EQ(own().indices[0], 0) << "the slots stay while the request waits for its answer";
    // One and a half seconds cover the whole craft and its answer.
    stage.Run(1.5);
    EXPECT_EQ(window().resultText->text, "成功!");
    EXPECT_EQ(player.inventory->Count(ItemOf("Potion")), 1);

    player.inventory->slots.Set(0, {});
    stage.Settle();
    EXPECT_EQ(own().indices[0], -1) << "a bag slot emptied elsewhere empties the ingredient slot";
}

TEST_F(CraftingPanel, AutomaticModeCraftsUntilTheIngredientsRunOut) {
    Give(0, "Herb", 6);
    Give(1, "Jelly", 3);
    stage.server.draws->steadyValue = 0.0F;
    window().Show();
    // Each position is an ingredient slot and each value a bag index, with -1 for empty: herbs
    // from bag slot 0, jelly from bag slot 1.
    own().indices = {0, 1, -1, -1, -1, -1};
    stage.Settle();
    window().autoButton->onClick.Invoke();
    EXPECT_EQ(Caption(window().autoButton), "自动");
    // Long enough for three crafts in a row. Each potion takes two herbs, so six herbs give three
    // potions and the run ends by itself.
    stage.Run(6);
    EXPECT_EQ(player.inventory->Count(ItemOf("Potion")), 3);
    EXPECT_EQ(player.inventory->Count(ItemOf("Herb")), 0);
    EXPECT_FALSE(window().craftButton->interactable);

    window().Hide();
    // These frames pass with the window hidden, before it is shown again.
    stage.Frames(2);
    window().Show();
    stage.Frames(1);
    EXPECT_EQ(Caption(window().autoButton), "自动") << "hiding the window stops automatic mode";
}

}  // namespace
}  // namespace qinglan
