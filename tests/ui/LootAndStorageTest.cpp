/*
 * Exercises the corpse, storage, dialogue and help windows from the hero's client and checks the
 * outcome on the server. A fixture for each main window puts the hero next to a dead wolf or a
 * storage keeper; Open() sets that target first and then shows the window. Buttons are invoked
 * directly, `stage.Settle()` lets the request and its answer pass, and gold, bag and storage are
 * then compared on both sides. Walking out of reach has to close a window again.
 */
#include <gtest/gtest.h>

#include "core/entity/Npc.h"
#include "core/movement/Movement.h"
#include "items/MonsterInventory.h"
#include "items/PlayerStorage.h"
#include "platform/device/Preferences.h"
#include "platform/view/widgets/InputField.h"
#include "ui/ControlsStage.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UniversalSlot.h"
#include "ui/npc/UINpcDialogue.h"
#include "ui/npc/UINpcHelp.h"
#include "ui/storage/UILoot.h"
#include "ui/storage/UIStorage.h"

namespace qinglan::controlstest {
namespace {

// The wolf lies 1.5 units away, within reach, and carries 1000 gold. `loot` is taken from the wolf
// and so has to be declared after it.
class LootWindow : public ControlsStage {
protected:
    UILoot& window = On<UILoot>();
    Monster& wolf = DeadWolf({1.5f, 0}, 1000);
    MonsterInventory& loot = *wolf.object().Get<MonsterInventory>();

    // The target comes first because the window shows the loot of whatever the hero has targeted.
    void Open() {
        Target(wolf);
        window.Show();
        stage.Frames();
    }
    Button& Row(int index) { return *window.content->children().at(index)->Get<Button>(); }
};

TEST_F(LootWindow, ShowsTheGoldWithTheVipBonusAndTakesOneStackOrEverything) {
    // VIP level 2 adds 100 to the corpse's 1000. The window shows the bonus apart, and the hero
    // ends up with 1100 in the end.
    hero.vip = 2;
    Open();
    ASSERT_TRUE(window.IsShown());
    EXPECT_EQ(window.goldText->text, "1000+100");
    ASSERT_EQ(window.content->children().size(), 3U);
    EXPECT_EQ(Part<Text>(*window.content->children()[0]->Get<UILootSlot>(), "Name").text, "狼牙");
    EXPECT_FALSE(Row(2).interactable);  // the empty loot slot

    // Clicking a row takes that stack alone: the five fangs go, while the gold and the pelts stay
    // for the button below.
    Row(0).onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(Bag().Count(Made("Fang")), 5);
    EXPECT_TRUE(loot.slots[0].isEmpty());

    window.buttonLootAll->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(hero.gold(), 1100);
    EXPECT_EQ(Bag().Count(Made("Pelt")), 2);
    EXPECT_FALSE(loot.HasLoot());
    EXPECT_FALSE(window.IsShown());  // nothing left to take
}

TEST_F(LootWindow, AStackTheBagCannotHoldWholeCannotBeClicked) {
    // Fills the whole bag with tonics, so that neither the fangs nor the pelts find a free slot or
    // a stack to join.
    for (int i = 0; i < Bag().size; ++i) Put(i, "Tonic", 10);
    Open();
    EXPECT_FALSE(Row(0).interactable);
    EXPECT_FALSE(Row(1).interactable);
    Put(3, "Pelt", 1);  // room for one more pelt, not two
    // With slot 4 free, both rows fit when each is judged alone: the fangs could take the free
    // slot, and the two pelts could be split between slots 3 and 4. A row does not set room aside
    // for the other.
    Bag().slots.Set(4, {});
    stage.Settle();
    EXPECT_TRUE(Row(0).interactable);
    EXPECT_TRUE(Row(1).interactable);
    // Now only the single pelt in slot 3 can be added to. One of the two would fit, but a part is
    // not enough to make the row clickable.
    Put(4, "Tonic", 10);
    stage.Settle();
    EXPECT_FALSE(Row(1).interactable);
}

TEST_F(LootWindow, AnotherPlayersLootSendsNothingAndAWalkAwayClosesIt) {
    Player& owner = Enter("Owner", {3, 0});
    stage.Join(owner.object());
    // Makes the other player the owner of the loot. The hero can still open the window and look.
    wolf.SetAttackedBy(&owner);
    Open();
    ASSERT_TRUE(window.IsShown());
    EXPECT_TRUE(window.world().Service<LootPanelState>().open);  // the corpse's chest opens with the window
    // All three ways of taking are tried, and afterwards the server still has the full 1000 gold
    // on the wolf and nothing new on the hero.
    Row(0).onClick.Invoke();
    window.goldButton->onClick.Invoke();
    window.buttonLootAll->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(hero.gold(), 0);
    EXPECT_EQ(Bag().Count(Made("Fang")), 0);
    EXPECT_EQ(wolf.gold(), 1000);

    // From 1.5 units to 6.5 units away from the wolf. Both the window and the shared flag for the
    // open chest must be reset.
    hero.movement->Warp({8, 0});
    stage.Settle();
    EXPECT_FALSE(window.IsShown());
    EXPECT_FALSE(window.world().Service<LootPanelState>().open);
}

TEST_F(LootWindow, PressingTheCorpseInReachOpensIt) {
    Target(wolf);
    // The press is made on the client's copy of the wolf, as a player's click would be.
    Monster& seen = *client.See(wolf);
    seen.OnInteract();
    stage.Frames();
    EXPECT_TRUE(window.IsShown());
}

class StorageWindow : public ControlsStage {
protected:
    Npc& keeper = stage.Spawn<Npc>("Keeper", {1.5f, 0});
    UIStorage& window = On<UIStorage>();
    PlayerStorage& storage = *hero.object().Get<PlayerStorage>();

