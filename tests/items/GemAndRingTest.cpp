/*
 * Moves gems and rings from a server-side hero's bag into the sockets and fingers that take them.
 * The tests fill bag slots, call Use on the shared template with the bag index, and then read both
 * containers to see what moved. A gem needs a high enough hero level and a free socket, and its
 * use starts a cooldown, so simulated time has to pass between uses.
 */
#include <gtest/gtest.h>

#include "economy/gem/PlayerGem.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "items/GemItem.h"
#include "items/ItemTypes.h"
#include "items/JewelryItem.h"
#include "items/PlayerInventory.h"
#include "items/TestCreatures.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/content/TypeRegistry.h"
#include "support/Arrival.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

std::shared_ptr<const Content> GemContent() {
    // The components named in the prefabs below are registered along with the item types, because
    // the text refers to them by name.
    TypeRegistry types;
    AddItemTypes(types);
    types.Add<TestPlayer, Level, Health, NetworkIdentity, NetworkManager, PlayerGem, PlayerJewelry>();
    return ContentOf(types, R"(
{ name: Ruby, kind: GemItem, cooldown: 2 }
---
name: Band
kind: JewelryItem
minLevel: 90
category: 戒指
stage: 二阶
blockChanceBonus: 0.05
loweringBlockChance: 0.125
PATKPercent: 2.5
critDamage: 7
stunChanceBonus: 0.3
toolTip: "{CATEGORY}|{ALLPROPERTIES}"
---
{ name: Cloak, kind: SkinItem, attributesBonus: 0.1 }
---
name: Hero
NetworkIdentity:
Level: { max: 100 }
Health:
TestPlayer:
PlayerInventory: { size: 4 }
PlayerGem:
PlayerJewelry:
---
name: Field
NetworkManager:
)");
}

class GemsAndRings : public testing::Test {
protected:
    // Declared first because members are initialised in order of declaration, and the hero and the
    // references below come out of this stage.
    Stage stage{GemContent(), "Field"};
    TestPlayer& hero = stage.server.Make<TestPlayer>("Hero");
    PlayerInventory& bag = *hero.object().Get<PlayerInventory>();
    PlayerGem& sockets = *hero.object().Get<PlayerGem>();
    PlayerJewelry& jewelry = *hero.object().Get<PlayerJewelry>();

    GemsAndRings() {
        AddBagSlots(hero);
        // Two sockets, so that a third gem finds them full.
        for (int i = 0; i < 2; ++i) sockets.slots.Add({});
    }
    template <class T = UsableItem>
    const T& Template(std::string_view name) const {
        return *stage.server.content().Find<T>(name);
    }
    Item Made(std::string_view name, int level = 0) const {
        Item item(Template<ScriptableItem>(name));
        item.itemLevel = level;
        return item;
    }
};

TEST_F(GemsAndRings, AGemGoesIntoTheFirstFreeSocketWhenThePlayerIsHighEnough) {
    const GemItem& ruby = Template<GemItem>("Ruby");
    bag.slots.Set(0, ItemSlot(Made("Ruby"), 1));
    hero.level->current = 60;
    ruby.Use(hero, 0);
    EXPECT_EQ(bag.slots[0].amount, 1);  // bonus level 1 needs level 61

    // The cooldown lasts 2 seconds and is looked up by item name rather than by bag slot; 2.1
    // seconds outlast it.
    stage.Run(2.1);
    hero.level->current = 61;
    ruby.Use(hero, 0);
    EXPECT_EQ(sockets.slots[0].amount, 1);  // moved before its cooldown began
    EXPECT_TRUE(bag.slots[0].isEmpty());
    EXPECT_GT(hero.GetItemCooldown("Ruby"), 0);

    bag.slots.Set(1, ItemSlot(Made("Ruby", 2), 1));  // bonus level 3 needs level 62
    stage.Run(2.1);
    // The gem gets -1 while the hero's level is too low. One level later the answer is 1, since
    // socket 0 is already taken.
    EXPECT_EQ(ruby.FindEquipableSlotFor(hero, 1), -1);
    hero.level->current = 62;
    EXPECT_EQ(ruby.FindEquipableSlotFor(hero, 1), 1);
    ruby.Use(hero, 1);
    EXPECT_EQ(sockets.slots[1].item.itemLevel, 2);

    bag.slots.Set(2, ItemSlot(Made("Ruby"), 1));  // every socket filled: stays, and the cooldown runs
    stage.Run(2.1);
    ruby.Use(hero, 2);
    EXPECT_EQ(bag.slots[2].amount, 1);
    EXPECT_GT(hero.GetItemCooldown("Ruby"), 0);

    ItemSlot reserved(Made("Ruby"), 1);  // goods promised elsewhere are not set
    reserved.isLock = true;
    bag.slots.Set(3, reserved);
    // A socket is freed and the level is high enough, so the refusal below comes from the lock.
    sockets.slots.Set(0, {});
    stage.Run(2.1);
    sockets.SwapInventoryEquip(3, 0);
    EXPECT_EQ(bag.slots[3], reserved);
}

TEST_F(GemsAndRings, RingsFillTheFreeFingerFirstAndShowWhatTheyGive) {
    // The levels 1, 2 and 3 tell the otherwise equal rings apart.
    bag.slots.Set(0, ItemSlot(Made("Band", 1), 1));
    bag.slots.Set(1, ItemSlot(Made("Band", 2), 1));
    bag.slots.Set(2, ItemSlot(Made("Band", 3), 1));
    const JewelryItem& band = Template<JewelryItem>("Band");
    band.Use(hero, 0);
    band.Use(hero, 1);
    band.Use(hero, 2);  // the second ring comes back into the bag
    EXPECT_EQ(jewelry.Ring1.value().item.itemLevel, 1);
    // With both fingers taken, the third ring replaces Ring2, and the ring of level 2 lands in bag
    // slot 2, where the third came from.
    EXPECT_EQ(jewelry.Ring2.value().item.itemLevel, 3);
    EXPECT_EQ(bag.slots[2].item.itemLevel, 2);
    EXPECT_TRUE(bag.slots[0].isEmpty());

    // Chances are fractions shown as whole percents, 0.125 as 12, while PATKPercent is already a
    // percent and keeps its decimal. The stun chance of 0.3 gets no line.
    EXPECT_EQ(band.ToolTip(nullptr), "戒指(二阶)|+2.5%物攻\n+5%格挡\n+12%击破\n+7%暴击伤害\n{PROPERTIES}{ABRASION}");

    bag.slots.Set(3, ItemSlot(Made("Cloak"), 1));
    Template("Cloak").Use(hero, 3);
    EXPECT_EQ(jewelry.skin.value().amount, 1);
    EXPECT_TRUE(bag.slots[3].isEmpty());
    jewelry.SwapInventoryEquip(3);  // an empty bag slot is no ring
    EXPECT_EQ(jewelry.Ring2.value().item.itemLevel, 3);
}

}  // namespace
}  // namespace qinglan
