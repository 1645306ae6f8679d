/*
 * Checks a player's storage: buying its slots, keeping gold in it, and moving items within it and
 * to or from the bag. One hero with a joined client serves all tests. They prepare bag, gold and
 * storage on the server, send commands through the client's copy of PlayerStorage, and settle the
 * stage before reading the server's state again. A new storage has no slots, so tests that need
 * some call Buy first.
 */
#include <gtest/gtest.h>

#include "items/ItemTypes.h"
#include "items/NpcStorage.h"
#include "items/PlayerInventory.h"
#include "items/PlayerStorage.h"
#include "items/TestCreatures.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/content/TypeRegistry.h"
#include "support/Arrival.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// Small limits keep the cases short: a bag of 3 slots and stacks of 20.
std::shared_ptr<const Content> StorageContent() {
    TypeRegistry types;
    AddItemTypes(types);
    types.Add<TestPlayer, Level, Health, NetworkIdentity, NetworkManager>();
    return ContentOf(types, R"(
{ name: Herb, kind: ResourceItem, maxStack: 20 }
---
{ name: Ore, kind: ResourceItem, maxStack: 20 }
---
name: Hero
NetworkIdentity:
Level:
Health:
TestPlayer:
PlayerInventory: { size: 3 }
PlayerStorage:
---
name: Keeper
NpcStorage: { characterLevelRequired: 5 }
---
name: Field
NetworkManager:
)");
}

class Storage : public testing::Test {
protected:
    Stage stage{StorageContent(), "Field"};
    TestPlayer& hero = stage.server.Make<TestPlayer>("Hero");
    PlayerInventory& bag = *hero.object().Get<PlayerInventory>();
    PlayerStorage& storage = *hero.object().Get<PlayerStorage>();
    // Join uses the stage and the hero, so the client has to be declared after both.
    Peer& client = Join();

    Peer& Join() {
        AddBagSlots(hero);
        return stage.Join(hero.object());
    }
    // Returns the client's copy, so commands called on it go to the server and take effect at the
    // next Settle.
    PlayerStorage& own() { return *client.See(storage); }

    Item Made(std::string_view name) const { return Item(*stage.server.content().Find<ScriptableItem>(name)); }
    // Adds the exact price before each purchase, so the hero's gold ends where it began: the 1000
    // in the gold test are still 1000 after Buy(1). The Settle belongs inside the loop because the
    // next price depends on the size the server has reached.
    void Buy(int slots) {
        for (int i = 0; i < slots; ++i) {
            hero.SetGold(hero.gold() + storage.needGold());
            own().CmdStorageBuy();
            stage.Settle();
        }
    }
    // Adds up bag and storage together, so a move between them leaves the sum alone. Items are
    // compared as a whole, so a herb that gained a lock would be missing from the count of plain
    // herbs.
    int Total(std::string_view name) const {
        const Item item = Made(name);
        int total = 0;
        for (const ItemSlot& slot : bag.slots) total += slot.item == item ? slot.amount : 0;
        for (const ItemSlot& slot : storage.slots) total += slot.item == item ? slot.amount : 0;
        return total;
    }
};

