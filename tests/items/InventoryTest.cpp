/*
 * Pins down how a bag stacks, counts, removes and finds items, and how a single slot keeps its
 * amount between 0 and the stack limit. The tests set up slots directly, call one bag operation
 * and compare the amounts slot by slot. Adding is all or nothing, while removing takes what it can
 * and reports a shortfall. An emptied slot keeps its old item, so the amount alone decides whether
 * a slot is filled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "items/ItemContainer.h"
#include "items/ItemFixture.h"
#include "items/UsableItem.h"

namespace qinglan {
namespace {

using testing::ElementsAre;

class InventoryTest : public ItemTest {
protected:
    Inventory& bag = Container<Inventory>("Bag", 36);

    // Lists the amounts by slot index with the empty tail cut off. A gap between filled slots
    // stays visible as 0, so positions can still be compared.
    std::vector<int> Amounts() const {
        std::vector<int> amounts;
        for (const ItemSlot& slot : bag.slots) amounts.push_back(slot.amount);
        while (!amounts.empty() && amounts.back() == 0) amounts.pop_back();
        return amounts;
    }
};

TEST_F(InventoryTest, AddTopsUpEqualStacksFirstAndThenFillsEmptySlots) {
    const Item herb = Made("Herb");
    bag.slots.Set(1, ItemSlot(Made("Elixir"), 1));
    bag.slots.Set(2, ItemSlot(herb, 18));
    EXPECT_TRUE(bag.Add(herb, 5));
    // Of the 5 herbs, 2 fill the stack of 18 up to its limit of 20, and the other 3 go into slot
    // 0, the first empty one.
    EXPECT_THAT(Amounts(), ElementsAre(3, 1, 20));
    EXPECT_TRUE(bag.Add(herb, 0));
    EXPECT_TRUE(bag.Add(herb, -4));  // nothing is taken away by a negative amount
    EXPECT_THAT(Amounts(), ElementsAre(3, 1, 20));
    EXPECT_EQ(bag.Count(herb), 23);
    EXPECT_EQ(bag.SlotsOccupied(), 3);
    EXPECT_EQ(bag.SlotsFree(), 33);

    Item locked = herb;  // the owner's lock makes another item: it keeps to its own stack
    locked.islock = true;
    EXPECT_TRUE(bag.Add(locked, 2));
    EXPECT_THAT(Amounts(), ElementsAre(3, 1, 20, 2));
    EXPECT_EQ(bag.Count(herb), 23);
    EXPECT_EQ(bag.Count(locked), 2);
}

TEST_F(InventoryTest, WhatDoesNotFitChangesNothingAndIsNotLogged) {
    const Item elixir = Made("Elixir");
    for (int i = 0; i < 36; ++i) bag.slots.Set(i, ItemSlot(Made("Herb"), 1));
    bag.slots.Set(7, ItemSlot(elixir, 3));
    // The elixirs stack to 5 and slot 7 holds 3, so there is room for exactly 2; herbs take up the
    // other slots.
    EXPECT_TRUE(bag.CanAdd(elixir, 2));
    EXPECT_FALSE(bag.CanAdd(elixir, 3));
    EXPECT_FALSE(bag.Add(elixir, 3));
    // The largest int must be refused as well, without the room calculation overflowing.
    EXPECT_FALSE(bag.Add(elixir, std::numeric_limits<int>::max()));
    EXPECT_EQ(bag.slots[7].amount, 3);
    EXPECT_TRUE(world.logged.lines.empty());

    ItemSlot broken(elixir, -40);  // as a damaged save might hold: no room, and no stack to top up
    bag.slots.Set(8, broken);
    EXPECT_FALSE(bag.Add(elixir, 3));
    EXPECT_EQ(bag.slots[8], broken);
    EXPECT_EQ(bag.slots[7].amount, 3);

    Inventory& none = Container<Inventory>("Bag", 0);
    // With no slots at all even an amount of 0 is refused, unlike in the bag above, where adding 0
    // herbs succeeds.
    EXPECT_FALSE(none.CanAdd(elixir, 0));
    EXPECT_FALSE(none.Add(elixir, 0));
}

TEST_F(InventoryTest, ReservedSlotsAreLeftOutOfTheCountOnly) {
    const Item herb = Made("Herb");
    ItemSlot reserved(herb, 5);
    reserved.isLock = true;
    bag.slots.Set(0, reserved);
    bag.slots.Set(1, ItemSlot(herb, 3));
    EXPECT_EQ(bag.Count(herb), 3);

    // Removal starts at the first matching slot and takes from the reserved stack too: 5 - 3
    // leaves 2 there, and slot 1 keeps its 3.
    EXPECT_TRUE(bag.Remove(herb, 3));
    EXPECT_THAT(Amounts(), ElementsAre(2, 3));
    EXPECT_TRUE(bag.slots[0].isLock);

    EXPECT_TRUE(bag.Add(herb, 18));  // topped up like any other slot
    EXPECT_THAT(Amounts(), ElementsAre(20, 3));
}

TEST_F(InventoryTest, RemovingMoreThanThereIsTakesAllAndSaysSo) {
    const Item herb = Made("Herb");
    bag.slots.Set(3, ItemSlot(herb, 4));
    bag.slots.Set(9, ItemSlot(herb, 3));
    // Both stacks together hold 7, so all of them go and the result is false.
    EXPECT_FALSE(bag.Remove(herb, 10));
    EXPECT_EQ(bag.SlotsOccupied(), 0);
    EXPECT_EQ(bag.slots[3].item, herb);  // an emptied slot keeps its stale item
    EXPECT_FALSE(bag.Remove(herb, -1));
    EXPECT_EQ(bag.GetItemIndexByName("Herb"), -1);  // and nothing finds it there
}

TEST_F(InventoryTest, AUseTakesOneAndAnEmptiedSlotKeepsItsItem) {
    bag.slots.Set(6, ItemSlot(Made("Elixir"), 1));
    UsableItem::TakeOne(bag, 6);
    EXPECT_EQ(bag.slots[6], ItemSlot(Made("Elixir"), 0));
    // A second use of the emptied slot leaves the amount at 0 instead of going negative.
    UsableItem::TakeOne(bag, 6);
    EXPECT_EQ(bag.slots[6].amount, 0);
    // Index 36 is one past the last slot.
    EXPECT_THROW(UsableItem::TakeOne(bag, 36), std::out_of_range);
}

TEST_F(InventoryTest, ContainersFindFilledSlotsByNameAndCategory) {
    bag.slots.Set(2, ItemSlot(Made("Arrow"), 0));
    bag.slots.Set(4, ItemSlot(Made("Arrow"), 7));
    bag.slots.Set(5, ItemSlot(Made("Sword"), 1));
    EXPECT_EQ(bag.GetItemIndexByName("Arrow"), 4);
    EXPECT_EQ(bag.GetItemIndexByCategory("Ammo"), 4);
    EXPECT_EQ(bag.GetItemIndexByCategory("Weapon"), -1);  // exactly, not by its beginning
    EXPECT_EQ(bag.GetItemIndexByName("arrow"), -1);
}

TEST_F(InventoryTest, ASlotStaysWithinItsStackAndShowsNothingWhenEmpty) {
    ItemSlot slot(Made("Herb"), 18);
    // The result is the amount that really moved: from 18 only 2 more fit under the limit of 20.
    // Negative amounts move nothing in either direction.
    EXPECT_EQ(slot.IncreaseAmount(5), 2);
    EXPECT_EQ(slot.IncreaseAmount(5), 0);
    EXPECT_EQ(slot.DecreaseAmount(-3), 0);
    EXPECT_EQ(slot.IncreaseAmount(-3), 0);
    EXPECT_EQ(slot.DecreaseAmount(50), 20);
    EXPECT_EQ(slot.amount, 0);
    EXPECT_EQ(slot.ToolTip(&rarities), "");

    // The buy price of 11 shows up as a sell price of 5, and the slot supplies the amount, which
    // the item's own tooltip leaves as a placeholder.
    EXPECT_EQ(ItemSlot(Made("Herb"), 7).ToolTip(&rarities), "草药 5 No一阶草药 x7");
    EXPECT_EQ(ItemSlot(Unknown("Gone"), 0).ToolTip(&rarities), "");  // never read
}

}  // namespace
}  // namespace qinglan
