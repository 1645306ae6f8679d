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

namespace {

using Indices = std::array<int32_t, 2>;

std::shared_ptr<const Content> BagContent() {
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

TEST_F(Bag, DecompositionBreaksTheWholeStackOnlyWhenEveryMaterialFits) {
    Put(0, "Junk", 3);
    Mine().CmdSwapInventoryDecomposition(0);
    stage.Settle();
    EXPECT_EQ(Held(0), "Scrap");  // the emptied slot takes the first new stack
    EXPECT_EQ(Totals()["Scrap"], 6);
    EXPECT_EQ(Totals()["Dust"], 3);
    EXPECT_EQ(Totals().count("Junk"), 0);

    // A bag with a free slot for each material, but room for only part of the yield, keeps its junk.
    for (int i = 0; i < bag.size; ++i) Put(i, "Relic");
    Put(0, "Junk", 5);  // yields three stacks of scrap and one of dust
    bag.slots.Set(2, {});
    bag.slots.Set(3, {});
    stage.Settle();
    const auto before = Totals();
    Mine().CmdSwapInventoryDecomposition(0);
    stage.Settle();
    EXPECT_EQ(Totals(), before);

    bag.slots.Set(4, {});
    Mine().CmdSwapInventoryDecomposition(0);
    stage.Settle();
    EXPECT_EQ(Totals()["Scrap"], 10);
    EXPECT_EQ(Totals()["Dust"], 5);
    EXPECT_EQ(Held(4), "Dust");
}

TEST_F(Bag, IdentificationAndQualityAdjustmentCostGoldAndFragments) {
    Put(0, "Helm");  // sells for 500
    hero.SetGold(499);
    Mine().CmdSwapInventoryIdentification(0);
    stage.Settle();
    EXPECT_EQ(bag.slots[0].item.itemModifier, 0);
    EXPECT_EQ(InfoLines().back(), "装备鉴定:金币不足，需消耗装备价值金币");

    hero.SetGold(500);
    stage.server.draws->integers = {16, -100};
    Mine().CmdSwapInventoryIdentification(0);
    stage.Settle();
    EXPECT_EQ(hero.gold(), 0);
    EXPECT_EQ(bag.slots[0].item.itemModifier, 16);
    EXPECT_EQ(bag.slots[0].item.itemQuality, -100);

    // A stage-3 piece selling for 2700 needs 2700 / 300 / 3 fragments.
    Item plate(Template("Plate"));
    plate.itemModifier = 5;
    plate.itemQuality = 98;
    PutItem(1, plate);
    Put(2, "Shard", 2);
    hero.SetGold(5400);
    Mine().CmdSwapInventoryIdentification(1);
    stage.Settle();
    EXPECT_EQ(InfoLines().back(), "品质调整:装备碎片不足，需消耗3同阶碎片");
    EXPECT_EQ(Amount(2), 2);
    EXPECT_EQ(hero.gold(), 5400);

    Put(3, "Shard", 1);
    stage.server.draws->integers = {7};
    Mine().CmdSwapInventoryIdentification(1);
    stage.Settle();
    EXPECT_EQ(bag.slots[1].item.itemQuality, 100);
    EXPECT_EQ(Totals().count("Shard"), 0);
    EXPECT_EQ(hero.gold(), 2700);

    Put(4, "Arrow", 1);  // ammunition has no bonus kind
    Mine().CmdSwapInventoryIdentification(4);
    stage.Settle();
    EXPECT_EQ(bag.slots[4].item.itemModifier, 0);
    EXPECT_EQ(hero.gold(), 2700);
}

TEST_F(Bag, CubesStonesAndDiamondsReworkWhatTheirCountAllows) {
    Put(0, "Helm");  // stage 4: four cubes or stones a go
    Put(1, "Cube", 3);
    Put(2, "Stone", 4);
    Mine().CmdMagicCubeIdentification(1, 0);
    Mine().CmdRepairEquipment(2, 0);  // no wear to repair
    stage.Settle();
    EXPECT_EQ(Amount(1), 3);
    EXPECT_EQ(Amount(2), 4);

    Put(1, "Cube", 4);
    Item worn(Template("Helm"));
    worn.summonedHealth = 2;
    PutItem(0, worn);
    stage.server.draws->integers = {9};
    Mine().CmdMagicCubeIdentification(1, 0);
    Mine().CmdRepairEquipment(2, 0);
    stage.Settle();
    EXPECT_EQ(bag.slots[0].item.itemModifier, 9);
    EXPECT_EQ(bag.slots[0].item.summonedHealth, 1);
    EXPECT_EQ(Amount(1), 0);
    EXPECT_EQ(Amount(2), 0);

    // A ring of level 120 (three steps) selling for 1000 costs 1500 gold and three diamonds, or four of ten.
    Item ring(Template("Ring"));
    ring.itemLevel = 120;
    PutItem(3, ring);
    Put(4, "Diamond", 3);
    hero.SetGold(1499);
    Mine().CmdUpgradeRing(4, 3);
    stage.Settle();
    EXPECT_EQ(InfoLines().back(), "强化: 金币不足，需消耗1500金币");
    EXPECT_EQ(Amount(4), 3);

    hero.SetGold(1500);
    stage.server.draws->integers = {0};
    Mine().CmdUpgradeRing(4, 3);
    stage.Settle();
    EXPECT_EQ(hero.gold(), 0);
    EXPECT_EQ(bag.slots[3].item.itemLevel, 121);
    EXPECT_EQ(Amount(4), 0);

    PutItem(3, ring);
    Put(4, "Diamond", 10);
    hero.SetGold(10'000);
    stage.server.draws->integers = {5};
    Mine().CmdUpgradeRing(4, 3);
    stage.Settle();
    EXPECT_EQ(bag.slots[3].item.itemLevel, 100'120);
    EXPECT_EQ(Amount(4), 6);
}

TEST_F(Bag, TheDragUpgradeChargesTheSumItNames) {
    Item helm(Template("Helm"));
    helm.itemRarity = 2;
    helm.itemQuality = 40;
    PutItem(0, helm);
    Put(1, "Token", 3);  // needs 2 x 1 + 2 = 4
    hero.SetGold(1'000);
    Mine().CmdUpgradeItem(1, 0);
    stage.Settle();
    EXPECT_EQ(InfoLines().back(), "强化: 道具不足，需消耗4Token");

    Put(1, "Token", 5);
    hero.SetGold(399);  // the new helm sells for 200: 200 x 4 / 2
    Mine().CmdUpgradeItem(1, 0);
    stage.Settle();
    EXPECT_EQ(InfoLines().back(), "强化: 金币不足，需消耗400金币");
    EXPECT_EQ(Held(0), "Helm");

    hero.SetGold(400);
    Mine().CmdUpgradeItem(1, 0);
    stage.Settle();
    EXPECT_EQ(Held(0), "GreatHelm");
    EXPECT_EQ(bag.slots[0].item.itemQuality, 40);  // the copy's own values carry over
    EXPECT_EQ(Amount(1), 1);
    EXPECT_EQ(hero.gold(), 0);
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

    bag.WriteBackSummonedItem(3, 42, 7);
    EXPECT_EQ(bag.slots[3].item.summonedHealth, 42);
    EXPECT_EQ(bag.slots[3].item.itemLevel, 7);
    EXPECT_EQ(bag.FindSummonedItem(netId + 100), -1);

    // A fragile mount costs one item when it dies, however often it writes itself back afterwards.
    Item steed(Template("Steed"));
    steed.summoned = &pet;
    steed.summonedHealth = 50;
    PutItem(3, steed, 2);
    bag.WriteBackSummonedItem(3, 0, 4);
    bag.WriteBackSummonedItem(3, 0, 4);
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
