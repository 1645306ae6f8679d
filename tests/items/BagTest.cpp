#include <gtest/gtest.h>

#include "items/BagFixture.h"

namespace qinglan {
namespace {

TEST_F(Bag, SplitsAndMergesMoveOnlyWhatTheRulesAllow) {
    Put(0, "Herb", 5);
    Put(1, "Herb", 1);
    Put(2, "Ore", 3);
    Mine().CmdInventorySplit(0, 5);
    Mine().CmdInventorySplit(1, 6);  // a single item does not split
    Mine().CmdInventorySplit(0, 2);  // nor onto an occupied slot
    stage.Settle();
    EXPECT_EQ(Amount(0), 3);
    EXPECT_EQ(Amount(5), 2);
    EXPECT_EQ(Amount(6), 0);
    EXPECT_EQ(Amount(2), 3);

    Put(0, "Herb", 8);
    Put(1, "Herb", 15);
    Item locked(Template("Herb"));
    locked.islock = true;
    PutItem(3, locked, 4);
    Mine().CmdInventoryMerge(0, 1);  // a stack of 20 takes five more
    Mine().CmdInventoryMerge(5, 3);  // a locked copy is another item
    Mine().CmdInventoryMergeOne(0, 1);  // onto a full stack: nothing
    stage.Settle();
    EXPECT_EQ(Amount(0), 3);
    EXPECT_EQ(Amount(1), 20);
    EXPECT_EQ(Amount(3), 4);
    EXPECT_EQ(Amount(5), 2);

    Put(7, "Ore", 1);
    Mine().CmdInventoryMergeHalf(7, 2);  // half of one is none
    Mine().CmdInventoryMergeHalf(0, 5);  // half of three is one
    Mine().CmdInventorySplitOne(1, 8);
    stage.Settle();
    EXPECT_EQ(Amount(7), 1);
    EXPECT_EQ(Amount(0), 2);
    EXPECT_EQ(Amount(5), 3);
    EXPECT_EQ(Amount(1), 19);
    EXPECT_EQ(Amount(8), 1);
}

TEST_F(Bag, TheTrashKeepsTheLastThrowUntilItIsTakenBack) {
    Put(0, "Herb", 5);
    Put(1, "Ore", 2);
    Put(2, "Relic");
    Item locked(Template("Herb"));
    locked.islock = true;
    PutItem(3, locked, 1);
    Mine().CmdSwapInventoryTrash(2);  // not destroyable
    Mine().CmdSwapInventoryTrash(3);  // locked by the owner
    Mine().CmdSwapInventoryTrash(0);
    Mine().CmdSwapInventoryTrash(1);  // replaces the herbs for good
    stage.Settle();
    EXPECT_EQ(Held(2), "Relic");
    EXPECT_EQ(Held(3), "Herb");
    EXPECT_EQ(Held(0), "");
    EXPECT_EQ(bag.trash->item.name(), "Ore");
    EXPECT_EQ(bag.trash->amount, 2);

    // Taking it back throws the slot's stack away in exchange, under the same rules as a throw.
    Mine().CmdSwapTrashInventory(2);
    Mine().CmdSwapTrashInventory(3);
    stage.Settle();
    EXPECT_EQ(Held(2), "Relic");
    EXPECT_EQ(Held(3), "Herb");
    EXPECT_EQ(bag.trash->item.name(), "Ore");

    Mine().CmdSwapTrashInventory(6);
    stage.Settle();
    EXPECT_EQ(Held(6), "Ore");
    EXPECT_EQ(Amount(6), 2);
    EXPECT_TRUE(bag.trash->isEmpty());
}

TEST_F(Bag, ReservedGoodsStayWhereTheyArePromised) {
    Put(0, "Herb", 1);
    Put(1, "Herb", 4);
    Put(2, "Relic");
    Put(3, "Potion", 1);
    Put(4, "Potion", 5);
    Put(5, "Sword");
    Mine().CmdOfferItem(2);  // not tradable
    Mine().CmdOfferItem(0);
    Mine().CmdOfferItem(1);  // one offer at a time
    Mine().CmdAutoItem(1);  // herbs are not used automatically
    Mine().CmdAutoItem(3);  // nor is a last potion
    Mine().CmdAutoItem(4);
    stage.Settle();
    EXPECT_EQ(bag.playerShop.value(), 0);
    EXPECT_EQ(bag.autoItem.value(), 4);
    EXPECT_TRUE(bag.slots[0].isLock);
    EXPECT_FALSE(bag.slots[1].isLock);
    EXPECT_TRUE(bag.slots[4].isLock);

    // Neither reserved stack is moved, split, merged, thrown away, locked or worn.
    Reserve(5);
    const auto before = bag.slots.entries();
    Mine().CmdSwapInventoryInventory(0, 7);
    Mine().CmdSwapInventoryInventory(1, 0);
    Mine().CmdInventorySplitOne(4, 8);
    Mine().CmdInventoryMerge(1, 0);
    Mine().CmdInventoryMerge(0, 1);
    Mine().CmdSwapInventoryTrash(0);
    Mine().CmdSwapInventoryLock(0);
    MyGear().CmdSwapInventoryEquip(5, 0);
    stage.Settle();
    EXPECT_EQ(bag.slots.entries(), before);

    // The automatic-use stack is there to be used; the offered one is not.
    Mine().CmdUseItem(4);
    stage.Settle();
    EXPECT_EQ(Amount(4), 4);

    Mine().CmdClearOfferItem();
    Mine().CmdClearAutoItem();
    stage.Settle();
    EXPECT_EQ(bag.playerShop.value(), -1);
    EXPECT_EQ(bag.autoItem.value(), -1);
    EXPECT_FALSE(bag.slots[0].isLock);
    EXPECT_FALSE(bag.slots[4].isLock);

    // A trader may not replace an accepted offer.
    hero._state = std::string{EntityState::trading};
    Mine().CmdOfferItem(1);
    stage.Settle();
    EXPECT_EQ(bag.playerShop.value(), -1);
}

TEST_F(Bag, APotionIsUsedOnceUnderItsCooldownAndNotByTheDead) {
    Put(0, "Potion", 3);
    const auto& potion = dynamic_cast<const TestPotion&>(Template("Potion"));
    Mine().CmdUseItem(0);
    Mine().CmdUseItem(0);  // the cooldown runs
    stage.Settle();
    EXPECT_EQ(Amount(0), 2);
    EXPECT_EQ(potion.usedSeen, 1);  // the owner's client saw the use

    stage.Run(1);
    hero.health->SetCurrent(0);
    hero._state = std::string{EntityState::idle};  // the lethal hit before the next evaluation
    Mine().CmdUseItem(0);
    stage.Settle();
    EXPECT_EQ(Amount(0), 2);
}

TEST_F(Bag, SortingPutsTheBagInTemplateOrder) {
    // Each swap moves stacks that later ones are planned on.
    Put(0, "Ore", 3);
    Put(1, "Herb", 2);
    Put(2, "Potion", 1);
    Put(4, "Relic");
    Put(6, "Herb", 7);
    Put(7, "Ore", 1);
    stage.Settle();
    Mine().SortInventory();
    stage.Settle();
    std::vector<std::string> order;
    for (int i = 0; i < 8; ++i) order.push_back(Held(i));
    EXPECT_EQ(order, (std::vector<std::string>{"Potion", "Ore", "Ore", "Herb", "Herb", "Relic", "", ""}));
    EXPECT_EQ(Totals()["Herb"], 9);

    Put(10, "Potion", 1);
    Reserve(10);
    stage.Settle();
    const auto before = bag.slots.entries();
    Mine().SortInventory();  // a reserved stack holds the whole bag still
    stage.Settle();
    EXPECT_EQ(bag.slots.entries(), before);
}

TEST_F(Bag, DropsSendWhatTheSlotsAndTheSplitModeSay) {
    Put(0, "Herb", 6);
    Put(1, "Herb", 2);
    Put(2, "Ore", 5);
    stage.Settle();
    Object& mine = Mine().object();
    EXPECT_TRUE(mine.Send("OnDragAndDrop_InventorySlot_InventorySlot", Indices{0, 1}, int32_t{2}, false));
    EXPECT_TRUE(mine.Send("OnDragAndDrop_InventorySlot_InventorySlot", Indices{2, 5}, int32_t{2}, false));
    EXPECT_TRUE(mine.Send("OnDragAndDrop_InventorySlot_InventorySlot", Indices{2, 0}, int32_t{0}, true));
    stage.Settle();
    EXPECT_EQ(Amount(0), 3);  // half merged
    EXPECT_EQ(Amount(1), 5);
    EXPECT_EQ(Amount(2), 3);  // split into the empty slot
    EXPECT_EQ(Amount(5), 2);

    mine.Send("OnDragAndDrop_InventorySlot_InventorySlot", Indices{2, 0}, int32_t{0}, false);
    stage.Settle();
    EXPECT_EQ(Held(0), "Ore");

    // The bag lock keeps the destructive drops from leaving the client.
    mine.Send("OnDragAndDrop_InventorySlot_TrashSlot", Indices{1, 0});
    stage.Settle();
    EXPECT_EQ(Held(1), "Herb");
    Mine().inventoryLock = false;
    mine.Send("OnDragAndDrop_InventorySlot_TrashSlot", Indices{1, 0});
    stage.Settle();
    EXPECT_EQ(Held(1), "");
    mine.Send("OnDragAndDrop_TrashSlot_InventorySlot", Indices{0, 9});
    stage.Settle();
    EXPECT_EQ(Held(9), "Herb");

    // A cube dropped on a piece rerolls it, but only once the bag lock is off; on a piece it cannot pay for, the
    // drop is a plain swap.
    Put(10, "Cube", 4);
    Put(11, "Helm");
    Put(12, "Plate");
    Put(13, "Cube", 2);
    Mine().inventoryLock = true;
    stage.Settle();
    mine.Send("OnDragAndDrop_InventorySlot_InventorySlot", Indices{10, 11}, int32_t{0}, false);
    stage.Settle();
    EXPECT_EQ(Amount(10), 4);
    EXPECT_EQ(Held(11), "Helm");
    Mine().inventoryLock = false;
    stage.server.draws->integers = {3};
    mine.Send("OnDragAndDrop_InventorySlot_InventorySlot", Indices{10, 11}, int32_t{0}, false);
    mine.Send("OnDragAndDrop_InventorySlot_InventorySlot", Indices{13, 12}, int32_t{0}, false);
    stage.Settle();
    EXPECT_EQ(bag.slots[11].item.itemModifier, 3);
    EXPECT_EQ(Amount(10), 0);
    EXPECT_EQ(Held(12), "Cube");
    EXPECT_EQ(Held(13), "Plate");

    mine.Send("OnDragAndDrop_InventorySlot_PlayerShopSlot", Indices{9, 0});
    mine.Send("OnDragAndDrop_InventorySlot_LockSlot", Indices{5, 0});
    stage.Settle();
    EXPECT_EQ(bag.playerShop.value(), 9);
    EXPECT_TRUE(bag.slots[5].item.islock);
}

TEST_F(Bag, WornSlotsTakeWhatFitsAndTopUpAmmunition) {
    Put(0, "Helm");
    Put(1, "Arrow", 50);
    gear.slots.Set(3, ItemSlot(Item(Template("Arrow")), 180));
    stage.Settle();
    Object& mine = Mine().object();
    mine.Send("OnDragAndDrop_InventorySlot_EquipmentSlot", Indices{0, 2});  // a helm is no chest piece
    stage.Settle();
    EXPECT_EQ(Held(0), "Helm");
    mine.Send("OnDragAndDrop_InventorySlot_EquipmentSlot", Indices{0, 1});
    mine.Send("OnDragAndDrop_InventorySlot_EquipmentSlot", Indices{1, 3});
    stage.Settle();
    EXPECT_EQ(Worn(1), "Helm");
    EXPECT_EQ(gear.slots[3].amount, 200);
    EXPECT_EQ(Amount(1), 30);

    mine.Send("OnDragAndDrop_EquipmentSlot_InventorySlot", Indices{3, 1});  // back into the bag's equal stack
    mine.Send("OnDragAndDrop_EquipmentSlot_InventorySlot", Indices{1, 7});
    stage.Settle();
    EXPECT_EQ(Amount(1), 200);
    EXPECT_EQ(gear.slots[3].amount, 30);
    EXPECT_EQ(Held(7), "Helm");
    EXPECT_EQ(Worn(1), "");

    hero._state = std::string{EntityState::gathering};
    MyGear().CmdSwapInventoryEquip(7, 1);
    stage.Settle();
    EXPECT_EQ(Worn(1), "");
}

TEST_F(Bag, TheCharacterShowsWhatEachSlotWears) {
    // The client's head slot draws at a location; the weapon slot has none and shows nothing.
    Object& hat = client->CreateObject("Hat");
    SpriteRenderer& drawn = hat.Add<SpriteRenderer>();
    SubAnimation& head = hat.Add<SubAnimation>();
    head.sourceAnimation = &drawn;
    head.renderer = &drawn;
    MyGear().slotInfo[1].location = &head;
    Put(0, "Helm");
    Mine().CmdUseItem(0);
    stage.Settle();
    ASSERT_EQ(Worn(1), "Helm");
    EXPECT_EQ(head.spritesToAnimate, dynamic_cast<const EquipmentItem&>(Template("Helm")).sprites);

    MyGear().CmdSwapInventoryEquip(5, 1);
    stage.Settle();
    EXPECT_TRUE(head.spritesToAnimate.empty());
}

TEST_F(Bag, ACreaturesItemIsFoundByItsIdentityWhereverItMoved) {
    Object& pet = stage.Spawn("Pet");
    Item item(Template("Herb"));
    item.summoned = &pet;
    PutItem(8, item, 2);
    const uint32_t netId = pet.Get<NetworkIdentity>()->netId();
    EXPECT_EQ(bag.FindSummonedItem(netId), 8);
    Mine().CmdSwapInventoryInventory(8, 3);
    Mine().CmdSwapInventoryTrash(3);  // its creature is out
    stage.Settle();
    ASSERT_EQ(bag.FindSummonedItem(netId), 3);

    bag.SyncStateToItemSlot(3, 42, 7);
    EXPECT_EQ(bag.slots[3].item.summonedHealth, 42);
    EXPECT_EQ(bag.slots[3].item.itemLevel, 7);
    EXPECT_EQ(bag.FindSummonedItem(netId + 100), -1);

    // A fragile mount costs one item when it dies, however often it writes itself back afterwards.
    Item steed(Template("Steed"));
    steed.summoned = &pet;
    steed.summonedHealth = 50;
    PutItem(3, steed, 2);
    bag.SyncStateToItemSlot(3, 0, 4);
    bag.SyncStateToItemSlot(3, 0, 4);
    EXPECT_EQ(bag.slots[3].amount, 1);
    EXPECT_EQ(bag.slots[3].item.summonedHealth, 0);
}

TEST_F(Bag, NoMoveWithBadArgumentsCreatesOrDestroysAnything) {
    Put(0, "Herb", 20);
    Put(1, "Herb", 7);
    Put(2, "Junk", 5);
    Put(3, "Helm");
    Put(4, "Cube", 10);
    Put(5, "Diamond", 20);
    Put(6, "Token", 20);
    Put(7, "Potion", 1);
    Put(8, "Arrow", 200);
    Put(9, "Relic");
    Put(10, "Ore", 1);
    Reserve(10);
    gear.slots.Set(3, ItemSlot(Item(Template("Arrow")), 200));
    hero.SetGold(1'000'000);
    stage.Settle();
    const auto before = Totals();

    const std::vector<int32_t> bad{-1, 36, INT32_MIN, INT32_MAX};
    using Two = void (*)(PlayerInventory&, int32_t, int32_t);
    using One = void (*)(PlayerInventory&, int32_t);
    const std::vector<Two> twoSlot{
        [](PlayerInventory& b, int32_t x, int32_t y) { b.CmdSwapInventoryInventory(x, y); },
        [](PlayerInventory& b, int32_t x, int32_t y) { b.CmdInventorySplit(x, y); },
        [](PlayerInventory& b, int32_t x, int32_t y) { b.CmdInventorySplitOne(x, y); },
        [](PlayerInventory& b, int32_t x, int32_t y) { b.CmdInventoryMerge(x, y); },
        [](PlayerInventory& b, int32_t x, int32_t y) { b.CmdInventoryMergeOne(x, y); },
        [](PlayerInventory& b, int32_t x, int32_t y) { b.CmdInventoryMergeHalf(x, y); },
        [](PlayerInventory& b, int32_t x, int32_t y) { b.CmdMagicCubeIdentification(x, y); },
        [](PlayerInventory& b, int32_t x, int32_t y) { b.CmdRepairEquipment(x, y); },
        [](PlayerInventory& b, int32_t x, int32_t y) { b.CmdUpgradeRing(x, y); },
        [](PlayerInventory& b, int32_t x, int32_t y) { b.CmdUpgradeItem(x, y); },
    };
    const std::vector<One> oneSlot{
        [](PlayerInventory& b, int32_t x) { b.CmdSwapInventoryTrash(x); },
        [](PlayerInventory& b, int32_t x) { b.CmdSwapTrashInventory(x); },
        [](PlayerInventory& b, int32_t x) { b.CmdSwapInventoryLock(x); },
        [](PlayerInventory& b, int32_t x) { b.CmdUseItem(x); },
        [](PlayerInventory& b, int32_t x) { b.CmdOfferItem(x); },
        [](PlayerInventory& b, int32_t x) { b.CmdAutoItem(x); },
        [](PlayerInventory& b, int32_t x) { b.CmdSwapInventoryDecomposition(x); },
        [](PlayerInventory& b, int32_t x) { b.CmdSwapInventoryIdentification(x); },
    };

    // Indices outside the bag, a slot onto itself, and the reserved slot, paired with every real slot.
    for (int32_t good = 0; good <= 10; ++good) {
        for (const Two command : twoSlot) {
            for (const int32_t b : bad) {
                command(Mine(), b, good);
                command(Mine(), good, b);
            }
            command(Mine(), good, good);
            command(Mine(), 10, good);
            command(Mine(), good, 10);
        }
        for (const int32_t b : bad) {
            for (const One command : oneSlot) command(Mine(), b);
            MyGear().CmdSwapInventoryEquip(b, good % 4);
            MyGear().CmdSwapInventoryEquip(good, b);
            MyGear().CmdMergeInventoryEquip(b, 3);
            MyGear().CmdMergeEquipInventory(3, b);
            MyGear().CmdMergeEquipInventory(b, good);
        }
        MyGear().CmdSwapInventoryEquip(10, good % 4);
        stage.Settle();
        ASSERT_EQ(Totals(), before) << "around slot " << good;
    }
    Mine().CmdSwapTrashInventory(10);  // the reserved stack is not thrown away in exchange
    Mine().CmdSwapInventoryTrash(10);
    Mine().CmdSwapInventoryDecomposition(10);
    Mine().CmdClearOfferItem();
    Mine().CmdClearAutoItem();
    stage.Settle();
    EXPECT_EQ(Totals(), before);
    EXPECT_TRUE(bag.slots[10].isLock);
}

}  // namespace
}  // namespace qinglan
