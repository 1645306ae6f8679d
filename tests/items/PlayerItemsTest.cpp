/*
 * Checks how a player uses items and wears equipment, and how the bag reaches the owner's client.
 * Templates hold the rules while the hero holds the cooldowns, the bag and the worn slots, so
 * tests call a template with the hero and a bag index. Equipment goes on through Use, which also
 * starts a cooldown, or through SwapInventoryEquip, which names a bag slot and a worn slot. These
 * calls act on the server's objects directly; a client joins in the last test alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "items/EquipmentItem.h"
#include "items/ItemTypes.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/TestCreatures.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/content/TypeRegistry.h"
#include "support/Arrival.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// The order of slotInfo fixes the worn indices: 0 for weapons, 1 for head gear. An item's category
// need not equal the one a slot asks for: WeaponSword goes into Weapon and HeadCap into Head.
std::shared_ptr<const Content> PlayerItemsContent() {
    TypeRegistry types;
    AddItemTypes(types);
    types.Add<TestPlayer, Level, Health, NetworkIdentity, NetworkManager>();
    return ContentOf(types, R"(
{ name: Red, kind: GemItem, cooldown: 2, _cooldownCategory: Gems }
---
{ name: Blue, kind: GemItem, _cooldownCategory: Gems }
---
{ name: Green, kind: GemItem, minLevel: 5, cooldown: 1 }
---
{ name: Sword, kind: WeaponItem, category: WeaponSword, ATK: 100, cooldown: 1 }
---
{ name: Bow, kind: WeaponItem, category: WeaponBow, ATK: 40 }
---
{ name: Cap, kind: EquipmentItem, category: HeadCap, healthBonus: 15 }
---
{ name: Pickaxe, kind: GatheringToolItem, category: Tool }
---
{ name: Herb, kind: ResourceItem, maxStack: 20 }
---
name: Hero
NetworkIdentity:
Level: { max: 10 }
Health:
TestPlayer:
PlayerInventory:
PlayerEquipment:
  slotInfo: [{ requiredCategory: Weapon }, { requiredCategory: Head }, { requiredCategory: "" }]
---
name: Field
NetworkManager:
)");
}

class PlayerItems : public testing::Test {
protected:
    Stage stage{PlayerItemsContent(), "Field"};
    TestPlayer& hero = stage.server.Make<TestPlayer>("Hero");
    PlayerInventory& bag = *hero.object().Get<PlayerInventory>();
    PlayerEquipment& gear = *hero.object().Get<PlayerEquipment>();

    // The tests name bag and worn slots by index, so both sets are made before a test body runs.
    PlayerItems() {
        AddBagSlots(hero);
        AddWornSlots(hero);
    }

    template <class T = UsableItem>
    const T& Template(std::string_view name) const {
        // The name must exist in the content as a T, because the result is dereferenced unchecked.
        return *stage.server.content().Find<T>(name);
    }
    // Writes the slot directly, replacing what was there, without the stacking that
    // PlayerInventory::Add does.
    void Put(int index, std::string_view name, int amount = 1) {
        bag.slots.Set(index, ItemSlot(Item(Template<ScriptableItem>(name)), amount));
    }
    std::string Worn(int index) const { return gear.slots[index].isEmpty() ? "" : gear.slots[index].item.name(); }
    std::string Held(int index) const { return bag.slots[index].isEmpty() ? "" : bag.slots[index].item.name(); }
};

TEST_F(PlayerItems, TemplatesOfOneCategoryShareOneCooldown) {
    const UsableItem& red = Template("Red");
    const UsableItem& blue = Template("Blue");
    EXPECT_TRUE(red.CanUse(hero, 0));
    // Red and Blue share the timer named Gems. Blue has no cooldown, so using it leaves the timer
    // at rest, while Red starts it at 2 and thereby blocks Blue too.
    blue.Use(hero, 0);  // no cooldown of its own
    EXPECT_TRUE(red.CanUse(hero, 0));

    red.Use(hero, 0);
    EXPECT_FLOAT_EQ(hero.GetItemCooldown("Gems"), 2);
    EXPECT_FALSE(blue.CanUse(hero, 0));  // nor may the other while it runs
    // After 1.9 about 0.1 of the 2 is left. The further 0.2 runs past the end, where the remaining
    // time reads 0 and not a negative number.
    stage.Run(1.9);
    EXPECT_FALSE(red.CanUse(hero, 0));
    stage.Run(0.2);
    EXPECT_TRUE(blue.CanUse(hero, 0));
    EXPECT_EQ(hero.GetItemCooldown("Gems"), 0);

    const UsableItem& green = Template("Green");  // its own name is its category
    // No cooldown runs for Green yet; the refusal comes from its minLevel of 5, which a hero of
    // exactly level 5 meets.
    EXPECT_FALSE(green.CanUse(hero, 0));
    hero.level->current = 5;
    EXPECT_TRUE(green.CanUse(hero, 0));
    green.Use(hero, 0);
    EXPECT_GT(hero.GetItemCooldown("Green"), 0);
}

TEST_F(PlayerItems, UsingEquipmentWearsItFirstAndThenStartsItsCooldown) {
    Put(0, "Sword");
    Put(1, "Cap");
    Put(2, "Pickaxe");
    Put(3, "Sword");
    const auto& sword = Template<EquipmentItem>("Sword");
    EXPECT_EQ(sword.FindEquipableSlotFor(hero, 0), 0);
    EXPECT_EQ(Template<EquipmentItem>("Cap").FindEquipableSlotFor(hero, 1), 1);
    EXPECT_EQ(Template<EquipmentItem>("Pickaxe").FindEquipableSlotFor(hero, 2), 0);  // a tool, into the weapon slot

    // The index tells Use which bag slot to empty. The timer runs under the template's name, so it
    // also holds back the copy in bag slot 3.
    sword.Use(hero, 0);
    EXPECT_EQ(Worn(0), "Sword");
    EXPECT_EQ(Held(0), "");
    EXPECT_EQ(gear.GetATKBonus(), 100);
    EXPECT_GT(hero.GetItemCooldown("Sword"), 0);
    EXPECT_FALSE(sword.CanUse(hero, 3));  // the second sword waits for the cooldown

    // Bag slot 2 and worn slot 0 trade contents, so the sword is not lost. The bonus falls to 0
    // because the pickaxe has no ATK.
    Template<EquipmentItem>("Pickaxe").Use(hero, 2);  // the worn sword comes back into the tool's slot
    EXPECT_EQ(Worn(0), "Pickaxe");
    EXPECT_EQ(Held(2), "Sword");
    EXPECT_EQ(gear.GetATKBonus(), 0);
}

TEST_F(PlayerItems, TheSwapRefusesWhatDoesNotFitAndChangesNothingThen) {
    Put(0, "Bow");
    Put(1, "Cap");
    Put(2, "Herb", 5);
    // Written straight into the worn slot, so that a refused swap has something it must leave
    // untouched.
    gear.slots.Set(0, ItemSlot(Item(Template<ScriptableItem>("Sword")), 1));

    struct Case {
        int bag;
        int slot;
    };
    // The herb is no equipment, the cap no weapon, the last slot takes nothing, and the rest name no slot.
    for (const Case& c : {Case{2, 0}, Case{1, 0}, Case{1, 2}, Case{5, 2}, Case{-1, 0}, Case{0, -1}, Case{36, 0},
                          Case{0, 3}, Case{INT32_MIN, INT32_MAX}}) {
        gear.SwapInventoryEquip(c.bag, c.slot);
        EXPECT_EQ(Worn(0), "Sword") << c.bag << " to " << c.slot;
        EXPECT_EQ(Held(0), "Bow");
        EXPECT_EQ(bag.slots[2].amount, 5);
    }

    // isLock belongs to the slot and holds its goods in place. The item's own islock, used in the
    // next test, is another flag: it keeps stacks apart.
    ItemSlot reserved = bag.slots[0];  // goods promised elsewhere stay where they are
    reserved.isLock = true;
    bag.slots.Set(0, reserved);
    gear.SwapInventoryEquip(0, 0);
    EXPECT_EQ(Worn(0), "Sword");

    hero._state = std::string{EntityState::dead};
    gear.SwapInventoryEquip(1, 1);
    EXPECT_EQ(Worn(1), "");

    // The same pair of slots that was refused to a dead hero works while casting, so the state
    // alone made the difference.
    hero._state = std::string{EntityState::casting};
    gear.SwapInventoryEquip(1, 1);
    EXPECT_EQ(Worn(1), "Cap");
    gear.SwapInventoryEquip(3, 0);  // an empty bag slot takes the weapon off
    EXPECT_EQ(Held(3), "Sword");
    EXPECT_EQ(gear.GetEquippedWeaponCategory(), "");
}

TEST_F(PlayerItems, TheOwnersClientSeesEachStackArriveWithItsTemplate) {
    // This stack is in the bag before the client joins and the others come after, so both the
    // first state and later changes have to arrive.
    Put(4, "Herb", 18);
    Peer& client = stage.Join(hero.object());
    Item locked(Template<ScriptableItem>("Herb"));
    locked.islock = true;
    // Of the 25 herbs, 2 raise slot 4 from 18 to 20, 20 fill slot 0 and the last 3 go to slot 1.
    // The locked herb counts as a different item and does not join those 3, though there is room.
    ASSERT_TRUE(bag.Add(Item(Template<ScriptableItem>("Herb")), 25));
    ASSERT_TRUE(bag.Add(locked, 1));
    stage.Settle();

    const Ref<PlayerInventory> seen = client.See(bag);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->slots.entries(), bag.slots.entries());
    EXPECT_EQ(seen->slots[4].amount, 20);
    EXPECT_EQ(seen->slots[0].amount, 20);
    EXPECT_EQ(seen->slots[1].amount, 3);
    // Comparing addresses shows that the client uses the very same template object and not an
    // equal copy.
    EXPECT_EQ(&seen->slots[0].item.data(), &Template<ScriptableItem>("Herb"));  // found again by its hash
    EXPECT_EQ(seen->Count(locked), 1);
}

}  // namespace
}  // namespace qinglan
