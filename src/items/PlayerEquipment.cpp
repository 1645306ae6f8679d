/*
 * Exchanges stacks between the bag and the worn slots on the server, and puts the worn items'
 * sprites on the character on clients. A drop in the owner's panels picks a merge when both stacks
 * are equal, else a swap, and sends the command; the server method checks everything again on its
 * own state before it writes. The changed slot then reaches RefreshLocation through onChanged.
 */
#include "items/PlayerEquipment.h"

#include "core/entity/Player.h"
#include "core/world/Behaviours.h"
#include "items/EquipmentItem.h"
#include "items/PlayerInventory.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void EquipmentInfo::Describe(Fields& f) {
    f.value("requiredCategory", requiredCategory);
    f.value("location", location);
    f.value("defaultItem", defaultItem);
}

void PlayerEquipment::Describe(Fields& f) {
    Equipment::Describe(f);
    f.link("player", player);
    f.link("inventory", inventory);
    f.value("slotInfo", slotInfo);
    f.listener("OnDragAndDrop_InventorySlot_EquipmentSlot",
               &PlayerEquipment::OnDragAndDrop_InventorySlot_EquipmentSlot);
    f.listener("OnDragAndDrop_EquipmentSlot_InventorySlot",
               &PlayerEquipment::OnDragAndDrop_EquipmentSlot_InventorySlot);
}

void PlayerEquipment::OnValidate(Validation&) {
    for (EquipmentInfo& info : slotInfo) {
        // An entry that names an item but leaves the amount at 0 counts as one.
        if (info.defaultItem.item && info.defaultItem.amount == 0) info.defaultItem.amount = 1;
    }
}

bool PlayerEquipment::MayExchange(int32_t inventoryIndex, int32_t equipmentIndex) const {
    if (!player || !inventory || !inventory->InventoryOperationsAllowed()) return false;
    // Both indices must be proved before the references below are taken.
    if (!inventory->slots.Has(inventoryIndex) || !slots.Has(equipmentIndex)) return false;
    // A reserved slot holds goods that another feature has promised: a sale offer, a bench.
    const ItemSlot& fromBag = inventory->slots[inventoryIndex];
    const ItemSlot& worn = slots[equipmentIndex];
    // The flag counts only on a slot that holds something, so an empty slot does not block the
    // move.
    return !(!fromBag.isEmpty() && fromBag.isLock) && !(!worn.isEmpty() && worn.isLock);
}

// Indexes both containers unchecked: callers must first have passed MayExchange or tested both
// indices with Has.
bool PlayerEquipment::Stackable(int32_t inventoryIndex, int32_t equipmentIndex) const {
    const ItemSlot& fromBag = inventory->slots[inventoryIndex];
    const ItemSlot& worn = slots[equipmentIndex];
    return fromBag.amount >= 1 && worn.amount >= 1 && fromBag.item == worn.item;
}

void PlayerEquipment::SwapInventoryEquip(int32_t inventoryIndex, int32_t equipmentIndex) {
    if (!ServerOnly()) return;
    if (!MayExchange(inventoryIndex, equipmentIndex)) return;

    // These must be copies. The first Set below overwrites the equipment slot, and a reference to
    // it would then put the bag's item back into the bag and lose the worn one.
    const ItemSlot fromBag = inventory->slots[inventoryIndex];
    const ItemSlot worn = slots[equipmentIndex];
    // Taking an item off, with an empty bag slot, needs no check of the item; putting one on is
    // decided by the item's own CanEquip.
    if (!fromBag.isEmpty()) {
        const auto* equipment = dynamic_cast<const EquipmentItem*>(fromBag.item.hash.asset());
        if (!equipment || !equipment->CanEquip(*player, inventoryIndex, equipmentIndex)) return;
    }

    slots.Set(equipmentIndex, fromBag);
    inventory->slots.Set(inventoryIndex, worn);
}

