#include "economy/awakening/PlayerRarityUpgrade.h"

#include <algorithm>
#include <map>

#include "core/entity/Player.h"
#include "items/EquipmentItem.h"
#include "items/PlayerInventory.h"
#include "platform/scene/Fields.h"

namespace qinglan {

namespace {

// The step's ingredients, each template once with the rows that name it added up; rows without an item or amount
// ask for nothing.
std::map<const ScriptableItem*, int64_t> Needs(const RarityEquipmentItem& equipment, int32_t rarity) {
    std::map<const ScriptableItem*, int64_t> needs;
    for (const ScriptableItemAndAmount& row : equipment.upgradeItem[rarity].ItemAndAmountArray) {
        if (row.item && row.amount >= 1) needs[row.item] += row.amount;
    }
    return needs;
}

// Takes from the free stacks only, in bag order: goods reserved for a sale, a trade or another bench stay put.
void TakeFree(PlayerInventory& bag, const Item& item, int64_t amount) {
    for (int i = 0; i < bag.slots.size() && amount > 0; ++i) {
        const ItemSlot& held = bag.slots[i];
        if (held.amount <= 0 || held.isLock || !(held.item == item)) continue;
        ItemSlot slot = held;
        amount -= slot.DecreaseAmount(static_cast<int>(std::min<int64_t>(amount, slot.amount)));
        bag.slots.Set(i, slot);
    }
}

}  // namespace

void PlayerRarityUpgrade::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.link("inventory", inventory);
    f.value("equipmentIndices", equipmentIndices);
    f.listener("OnDragAndDrop_InventorySlot_RarityUpgradeSlot",
               &PlayerRarityUpgrade::OnDragAndDrop_InventorySlot_RarityUpgradeSlot);
}

const RarityEquipmentItem* PlayerRarityUpgrade::Awakenable(const ItemSlot& slot) {
    return slot.isEmpty() ? nullptr : dynamic_cast<const RarityEquipmentItem*>(&slot.item.data());
}

const ItemSlot* PlayerRarityUpgrade::OnBench() const {
    if (!inventory || !inventory->slots.Has(equipmentIndices)) return nullptr;
    const ItemSlot& slot = inventory->slots[equipmentIndices];
    return slot.isEmpty() ? nullptr : &slot;
}

bool PlayerRarityUpgrade::CheckQuantity(const RarityEquipmentItem& rarityEquipment, int32_t rarity) const {
    if (!player || !inventory || rarity < 0 || rarity >= static_cast<int32_t>(rarityEquipment.upgradeItem.size()) ||
        rarity >= static_cast<int32_t>(rarityEquipment.upgradeGold.size())) {
        return false;
    }
    if (player->gold() < rarityEquipment.upgradeGold[rarity]) return false;
    return std::ranges::all_of(Needs(rarityEquipment, rarity),
                               [&](const auto& need) { return inventory->Count(Item{*need.first}) >= need.second; });
}

void PlayerRarityUpgrade::SwapInventory(int32_t inventoryIndex, int32_t upgradeIndex) {
    if (!inventory || !inventory->slots.Has(inventoryIndex) || upgradeIndex != 0) return;
    if (equipmentIndices == inventoryIndex) return;
    // Checked before anything moves: a refused placement leaves the bench and every reservation as they were, and
    // a slot that a sale, a trade or another bench holds stays with it.
    ItemSlot slot = inventory->slots[inventoryIndex];
    if (slot.isLock || !Awakenable(slot)) return;
    ClearIndex();
    slot.isLock = true;
    inventory->slots.Set(inventoryIndex, slot);
    equipmentIndices = inventoryIndex;
}

void PlayerRarityUpgrade::ClearIndex() {
    if (equipmentIndices == -1) return;
    if (inventory && inventory->slots.Has(equipmentIndices)) {
        ItemSlot slot = inventory->slots[equipmentIndices];
        slot.isLock = false;
        inventory->slots.Set(equipmentIndices, slot);
    }
    equipmentIndices = -1;
}

void PlayerRarityUpgrade::Upgrade() {
    const ItemSlot* held = OnBench();
    if (!held) return;
    const RarityEquipmentItem* equipment = Awakenable(*held);
    if (!equipment) return;
    const int32_t rarity = held->item.itemRarity;
    if (!CheckQuantity(*equipment, rarity)) return;

    ItemSlot slot = *held;
    player->SetGold(player->gold() - equipment->upgradeGold[rarity]);
    for (const auto& [ingredient, amount] : Needs(*equipment, rarity)) TakeFree(*inventory, Item{*ingredient}, amount);
    // Locked against a careless sale: the awakened piece is worth more than it was.
    slot.item.islock = true;
    slot.item.itemRarity = rarity + 1;
    inventory->slots.Set(equipmentIndices, slot);
}

void PlayerRarityUpgrade::OnDragAndDrop_InventorySlot_RarityUpgradeSlot(std::array<int32_t, 2> slotIndices) {
    const auto [bagIndex, entry] = slotIndices;
    if (!inventory || !inventory->slots.Has(bagIndex) || entry != 0) return;
    if (!Awakenable(inventory->slots[bagIndex])) return;
    CmdSwapInventoryRarityUpgrade(bagIndex, entry);
}

}  // namespace qinglan
