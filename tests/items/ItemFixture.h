// A handful of item templates, a rarity table, a bag and a set of worn slots, shared by the item tests.
#pragma once

#include <memory>
#include <string>

#include "items/Equipment.h"
#include "items/EquipmentItem.h"
#include "items/ItemTypes.h"
#include "items/UIItemRarity.h"
#include "platform/base/Text.h"
#include "platform/scene/content/TypeRegistry.h"
#include "support/TestWorld.h"

namespace qinglan {

// A copy of a template that the content does not have, as a save or a peer may name one.
inline Item Unknown(std::string_view name) {
    Item item;
    // Just the hash is filled in, with no template beside it. Making, copying or sending such an
    // item therefore works, and the lookup fails with std::out_of_range when something such as the
    // name is read.
    item.hash = {StableHash(name), nullptr};
    return item;
}

inline TypeRegistry ItemTestTypes() {
    TypeRegistry types;
    AddItemTypes(types);
    // The Bag and Gear prefabs below are built from these two containers.
    types.Add<Inventory, Equipment>();
    return types;
}

// The tests rely on exact values here. Sword leaves its rarity out, so a copy's own itemRarity
// counts, while Staff fixes 稀有, which is 3 whatever the copy says. The rows of the Rarities table
// stand in the order of those numbers from 0, so 高级 is 2; moving a row or changing a price, stack
// limit or stat breaks expectations in several tests.
inline std::shared_ptr<const Content> ItemTestContent() {
    return ContentOf(ItemTestTypes(), R"(
{ name: Herb, kind: ResourceItem, itemName: 草药, maxStack: 20, buyPrice: 11, tradable: false,
  toolTip: "{NAME}{ITEMRARITY} {SELLPRICE} {TRADABLE}{STAGE}{NAME} x{AMOUNT}" }
---
{ name: Elixir, kind: ResourceItem, itemName: 仙丹, rarity: 高级, maxStack: 5, toolTip: "{NAME}{ITEMRARITY}" }
---
name: Sword
kind: WeaponItem
itemName: 长剑
category: WeaponSword
stage: 二阶
minLevel: 10
ATK: 100
healthBonus: 15
criticalChanceBonus: 0.125
toolTip: "{NAME}{ITEMRARITY}{UPGRADELEVEL}\n{CATEGORY}\n{ALLPROPERTIES}"
---
{ name: Staff, kind: WeaponItem, category: WeaponStaff, rarity: 稀有, ATK: 100 }
---
{ name: Cap, kind: EquipmentItem, category: HeadCap, healthBonus: 15, toolTip: "{ALLPROPERTIES}" }
---
{ name: Arrow, kind: AmmoItem, category: Ammo, maxStack: 200, ATK: 1, toolTip: "{ALLPROPERTIES}" }
---
{ name: Pickaxe, kind: GatheringToolItem, category: Tool }
---
{ name: Ruby, kind: GemItem, toolTip: "{GEMLEVEL} {GEMLEVEL1} {GEMLEVEL10} {GEMLEVEL15} {GEMLEVEL20}" }
---
{ name: Ring, kind: JewelryItem, minLevel: 90, rate: 1, toolTip: "{UPGRADELEVEL}\n{PROPERTIES}{ABRASION}" }
---
name: Crown
kind: RarityEquipmentItem
upgradeItem: [{ ItemAndAmountArray: [{ item: Herb, amount: 2 }] }, {}, {}]
toolTip: "{AWAKENING}"
---
{ name: NamedCrown, kind: RarityEquipmentItem, upgradeName: [初醒, 再醒], toolTip: "{AWAKENING}" }
---
name: Rarities
UIItemRarity:
  types:
    - { rarity: 默认, color: "#FFFFFF" }
    - { rarity: 普通, color: "#808080" }
    - { rarity: 高级, color: "#00FF00" }
    - { rarity: 稀有, color: [0, 0, 1, 0.5] }
---
name: Bag
Inventory:
---
name: Gear
Equipment:
)");
}

class ItemTest : public testing::Test {
protected:
    // Has to come before rarities, which is initialised from an object made in this world.
    TestWorld world{ItemTestContent()};
    const UIItemRarity& rarities = *world.Make("Rarities").Get<UIItemRarity>();

    const ScriptableItem& Template(std::string_view name) const { return *world.content().Find<ScriptableItem>(name); }
    Item Made(std::string_view name) const { return Item(Template(name)); }

    // A container of `count` empty slots.
    template <class T>
    T& Container(std::string_view name, int count) {
        // A new object is made on each call, so two containers of the same name share no slots.
        T& container = *world.Make(name).Get<T>();
        for (int i = 0; i < count; ++i) container.slots.Add({});
        return container;
    }
};

}  // namespace qinglan