void PlayerEquipment::MergeInventoryEquip(int32_t inventoryIndex, int32_t equipmentIndex) {
    if (!ServerOnly()) return;
    if (!MayExchange(inventoryIndex, equipmentIndex) || !Stackable(inventoryIndex, equipmentIndex)) return;
    ItemSlot fromBag = inventory->slots[inventoryIndex];
    ItemSlot worn = slots[equipmentIndex];
    // The bag gives up just what the worn stack took: with room for 3 and 10 in the bag, 3 move
    // and 7 stay, so the total does not change.
    fromBag.DecreaseAmount(worn.IncreaseAmount(fromBag.amount));
    inventory->slots.Set(inventoryIndex, fromBag);
    slots.Set(equipmentIndex, worn);
}

void PlayerEquipment::MergeEquipInventory(int32_t equipmentIndex, int32_t inventoryIndex) {
    if (!ServerOnly()) return;
    // This method takes the equipment index first, but both checks take the bag index first.
    if (!MayExchange(inventoryIndex, equipmentIndex) || !Stackable(inventoryIndex, equipmentIndex)) return;
    ItemSlot fromBag = inventory->slots[inventoryIndex];
    ItemSlot worn = slots[equipmentIndex];
    worn.DecreaseAmount(fromBag.IncreaseAmount(worn.amount));
    slots.Set(equipmentIndex, worn);
    inventory->slots.Set(inventoryIndex, fromBag);
}

void PlayerEquipment::OnDragAndDrop_InventorySlot_EquipmentSlot(std::array<int32_t, 2> slotIndices) {
    const auto [bagIndex, equipmentIndex] = slotIndices;
    // Stackable below relies on this test.
    if (!inventory || !inventory->slots.Has(bagIndex) || !slots.Has(equipmentIndex)) return;
    if (Stackable(bagIndex, equipmentIndex)) {
        CmdMergeInventoryEquip(bagIndex, equipmentIndex);
    } else {
        CmdSwapInventoryEquip(bagIndex, equipmentIndex);
    }
}

void PlayerEquipment::OnDragAndDrop_EquipmentSlot_InventorySlot(std::array<int32_t, 2> slotIndices) {
    const auto [equipmentIndex, bagIndex] = slotIndices;
    if (!inventory || !inventory->slots.Has(bagIndex) || !slots.Has(equipmentIndex)) return;
    if (Stackable(bagIndex, equipmentIndex)) {
        CmdMergeEquipInventory(equipmentIndex, bagIndex);
    } else {
        // A swap is the same in either direction, so this drop uses the same command, bag index
        // first, though its own pair starts with the equipment slot.
        CmdSwapInventoryEquip(bagIndex, equipmentIndex);
    }
}

void PlayerEquipment::OnStartClient() {
    slots.onChanged.AddListener(*this, &PlayerEquipment::OnEquipmentChanged);
    // The listener reports changes; the loop draws what the slots already hold.
    for (int i = 0; i < slots.size(); ++i) RefreshLocation(i);
}

void PlayerEquipment::OnEquipmentChanged(int index, const ItemSlot&, const ItemSlot&) {
    RefreshLocation(index);
}

void PlayerEquipment::RefreshLocation(int index) {
    // The slots and slotInfo are separate lists, so the index must exist in both.
    if (!IsIndexOf(index, slotInfo) || !slots.Has(index)) return;
    const EquipmentInfo& info = slotInfo[index];
    if (info.requiredCategory.empty() || !info.location) return;
    const ItemSlot& slot = slots[index];
    const auto* equipment = slot.isEmpty() ? nullptr : dynamic_cast<const EquipmentItem*>(slot.item.hash.asset());
    // An empty slot assigns an empty list, which clears the frames of the item worn before.
    info.location->spritesToAnimate = equipment ? equipment->sprites : std::vector<Sprite>{};
}

}  // namespace qinglan
