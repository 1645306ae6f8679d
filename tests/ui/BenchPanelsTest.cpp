// The shipped awakening and gem bench windows on the stage: each draws its player's bench entries, tells the cost of
// the next step, and empties the bench when the player turns to someone else.
#include <gtest/gtest.h>

#include "core/entity/Npc.h"
#include "core/vitals/Energy.h"
#include "economy/awakening/PlayerRarityUpgrade.h"
#include "economy/gem/PlayerGem.h"
#include "items/PlayerInventory.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "support/Arrival.h"
#include "support/Stage.h"
#include "ui/UiFixture.h"
#include "ui/awakening/UIRarityUpgrade.h"
#include "ui/gem/UIGemUpgrade.h"

namespace qinglan {
namespace {

// Adds a small scene holding both windows to the shipped content. It is loaded once and shared by
// the tests.
std::shared_ptr<const Content> BenchContent() {
    static const std::shared_ptr<const Content> content = ShippedContentWith(R"(
name: Benches
NetworkManager: { visRange: 30 }
UIItemRarity:
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
  Screen:
    base: ScreenCanvas
    children:
      RarityUpgrade: { base: RarityUpgrade }
      GemUpgrade: { base: GemUpgrade }
)");
    return content;
}

// The order of the members matters: the keeper and Ann are made on the stage, and the client joins
// with Ann's object.
class BenchPanels : public testing::Test {
protected:
    Stage stage{BenchContent(), "Benches"};
    Npc& keeper = stage.Spawn<Npc>("Jeweller", {1.2f, 0});
    Player& ann = Enter();
    Peer& client = stage.Join(ann.object());

    // Runs while ann is still being initialised, so it may use the stage but neither ann nor
    // client.
    Player& Enter() {
        Player& player = stage.server.Make<Player>("Warrior", {0, 0});
        player.object().name = "Ann";
        player.health->SetCurrent(player.health->max());
        AddBagSlots(player);
        return player;
    }

    template <class Panel>
    Panel& Open() {
        // The target comes first and is settled to the client before the window shows, because a
        // bench window closes when its player has no one targeted.
        ann.target = Ref<Entity>{&keeper};
        stage.Settle();
        Panel& panel = *client.FindAll<Panel>().front();
        panel.Show();
        stage.Frames(2);
        return panel;
    }
    // Overwrites the slot whole, its reservation included. The name must exist in the content, as
    // the result of Find is dereferenced at once.
    void Give(int index, std::string_view name, int amount = 1, int32_t rarity = 0, int32_t level = 0) {
        Item item{*stage.server.content().Find<ScriptableItem>(name)};
        item.itemRarity = rarity;
        item.itemLevel = level;
        ann.inventory->slots.Set(index, ItemSlot{item, amount});
    }
    static std::string Label(const Button& button) { return button.object().GetInChildren<Text>()->text; }
};

TEST_F(BenchPanels, TheAwakeningWindowTellsEachStepsCostAndNothingPastTheLast) {
    UIRarityUpgrade& window = Open<UIRarityUpgrade>();
    PlayerRarityUpgrade& own = *client.See(*ann.object().Get<PlayerRarityUpgrade>());
    Give(0, "青岚战甲", 1, 1);
    stage.Settle();
    own.CmdSwapInventoryRarityUpgrade(0, 0);
    stage.Settle();
    EXPECT_EQ(window.goldText->text, "金币:1500");
    EXPECT_EQ(window.TextIngredient->text, "灵髓×4\n狼牙×5\n");
    EXPECT_TRUE(window.upgradeButton->interactable);  // an empty purse is the server's to refuse

    // The bench remembers a bag index and not the item, so changing slot 0 is enough to change
    // what the window tells. At rarity 3 no step is left: the gold label keeps only its prefix and
    // the button goes off.
    Give(0, "青岚战甲", 1, 3);
    stage.Settle();
    EXPECT_EQ(Label(*window.upgradeButton), "觉醒");
    EXPECT_EQ(window.goldText->text, "金币:");
    EXPECT_FALSE(window.upgradeButton->interactable);

    ann.target = Ref<Entity>{};  // turning away empties the bench
    stage.Settle();
    EXPECT_FALSE(window.panel->activeSelf());
    // Read from the server's component and not from own, the client's view of it: the bench must
    // be emptied where it counts.
    EXPECT_EQ(ann.object().Get<PlayerRarityUpgrade>()->equipmentIndices, -1);
    EXPECT_FALSE(ann.inventory->slots[0].isLock);
}

TEST_F(BenchPanels, TheGemWindowTellsTheChanceAndNeedsMoreGoldThanTheCost) {
    UIGemUpgrade& window = Open<UIGemUpgrade>();
    PlayerGem& own = *client.See(*ann.object().Get<PlayerGem>());
    Give(0, "红宝石", 1, 0, 2);
    Give(1, "明珠", 5);
    // Exactly the cost of 120 is not enough; the button comes on at 121.
    ann.SetGold(120);
    stage.Settle();
    own.CmdSwapInventoryGemUpgrade(0, 0);
    own.CmdSwapInventoryGemUpgradePearl(1, 0);
    stage.Settle();
    EXPECT_EQ(window.goldText->text, "金币:120");
    EXPECT_EQ(window.TextIngredient->text, "66.66667%");  // a pearl of 2 on a gem of level 3
    EXPECT_FALSE(window.upgradeButton->interactable);

    ann.SetGold(121);
    stage.Settle();
    EXPECT_TRUE(window.upgradeButton->interactable);

    // Gold still suffices here, so it is the missing pearl that blanks the cost and turns the
    // button off.
    own.CmdClearUpgradePearlIndex();
    stage.Settle();
    EXPECT_EQ(window.goldText->text, "金币:");
    EXPECT_FALSE(window.upgradeButton->interactable);

    // Closing the window empties the bench as turning away does: the index goes back to -1 and the
    // bag slot is released.
    window.OnWindowClose();
    stage.Settle();
    EXPECT_EQ(ann.object().Get<PlayerGem>()->gemIndices, -1);
    EXPECT_FALSE(ann.inventory->slots[0].isLock);
}

}  // namespace
}  // namespace qinglan