    void Open() {
        Target(keeper);
        window.Show();
        stage.Frames();
    }
    // Enlarges the storage directly on the server, without the window. The size and the slot list
    // must grow together. The hero's gold changes as well, so a test that counts gold sets it
    // after this call.
    void Buy(int slots) {
        for (int i = 0; i < slots; ++i) {
            hero.SetGold(hero.gold() + storage.needGold());
            storage.storageSize = storage.storageSize + 1;
            storage.slots.Add({});
        }
        stage.Settle();
    }
    InputField& Field() const { return *window.InputFieldGold; }
};

TEST_F(StorageWindow, TheDialogueOpensItBesideTheBagAndWalkingAwayClosesIt) {
    Target(keeper);
    client.See(keeper)->OnInteract();
    stage.Frames();
    UINpcDialogue& dialogue = On<UINpcDialogue>();
    ASSERT_TRUE(dialogue.IsShown());
    EXPECT_EQ(dialogue.title->text, "仓库管理员");
    // The order of the offers is relied on: the storage is first and the help second.
    ASSERT_EQ(dialogue.offerPanel->children().size(), 2U);
    Object& first = *dialogue.offerPanel->children()[0];
    EXPECT_EQ(first.GetInChildren<Text>()->text, "储物箱");
    EXPECT_EQ(dialogue.offerPanel->children()[1]->GetInChildren<Text>()->text, "新手帮助");

    // Choosing the storage opens its window together with the bag and closes the dialogue, so the
    // two never lie over each other.
    first.Get<Button>()->onClick.Invoke();
    stage.Frames();
    EXPECT_TRUE(window.IsShown());
    EXPECT_TRUE(window.panelInventory->activeSelf());
    EXPECT_FALSE(dialogue.IsShown());
    EXPECT_EQ(window.TextStorageCount->text, "容量 : 0/50");
    EXPECT_FALSE(window.ButtonPlus->interactable);
    EXPECT_FALSE(window.ButtonMinus->interactable);

    hero.movement->Warp({8, 0});
    stage.Settle();
    EXPECT_FALSE(window.IsShown());
}

TEST_F(StorageWindow, ADoubleTapBuysOneSlotAndTheSubPanelClosesAfterwards) {
    hero.SetGold(1000);
    Open();
    window.ButtonStorageExpand->onClick.Invoke();
    stage.Frames();
    ASSERT_TRUE(window.panelStorageBuy->activeSelf());
    EXPECT_EQ(window.TextGoldPrice->text, "100");

    // Both clicks fall before the settle, so the second is made before the purchase has had its
    // full time to come back. Only one may count: one slot, and 1000 - 100 = 900 gold.
    window.ButtonBuyOk->onClick.Invoke();
    stage.Frames();
    window.ButtonBuyOk->onClick.Invoke();  // the second tap of a double tap, a frame later
    stage.Settle();
    EXPECT_EQ(storage.storageSize, 1);
    EXPECT_EQ(hero.gold(), 900);
    EXPECT_FALSE(window.ButtonBuyOk->interactable);

    // The sub-panel is not closed by hand; it goes by itself within two seconds, and the new slot
    // is in the list.
    stage.Run(2);
    EXPECT_FALSE(window.panelStorageBuy->activeSelf());
    ASSERT_EQ(window.content->children().size(), 1U);
}

TEST_F(StorageWindow, TypedGoldIsHeldToWhatThePlayerHasAndWhatTheStorageMayHold) {
    Buy(1);
    // Comes after Buy(), which leaves the gold changed.
    hero.SetGold(500);
    storage.maxGoldInStorage = 1200;
    Own<PlayerStorage>().maxGoldInStorage = 1200;  // a template value, the same on both sides
    storage.goldInStorage = 1000;
    Open();
    EXPECT_EQ(window.TextGoldValue->text, "1,000");

    window.ButtonPlus->onClick.Invoke();
    stage.Frames();
    ASSERT_TRUE(Field().object().activeSelf());
    // The field holds the typed sum to the smaller of two limits: the 500 carried and the 1200 -
    // 1000 = 200 still free.
    Field().SetText("900");
    stage.Frames();
    EXPECT_EQ(Field().text(), "200");  // the storage takes only 200 more, though the player carries 500
    window.ButtonOK->onClick.Invoke();
    stage.Settle();
    // 200 moves across: 1000 + 200 = 1200 in the storage and 500 - 200 = 300 on the hero.
    EXPECT_EQ(storage.goldInStorage, 1200);
    EXPECT_EQ(hero.gold(), 300);
    EXPECT_FALSE(Field().object().activeSelf());
    EXPECT_EQ(window.TextGoldValue->text, "1,200");

    window.ButtonMinus->onClick.Invoke();
    stage.Frames();
    // A negative sum cannot be confirmed.
    Field().SetText("-5");
    stage.Frames();
    EXPECT_FALSE(window.ButtonOK->interactable);
    // When taking gold out the limit is what the storage holds, 1200. The hero then has 300 + 1200
    // = 1500.
    Field().SetText("99999");
    stage.Frames();
    EXPECT_EQ(Field().text(), "1200");
    window.ButtonOK->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(storage.goldInStorage, 0);
    EXPECT_EQ(hero.gold(), 1500);
}

TEST_F(StorageWindow, AStackGoesInByDragAndOutByAClick) {
    Buy(2);
    Put(0, "Fang", 4);
    Open();
    // The route is called directly in place of a mouse drag, with bag slot 0 as the source and
    // storage slot 1 as the goal.
    const DragAndDropRoutes& routes = client.Service<DragAndDropRoutes>();
    ASSERT_TRUE(routes.Find(UIStorage::bagToStorage));
    (*routes.Find(UIStorage::bagToStorage))(OwnPlayer(), {0, 1});
    stage.Settle();
    EXPECT_EQ(storage.slots[1].amount, 4);
    EXPECT_TRUE(Bag().slots[0].isEmpty());

    ASSERT_EQ(window.content->children().size(), 2U);
    // The stack went into slot 1 and slot 0 stayed empty, so the second child is the filled one.
    Object& filled = *window.content->children()[1];
    EXPECT_EQ(filled.Get<UniversalSlot>()->amountText->text, "4");
    filled.Get<Button>()->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(Bag().Count(Made("Fang")), 4);
    EXPECT_TRUE(storage.slots[1].isEmpty());
}

TEST_F(StorageWindow, TheHelpClosedForGoodStaysClosedYetTheKeeperStillOffersIt) {
    UINpcHelp& help = On<UINpcHelp>();
    ASSERT_TRUE(help.panel->activeSelf());  // shown in play
    // Hides the help and stores that choice in the client's preferences.
    help.SaveHelpState();
    EXPECT_FALSE(help.object().activeSelf());
    EXPECT_EQ(Preferences::Of(client).GetInt(UINpcHelp::closedKey), 1);

    // The help as a later run of this client makes it.
    const Object& later = client.Make<UINpcHelp>("BeginnerHelp").object();
    EXPECT_FALSE(later.activeSelf());

    Target(keeper);
    client.See(keeper)->OnInteract();
    stage.Frames();
    UINpcDialogue& dialogue = On<UINpcDialogue>();
    // The help is the last of the keeper's offers, and it opens even though the stored value keeps
    // it from showing by itself.
    dialogue.offerPanel->children().back()->Get<Button>()->onClick.Invoke();
    stage.Frames();
    EXPECT_TRUE(help.helpPanel->activeSelf());
    EXPECT_FALSE(dialogue.IsShown());
}

// 999 is the largest number without a separator; the last case shows that values of two billion
// are still written correctly.
TEST(StoredGold, IsGroupedByThousands) {
    EXPECT_EQ(GroupedDigits(0), "0");
    EXPECT_EQ(GroupedDigits(999), "999");
    EXPECT_EQ(GroupedDigits(1234567), "1,234,567");
    EXPECT_EQ(GroupedDigits(2'000'000'000), "2,000,000,000");
}

}  // namespace
}  // namespace qinglan::controlstest