TEST_F(Storage, SlotsAreBoughtOneAtATimeAtARisingPrice) {
    // 399 pays 100 for the first slot and leaves 299, one short of the price of the second.
    hero.SetGold(399);
    own().CmdStorageBuy();
    stage.Settle();
    EXPECT_EQ(hero.gold(), 299);
    EXPECT_EQ(storage.storageSize, 1);
    own().CmdStorageBuy();  // the second costs 300
    stage.Settle();
    EXPECT_EQ(hero.gold(), 299);
    EXPECT_EQ(storage.slots.size(), 1);
    EXPECT_EQ(client.See(storage)->storageSize, 1);

    // Setting the size directly saves 48 purchases. The prices checked in this test fit 100 × (1 +
    // 2 + ... + n) for slot n: 100, then 300, and 100 × 1275 = 127500 for slot 50.
    storage.storageSize = 49;
    EXPECT_EQ(storage.needGold(), 127'500);
    // At 50 slots the storage is full-grown: gold is plentiful, yet no slot is added and nothing
    // is paid.
    storage.storageSize = 50;
    hero.SetGold(100'000'000);
    own().CmdStorageBuy();
    stage.Settle();
    EXPECT_EQ(storage.storageSize, 50);
    EXPECT_EQ(hero.gold(), 100'000'000);
}

TEST_F(Storage, GoldMovesOnlyInAmountsThatBothSidesHave) {
    hero.SetGold(1000);
    own().CmdTransferGoldToStorage(10);  // no slot bought yet
    stage.Settle();
    EXPECT_EQ(storage.goldInStorage, 0);
    Buy(1);
    // The hero has 1000 and the storage 0, so 1001 is too much for the one and any positive amount
    // for the other. Zero and negative amounts are refused too, since a negative deposit would be
    // a hidden withdrawal.
    for (const int64_t amount : {int64_t{0}, int64_t{-5}, int64_t{1001}, INT64_MAX, INT64_MIN}) {
        own().CmdTransferGoldToStorage(amount);
        own().CmdTransferGoldFromStorage(amount);
    }
    stage.Settle();
    EXPECT_EQ(hero.gold(), 1000);
    EXPECT_EQ(storage.goldInStorage, 0);

    // Both commands run in the order they were sent: 1000 - 600 + 200 = 600 in hand and 400
    // stored. In the other order the withdrawal would meet an empty storage.
    own().CmdTransferGoldToStorage(600);
    own().CmdTransferGoldFromStorage(200);
    stage.Settle();
    EXPECT_EQ(hero.gold(), 600);
    EXPECT_EQ(storage.goldInStorage, 400);

    // At 2,000,000,000 the storage takes not even one more, and the refused coin stays with the
    // hero.
    storage.goldInStorage = 2'000'000'000;
    own().CmdTransferGoldToStorage(1);
    stage.Settle();
    EXPECT_EQ(storage.goldInStorage, 2'000'000'000);
    EXPECT_EQ(hero.gold(), 600);
}

TEST_F(Storage, SplitsAndMergesMoveOnlyWhatFits) {
    Buy(4);
    storage.slots.Set(0, ItemSlot(Made("Herb"), 5));
    // Half of 5 is cut to 2, so 3 stay behind. The second command works on that new stack of 2 and
    // passes 1 on to slot 2, so it depends on the first having run.
    own().CmdStorageSplit(0, 1);
    own().CmdStorageSplitOne(1, 2);
    stage.Settle();
    EXPECT_EQ(storage.slots[0].amount, 3);
    EXPECT_EQ(storage.slots[1].amount, 1);
    EXPECT_EQ(storage.slots[2].amount, 1);
    own().CmdStorageSplit(0, 1);  // onto an occupied slot
    stage.Settle();
    EXPECT_EQ(storage.slots[0].amount, 3);

    storage.slots.Set(0, ItemSlot(Made("Herb"), 7));
    storage.slots.Set(1, ItemSlot(Made("Herb"), 18));
    // The target has room for 20 - 18 = 2, so 2 of the 7 move and 5 stay.
    own().CmdStorageMerge(0, 1);
    stage.Settle();
    EXPECT_EQ(storage.slots[0].amount, 5);
    EXPECT_EQ(storage.slots[1].amount, 20);

    storage.slots.Set(0, ItemSlot(Made("Herb"), 7));
    storage.slots.Set(1, ItemSlot(Made("Herb"), 18));
    // Half of 7 is more than the room of 2, so the room decides and again 5 stay.
    own().CmdStorageMergeHalf(0, 1);
    stage.Settle();
    EXPECT_EQ(storage.slots[0].amount, 5);

    Item locked = Made("Herb");
    locked.islock = true;
    storage.slots.Set(2, ItemSlot(locked, 1));
    own().CmdStorageMergeOne(2, 0);  // differs only in its lock
    stage.Settle();
    EXPECT_EQ(storage.slots[2].amount, 1);
    EXPECT_EQ(storage.slots[0].amount, 5);
}

// Every command that moves items, with indices that are bad, equal, negative or huge, in any order: nothing is made
// and nothing is lost.
TEST_F(Storage, NoArgumentsMakeOrLoseItems) {
    Buy(3);
    bag.slots.Set(0, ItemSlot(Made("Herb"), 7));
    bag.slots.Set(1, ItemSlot(Made("Ore"), 3));
    storage.slots.Set(0, ItemSlot(Made("Herb"), 18));
    storage.slots.Set(1, ItemSlot(Made("Ore"), 1));
    stage.Settle();
    const int herbs = Total("Herb");
    const int ores = Total("Ore");

    // Bag and storage have 3 slots each, so 0 to 2 are valid and 3 is the first index past the
    // end. Nothing is reset between rounds, so later commands meet whatever arrangement the
    // earlier ones left.
    const std::vector<int32_t> indices{-1, 0, 1, 2, 3, INT32_MIN, INT32_MAX};
    for (const int32_t a : indices) {
        for (const int32_t b : indices) {
            own().CmdSwapInventoryStorage(a, b);
            own().CmdSwapStorageInventory(a, b);
            own().CmdSwapStorageStorage(a, b);
            own().CmdStorageSplit(a, b);
            own().CmdStorageSplitOne(a, b);
            own().CmdStorageMerge(a, b);
            own().CmdStorageMergeOne(a, b);
            own().CmdStorageMergeHalf(a, b);
        }
        own().CmdTransferItemFromStorage(a);
        // Settling once for each a lets 57 commands run back to back: 8 for each of the 7 values
        // of b, and the transfer.
        stage.Settle();
        ASSERT_EQ(Total("Herb"), herbs) << a;
        ASSERT_EQ(Total("Ore"), ores) << a;
    }
    EXPECT_EQ(storage.slots.size(), 3);
    EXPECT_EQ(bag.slots.size(), 3);
}

TEST_F(Storage, ReservedGoodsSummonedCreaturesAndTradesStayInTheBag) {
    Buy(2);
    ItemSlot reserved(Made("Herb"), 4);
    reserved.isLock = true;
    bag.slots.Set(0, reserved);
    Item mount = Made("Ore");
    mount.summoned = Ref<Object>{&hero.object()};  // anything that is out
    bag.slots.Set(1, ItemSlot(mount, 1));
    storage.slots.Set(0, ItemSlot(Made("Ore"), 2));
    stage.Settle();

    // The first two commands try to move bag slots 0 and 1 out. The next two name the storage slot
    // first and would push the same goods out in exchange, so the bag slot has to be checked in
    // both directions.
    own().CmdSwapInventoryStorage(0, 1);
    own().CmdSwapInventoryStorage(1, 1);
    own().CmdSwapStorageInventory(1, 0);
    own().CmdSwapStorageInventory(0, 1);
    stage.Settle();
    EXPECT_EQ(bag.slots[0], reserved);
    EXPECT_EQ(bag.slots[1].amount, 1);
    EXPECT_TRUE(storage.slots[1].isEmpty());

    // Storage slot 0 has ore and bag slot 2 is free, so the trade alone stops this transfer; the
    // same call works once the hero is idle.
    hero._state = std::string{EntityState::trading};
    own().CmdTransferItemFromStorage(0);
    stage.Settle();
    EXPECT_TRUE(bag.slots[2].isEmpty());

    hero._state = std::string{EntityState::idle};
    own().CmdTransferItemFromStorage(0);  // into the first free slot
    stage.Settle();
    EXPECT_EQ(bag.slots[2].amount, 2);
    EXPECT_TRUE(storage.slots[0].isEmpty());
    own().CmdTransferItemFromStorage(1);  // an empty slot out, and nothing else changes
    stage.Settle();
    EXPECT_EQ(bag.slots[2].amount, 2);
}

TEST_F(Storage, TheKeepersOfferWaitsForTheLevel) {
    NpcStorage& keeper = *stage.server.Make("Keeper").Get<NpcStorage>();
    EXPECT_EQ(keeper.GetOfferName(), "储物箱");
    EXPECT_FALSE(keeper.HasOffer(hero));
    // characterLevelRequired is 5, and reaching it is enough.
    hero.level->current = 5;
    EXPECT_TRUE(keeper.HasOffer(hero));
}

TEST_F(Storage, DropsBetweenThePanelsSendTheMatchingCommands) {
    Buy(3);
    bag.slots.Set(0, ItemSlot(Made("Herb"), 6));
    stage.Settle();
    // The pair gives the source slot first and the target second. The handler runs on the client,
    // so the Settle after a drop lets the client's copy catch up before the next one.
    own().OnDragAndDrop_InventorySlot_StorageSlot({0, 2});
    stage.Settle();
    EXPECT_EQ(storage.slots[2].amount, 6);
    // The second argument selects how much moves: 2 for half, 1 for a single item, 0 for the whole
    // stack. The 6 herbs become 3 and 3 here, then 2 and 4 after the merge of one.
    own().OnDragAndDrop_StorageSlot_StorageSlot({2, 1}, 2, false);  // half: a split onto the empty slot
    stage.Settle();
    EXPECT_EQ(storage.slots[1].amount, 3);
    own().OnDragAndDrop_StorageSlot_StorageSlot({1, 2}, 1, false);  // equal stacks: merge one
    stage.Settle();
    EXPECT_EQ(storage.slots[2].amount, 4);
    own().OnDragAndDrop_StorageSlot_StorageSlot({1, 0}, 0, true);  // a split key held: nothing
    stage.Settle();
    EXPECT_EQ(storage.slots[1].amount, 2);
    // These two drops can share a Settle because they touch different slots: storage 1 to storage
    // 0, and storage 2 to bag 1.
    own().OnDragAndDrop_StorageSlot_StorageSlot({1, 0}, 0, false);
    own().OnDragAndDrop_StorageSlot_InventorySlot({2, 1});
    stage.Settle();
    EXPECT_EQ(storage.slots[0].amount, 2);
    EXPECT_EQ(bag.slots[1].amount, 4);
}

}  // namespace
}  // namespace qinglan
