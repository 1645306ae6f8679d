// A hero with a bag, four worn slots and a client of its own, and the goods that the bag's rules are about: potions
// under a cooldown, stacks of several sizes, wares to break down or rework, pieces to wear and a mount lost with
// its creature.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <fstream>
#include <functional>
#include <map>

#include "core/world/Behaviours.h"
#include "items/EquipmentItem.h"
#include "items/ItemTypes.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/TestCreatures.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/Fields.h"
#include "platform/scene/content/TypeRegistry.h"
#include "platform/view/SpriteRenderer.h"
#include "social/chat/ChatLog.h"
#include "social/chat/PlayerChat.h"
#include "support/Arrival.h"
#include "support/Stage.h"

namespace qinglan {

// A potion as the bag sees one: used one at a time, reservable for automatic use, and counted where it lands.
class TestPotion : public UsableItem {
public:
    mutable int usedSeen = 0;

    void Use(Player& player, int inventoryIndex) const override {
        UsableItem::Use(player, inventoryIndex);
        TakeOne(*player.inventory, inventoryIndex);
    }
    void OnUsed(Player&) const override { ++usedSeen; }
    bool IsAutoUsable() const override { return true; }
};

// A mount that is lost with its creature.
class TestFragileMount : public UsableItem {
public:
    bool RemovesItemIfDied() const override { return true; }
};

using Indices = std::array<int32_t, 2>;

inline std::shared_ptr<const Content> BagContent() {
    TypeRegistry types;
    AddItemTypes(types);
    types.Add<SubAnimation, SpriteRenderer, TestPotion, TestFragileMount, TestPlayer, Level, Health, NetworkIdentity,
              NetworkManager, PlayerChat>();
    // The picture that the helm shows on the character.
    static const TemporaryFolder pictures;
    std::ofstream{pictures.path() / "helm.svg"} << "<svg/>";
    return LoadContent(types, {.folders = {pictures.path()}, .files = {{"test.yaml", R"(
{ name: Potion, kind: TestPotion, id: 1, maxStack: 10, cooldown: 1 }
---
{ name: Ore, kind: ResourceItem, id: 2, maxStack: 20 }
---
{ name: Herb, kind: ResourceItem, id: 3, maxStack: 20 }
---
{ name: Relic, kind: ResourceItem, id: 9, destroyable: false, tradable: false }
---
{ name: Scrap, kind: ResourceItem, maxStack: 4 }
---
{ name: Dust, kind: ResourceItem, maxStack: 10 }
---
{ name: Junk, kind: ResourceItem, maxStack: 5, decomposition: [{ item: Scrap, amount: 2 }, { item: Dust, amount: 1 }] }
---
{ name: Shard, kind: ResourceItem, maxStack: 20 }
---
{ name: Cube, kind: ResourceItem, category: 神奇魔方, maxStack: 10 }
---
{ name: Stone, kind: ResourceItem, category: 修复石, maxStack: 10 }
---
{ name: Diamond, kind: ResourceItem, category: 钻石, maxStack: 20 }
---
{ name: Sword, kind: WeaponItem, category: WeaponSword, ATK: 100 }
---
{ name: Helm, kind: EquipmentItem, category: HeadHelm, stage: 四阶, buyPrice: 1000, sprites: [helm.svg] }
---
{ name: GreatHelm, kind: EquipmentItem, category: HeadHelm, buyPrice: 400 }
---
{ name: Plate, kind: EquipmentItem, category: ChestPlate, stage: 三阶, buyPrice: 5400 }
---
{ name: Arrow, kind: AmmoItem, category: Ammo, maxStack: 200, buyPrice: 10 }
---
{ name: Ring, kind: JewelryItem, minLevel: 90, buyPrice: 2000 }
---
{ name: Token, kind: DragUpgradeItem, maxStack: 20, oldItem: [{ item: Helm, amount: 2 }],
  newItem: [{ item: GreatHelm, amount: 1 }] }
---
name: Hero
NetworkIdentity:
Level: { max: 10 }
Health: { baseHealth: 100 }
TestPlayer:
PlayerChat:
PlayerInventory: { equipmentPieces: [Shard, Shard, Shard, Shard, Shard] }
PlayerEquipment:
  slotInfo:
    - { requiredCategory: Weapon }
    - { requiredCategory: Head }
    - { requiredCategory: Chest }
    - { requiredCategory: Ammo }
---
{ name: Steed, kind: TestFragileMount, maxStack: 2 }
---
name: Pet
NetworkIdentity:
---
name: Field
NetworkManager:
)"}}});
}

class Bag : public testing::Test {
protected:
    Stage stage{BagContent(), "Field"};
    TestPlayer& hero = stage.server.Make<TestPlayer>("Hero");
    PlayerInventory& bag = *hero.object().Get<PlayerInventory>();
    PlayerEquipment& gear = *hero.object().Get<PlayerEquipment>();
    Peer* client = nullptr;

    Bag() {
        AddBagSlots(hero);
        AddWornSlots(hero);
        client = &stage.Join(hero.object());
    }

    // What the owner's client holds, to send commands and drops from.
    PlayerInventory& Mine() { return *client->See(bag); }
    PlayerEquipment& MyGear() { return *client->See(gear); }
    std::vector<std::string> InfoLines() { return ChatLog::Of(*client).Messages(ChatChannel::Info); }

    const ScriptableItem& Template(std::string_view name) const {
        return *stage.server.content().Find<ScriptableItem>(name);
    }
    void Put(int index, std::string_view name, int amount = 1) {
        bag.slots.Set(index, ItemSlot(Item(Template(name)), amount));
    }
    void PutItem(int index, const Item& item, int amount = 1) { bag.slots.Set(index, ItemSlot(item, amount)); }
    void Reserve(int index) {
        ItemSlot slot = bag.slots[index];
        slot.isLock = true;
        bag.slots.Set(index, slot);
    }
    std::string Held(int index) const { return bag.slots[index].isEmpty() ? "" : bag.slots[index].item.name(); }
    int Amount(int index) const { return bag.slots[index].amount; }
    std::string Worn(int index) const { return gear.slots[index].isEmpty() ? "" : gear.slots[index].item.name(); }

    // Every item the player has, by template, with the trash and the gold.
    std::map<std::string, int64_t> Totals() const {
        std::map<std::string, int64_t> totals;
        const auto count = [&](const ItemSlot& slot) {
            if (!slot.isEmpty()) totals[slot.item.name()] += slot.amount;
        };
        for (const ItemSlot& slot : bag.slots) count(slot);
        for (const ItemSlot& slot : gear.slots) count(slot);
        count(bag.trash.value());
        totals["gold"] = hero.gold();
        return totals;
    }
};

}  // namespace qinglan
