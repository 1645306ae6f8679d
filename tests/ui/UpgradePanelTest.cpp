// The shipped enhancement bench on the stage: the client draws it from its own player's bench entries, its button
// tells the chance and refuses a stone the server would not use, and every way of leaving it empties the bench.
#include <gtest/gtest.h>

#include "core/entity/Npc.h"
#include "core/vitals/Energy.h"
#include "economy/upgrade/PlayerUpgrade.h"
#include "items/PlayerInventory.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "support/Arrival.h"
#include "support/Shots.h"
#include "support/Stage.h"
#include "ui/UiFixture.h"
#include "ui/upgrade/UIUpgrade.h"

namespace qinglan {
namespace {

// The content is loaded on the first call and shared by the later ones, so the tests in this
// process pay for the shipped folders once.
std::shared_ptr<const Content> ForgeContent() {
    static const std::shared_ptr<const Content> content = ShippedContentWith(R"(
name: Forge
NetworkManager: { visRange: 30 }
UIItemRarity:
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
  Screen:
    base: ScreenCanvas
    children:
      Upgrade: { base: Upgrade }
)");
    return content;
}

// These are places in the bag, not on the bench: Give fills them, and Place moves one to a bench
// entry.
constexpr int swordSlot = 0;
constexpr int stoneSlot = 1;
constexpr int luckSlot = 2;

class UpgradePanel : public testing::Test {
protected:
    // Members are built in this order, and the order matters: the smith and Ann need the stage,
    // and the client can only join once Ann's object exists.
    Stage stage{ForgeContent(), "Forge"};
    Npc& smith = stage.Spawn<Npc>("Smith", {1.2f, 0});
    Player& ann = Enter();
    Peer& client = stage.Join(ann.object());

    Player& Enter() {
        Player& player = stage.server.Make<Player>("Warrior", {0, 0});
        player.object().name = "Ann";
        player.health->SetCurrent(player.health->max());
        AddBagSlots(player);
        return player;
    }

    // This is the client's copy of Ann's bench, the one the panel belongs to. Commands start here,
    // while ann.upgrade reads the server's side.
    PlayerUpgrade& own() const { return *client.See(*ann.upgrade); }
    UIUpgrade& Open() {
        // The target is set on the server and settled first, so the client knows the smith before
        // its bench is shown.
        ann.target = Ref<Entity>{&smith};
        stage.Settle();
        UIUpgrade& bench = *client.FindAll<UIUpgrade>().front();
        bench.Show();
        stage.Frames(2);
        return bench;
    }
    // Give writes straight into the server's bag and replaces whatever the slot held, even an item
    // the bench is pointing at.
    void Give(int index, std::string_view name, int amount = 1, int32_t level = 0) {
        Item item{*stage.server.content().Find<ScriptableItem>(name)};
        item.itemLevel = level;
        item.itemRarity = 2;
        ann.inventory->slots.Set(index, ItemSlot{item, amount});
    }
    void Place(int bagIndex, int entry) {
        own().CmdSwapInventoryUpgrade(bagIndex, entry);
        stage.Settle();
    }
    std::string Label(const UIUpgrade& bench) const {
        return bench.upgradeButton->object().GetInChildren<Text>()->text;
    }
};

TEST_F(UpgradePanel, TheButtonTellsTheChanceAndRefusesAStoneOfAnotherStage) {
    ann.SetGold(1000);
    Give(swordSlot, "铁剑", 1, 3);
    Give(stoneSlot, "强化石", 10);
    Give(luckSlot, "一阶幸运石", 1);
    UIUpgrade& bench = Open();

    Place(swordSlot, PlayerUpgrade::equipmentEntry);
    stage.Frames(1);
    // Without a stone there is no chance to tell, so the label carries no percentage, the price
    // stays blank and the button is off.
    EXPECT_EQ(Label(bench), "强化");
    EXPECT_FALSE(bench.upgradeButton->interactable);
    EXPECT_EQ(bench.goldText->text, "金币:");

    Place(stoneSlot, PlayerUpgrade::stoneEntry);
    stage.Frames(1);
    EXPECT_EQ(Label(bench), "强化(60%)");
    EXPECT_EQ(bench.goldText->text, "金币:150");  // a sword of 150 at rarity 2: a third of its price per level
    EXPECT_TRUE(bench.upgradeButton->interactable);

    // The luck stone adds five points to the 60% above.
    Place(luckSlot, PlayerUpgrade::luckEntry);
    stage.Frames(1);
    EXPECT_EQ(Label(bench), "强化(65%)");
    EXPECT_TRUE(bench.upgradeButton->interactable);

    // The bag slot gets another stone while the bench entry stays as it was. The label still says
    // 65%, so only the button tells that this stone is refused.
    Give(luckSlot, "二阶幸运石", 1);
    stage.Settle();
    EXPECT_EQ(Label(bench), "强化(65%)");
    EXPECT_FALSE(bench.upgradeButton->interactable);
}

TEST_F(UpgradePanel, AnOutcomeIsShownAndEveryWayOfLeavingEmptiesTheBench) {
    ann.SetGold(1000);
    Give(swordSlot, "铁剑", 1, 0);
    Give(stoneSlot, "强化石", 10);
    UIUpgrade& bench = Open();
    Place(swordSlot, PlayerUpgrade::equipmentEntry);
    Place(stoneSlot, PlayerUpgrade::stoneEntry);
    // The server's draw is fixed before the click, so that the success below does not depend on
    // chance.
    stage.server.draws->integers = {0};

    bench.upgradeButton->onClick.Invoke();
    // The state changes before a frame has run; the button needs one more frame to follow it.
    EXPECT_EQ(own().state, UpgradeState::InProgress);
    stage.Frames(1);
    EXPECT_FALSE(bench.upgradeButton->interactable);
    stage.Run(1.5);
    EXPECT_EQ(bench.resultText->text, "成功!");
    EXPECT_EQ(ann.inventory->slots[swordSlot].item.itemLevel, 1);
    // The equipment's counter tells its new level.
    Object& equipment = *bench.ingredientContent->children()[0];
    EXPECT_EQ(equipment.Get<UIUpgradeSlot>()->amountText->text, "+1");
    ScreenShooter{client, {1280, 720}}.Take("upgrade-bench");

    // Closing the window.
    bench.OnWindowClose();
    stage.Settle();
    // An entry of -1 is empty. The bag slot must be unlocked as well, or the sword would stay
    // bound to a bench that no longer holds it.
    EXPECT_EQ(ann.upgrade->upgradeIndices[PlayerUpgrade::equipmentEntry], -1);
    EXPECT_FALSE(ann.inventory->slots[swordSlot].isLock);
    EXPECT_EQ(own().state, UpgradeState::None);

    // Walking away from the smith.
    bench.Show();
    // The sword goes back on the bench first; otherwise the -1 and the open lock checked below
    // could be left over from closing the window.
    Place(swordSlot, PlayerUpgrade::equipmentEntry);
    // Only the server's target is cleared here. The panel has to hide and empty the bench without
    // OnWindowClose being called by the test.
    ann.target = Ref<Entity>{};
    stage.Settle();
    EXPECT_FALSE(bench.panel->activeSelf());
    EXPECT_EQ(ann.upgrade->upgradeIndices[PlayerUpgrade::equipmentEntry], -1);
    EXPECT_FALSE(ann.inventory->slots[swordSlot].isLock);
}

}  // namespace
}  // namespace qinglan
