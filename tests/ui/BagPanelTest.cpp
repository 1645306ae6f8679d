/*
 * Plays the bag window of one client against the inventory behind it: drawing of slots, the lock,
 * splitting, the trash and automatic use. The tests fill and read slots through Put and Bag(),
 * send commands through Own<PlayerInventory>(), and act on the window through its buttons and
 * toggle. A Settle stands between a change on one side and the check on the other. Two locks are
 * in play: the window's toggle covers the whole bag, while isLock reserves a single slot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/device/Preferences.h"
#include "platform/view/Input.h"
#include "ui/PanelStage.h"
#include "ui/controls/PendingUses.h"
#include "ui/inventory/UIInventory.h"

namespace qinglan::uitest {
namespace {

class BagPanel : public PanelStage {
protected:
    UIInventory& bag = On<UIInventory>();

    BagPanel() { bag.Show(); }

    const UIInventorySlot& SlotShown(int index) { return *bag.content->children().at(index)->Get<UIInventorySlot>(); }
    // Raises the click without looking at interactable, so the tests of locked and reserved slots
    // hold even when the event itself is fired.
    void Click(int index) {
        SlotShown(index).parts.button->onClick.Invoke();
        stage.Frames();
    }
    // Goes through the toggle, as a player does, so that the stored preference and the inventory's
    // own lock flag follow it.
    void Unlock() { bag.lockToggle->SetIsOn(false); }
};

TEST_F(BagPanel, SlotsShowTheirItemsAmountsAndRarity) {
    Put(0, "Tonic", 3);
    Put(1, "Sword", 1);
    ann.SetGold(1234);
    stage.Settle();
    ASSERT_EQ(bag.content->children().size(), 6U);
    EXPECT_EQ(bag.content->children()[4]->name, "4");

    const SlotWidgets& tonic = SlotShown(0).parts;
    EXPECT_EQ(tonic.image->color, (Color{1, 1, 1, 1}));
    EXPECT_TRUE(tonic.amountOverlay->activeSelf());
    EXPECT_EQ(tonic.amountText->text, "3");
    EXPECT_EQ(tonic.rarityImage->color, (Color{1, 1, 1, 1}));  // the plain rarity's row

    const SlotWidgets& sword = SlotShown(1).parts;
    EXPECT_FALSE(sword.amountOverlay->activeSelf());
    EXPECT_EQ(sword.rarityImage->color, (Color{0, 1, 0, 1}));

    const SlotWidgets& empty = SlotShown(2).parts;
    EXPECT_EQ(empty.image->color, (Color{0, 0, 0, 0}));
    EXPECT_FALSE(empty.amountOverlay->activeSelf());
    // The bag is locked here, since no test step has turned the toggle, but an empty slot draws no
    // lock.
    EXPECT_FALSE(SlotShown(2).lockImage->object().activeSelf());
    EXPECT_EQ(bag.goldText->text, "1234");
}

TEST_F(BagPanel, TheLockStartsOnAndKeepsAClickFromUsingAnything) {
    Put(0, "Tonic", 3);
    // Low health makes a use visible: the locked click must leave it at 10, and the single tonic
    // drunk later brings it to 40.
    ann.health->SetCurrent(10);
    stage.Settle();
    ASSERT_TRUE(bag.lockOn());
    EXPECT_TRUE(SlotShown(0).lockImage->object().activeSelf());
    EXPECT_TRUE(Own<PlayerInventory>().inventoryLock);
    Click(0);
    stage.Settle();
    EXPECT_EQ(Bag().slots[0].amount, 3);

    Unlock();
    stage.Settle();
    // The fallback of -1 tells a stored 0 from a preference that was never written.
    EXPECT_EQ(Preferences::Of(client).GetInt(UIInventory::lockPreference, -1), 0);
    EXPECT_FALSE(Own<PlayerInventory>().inventoryLock);
    EXPECT_FALSE(SlotShown(0).lockImage->object().activeSelf());
    // Two quick clicks both go out; the tonic's cooldown lets only the first through.
    Click(0);
    Click(0);
    stage.Settle();
    EXPECT_EQ(Bag().slots[0].amount, 2);
    EXPECT_EQ(ann.health->current(), 40);

    // Clicks by hand wait for nothing: water has no cooldown, so each quick click drinks one.
    Put(1, "Water", 5);
    stage.Settle();
    Click(1);
    Click(1);
    Click(1);
    stage.Settle();
    EXPECT_EQ(Bag().slots[1].amount, 2);
}

TEST_F(BagPanel, TheLockTheDeviceRemembersOffStaysOff) {
    // A second peer is needed because the fixture's own window has already started. The preference
    // has to be written before the first frames, when the new window takes it up.
    Peer& again = stage.AddPeer();
    Preferences::Of(again).SetInt(UIInventory::lockPreference, 0);
    again.Frames();
    EXPECT_FALSE(again.FindAll<UIInventory>().front()->lockOn());
}

TEST_F(BagPanel, AReservedSlotIsRedAndDeaf) {
    Put(0, "Tonic", 3);
    stage.Settle();
    // With the bag's lock off, only the slot's reservation is left to stop the click.
    Unlock();
    Own<PlayerInventory>().CmdOfferItem(0);
    stage.Settle();
    ASSERT_TRUE(Bag().slots[0].isLock);
    EXPECT_EQ(SlotShown(0).parts.image->color, (Color{1, 0, 0, 1}));
    Click(0);
    stage.Settle();
    EXPECT_EQ(Bag().slots[0].amount, 3);
}

TEST_F(BagPanel, TheSplitButtonCyclesItsThreeModes) {
    stage.Settle();
    // Three presses lead back to the mode it began in, so the fourth ends where the first did.
    for (int press = 0; press < 4; ++press) {
        bag.splitButton->onClick.Invoke();
        stage.Frames();
    }
    EXPECT_EQ(bag.splitMode, SplitMode::one);
}

TEST_F(BagPanel, ADropOnAnotherSlotSplitsAsTheModeSays) {
    Put(0, "Water", 10);
    stage.Settle();
    bag.splitMode = SplitMode::half;
    bag.DropOnBag(*client.See(ann), {0, 1});
    stage.Settle();
    EXPECT_EQ(Bag().slots[0].amount, 5);
    EXPECT_EQ(Bag().slots[1].amount, 5);

    // Off, a held split key keeps the stacks from changing places.
    bag.splitMode = SplitMode::off;
    // A different item replaces the five waters in slot 1, so the drop can only be an exchange and
    // not a merging of stacks.
    Put(1, "Tonic", 1);
    stage.Settle();
    Input::Of(client).PressKey(Key::LeftShift);
    stage.Frames();
    bag.DropOnBag(*client.See(ann), {0, 1});
    stage.Settle();
    EXPECT_EQ(Bag().slots[0].item.name(), "Water");
    Input::Of(client).ReleaseKey(Key::LeftShift);
    stage.Frames();
    bag.DropOnBag(*client.See(ann), {0, 1});
    stage.Settle();
    EXPECT_EQ(Bag().slots[0].item.name(), "Tonic");
}

TEST_F(BagPanel, TheLockKeepsAStackOutOfTheTrash) {
    Put(0, "Water", 3);
    stage.Settle();
    Own<PlayerInventory>().OnDragAndDrop_InventorySlot_TrashSlot({0, 0});
    stage.Settle();
    EXPECT_EQ(Bag().slots[0].amount, 3);

    Unlock();
    stage.Frames();
    Own<PlayerInventory>().OnDragAndDrop_InventorySlot_TrashSlot({0, 0});
    stage.Settle();
    EXPECT_TRUE(Bag().slots[0].isEmpty());
    EXPECT_EQ(Bag().trash.value().amount, 3);
}

TEST_F(BagPanel, AutomaticUseWaitsForEachAnswerAndLeavesTheLastOne) {
    // Of two waters one is used and the last is kept, however long the run goes on.
    Put(0, "Water", 2);
    stage.Settle();
    Own<PlayerInventory>().CmdAutoItem(0);
    stage.Settle();
    ASSERT_EQ(Bag().autoItem, 0);
    bag.AutoPanel->SetActive(true);
    stage.Frames();
    ASSERT_TRUE(bag.buttonAutoBegin->interactable);
    bag.buttonAutoBegin->onClick.Invoke();
    ASSERT_TRUE(bag.isAuto);

    stage.Run(2);
    EXPECT_EQ(Bag().slots[0].amount, 1);
    EXPECT_EQ(bag.AutoAmountText->text, "1");

    // A bigger stack goes down one use at a time, each waiting for the server's answer.
    ItemSlot refill(Made("Water"), 10);
    // A new ItemSlot comes without the reservation, and automatic use stops on a slot that is not
    // reserved, so the refill has to set it again.
    refill.isLock = true;
    Bag().slots.Set(0, refill);
    stage.Settle();
    int lowest = 10;
    // From 10 down to the one that is kept takes nine uses. Sending one on each of the 20 passes
    // would get there, so a lowest amount between 1 and 10 shows that uses happen but wait in
    // between.
    for (int frame = 0; frame < 20; ++frame) {
        const int before = Bag().slots[0].amount;
        stage.Frames();
        lowest = std::min(lowest, Bag().slots[0].amount);
        EXPECT_GE(Bag().slots[0].amount, before - 1);
    }
    EXPECT_LT(lowest, 10);
    EXPECT_GT(lowest, 1);
}

TEST_F(BagPanel, TheBagAndTheTouchButtonsShareOneWaitForEachSlot) {
    Put(0, "Water", 5);
    stage.Settle();
    Own<PlayerInventory>().CmdAutoItem(0);
    stage.Settle();
    bag.AutoPanel->SetActive(true);
    bag.isAuto = true;
    stage.Frames();  // the bag sends its use
    // The touch buttons' potion on the same slot in the same moment is not sent a second time.
    EXPECT_FALSE(PendingUses::Of(client).Use(Own<Player>(), 0));
    // Switched off before the answer arrives, or the window would send further uses during the
    // Settle and the amount would fall below 4.
    bag.isAuto = false;
    stage.Settle();
    EXPECT_EQ(Bag().slots[0].amount, 4);
}

TEST_F(BagPanel, AutomaticUseStopsWhenTheSlotIsNoLongerReserved) {
    Put(0, "Water", 5);
    stage.Settle();
    Own<PlayerInventory>().CmdAutoItem(0);
    stage.Settle();
    bag.AutoPanel->SetActive(true);
    bag.isAuto = true;
    stage.Run(0.05);
    Bag().slots.Set(0, ItemSlot(Made("Water"), 5));  // the reservation is gone, the stack stays
    // A use sent before the reservation went may still be answered, so the amount is taken only
    // after this and not assumed to be 5.
    stage.Settle();
    const int left = Bag().slots[0].amount;
    stage.Run(1);
    EXPECT_EQ(Bag().slots[0].amount, left);
}

}  // namespace
}  // namespace qinglan::uitest
