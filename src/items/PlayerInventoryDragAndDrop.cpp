// What the owning client sends when the inventory panel drops a bag slot somewhere. The handlers judge on the
// client's view only so as not to send what is sure to be refused; the server's checks decide.
#include <algorithm>
#include <string_view>

#include "items/EquipmentItem.h"
#include "items/JewelryItem.h"
#include "items/PlainItems.h"
#include "items/PlayerInventory.h"

namespace qinglan {
namespace {

// The panel's split modes.
constexpr int32_t splitOff = 0;
constexpr int32_t splitOne = 1;
constexpr int32_t splitHalf = 2;

bool IsAmmo(const ItemSlot& slot) {
    return !slot.isEmpty() && dynamic_cast<const AmmoItem*>(slot.item.hash.asset()) != nullptr;
}

// The asset test guards category(), so an item whose template does not resolve matches no
// category.
bool IsCategory(const ItemSlot& slot, std::string_view category) {
    return slot.item.hash.asset() && slot.item.category() == category;
}

// A piece that a cube or a stone of this many may rework.
bool ReworkableBy(const ItemSlot& target, int32_t materials) {
    const auto* equipment = dynamic_cast<const EquipmentItem*>(target.item.hash.asset());
    // The stage must be below the count because the server takes stage + 1 pieces: a stage 2 piece
    // needs 3 cubes or stones, and with 2 the test 2 < 2 fails. Ammunition can pass the
    // EquipmentItem cast too, hence its own test.
    return equipment && !IsAmmo(target) && static_cast<int>(equipment->stage) < materials;
}

bool UpgradesTo(const ItemSlot& source, const ItemSlot& target) {
    const auto* upgrade = dynamic_cast<const DragUpgradeItem*>(source.item.hash.asset());
    // The server writes the result back as a stack of one, so a larger target stack would lose the
    // rest.
    if (!upgrade || target.amount != 1) return false;
    return std::ranges::any_of(upgrade->oldItem, [&](const ScriptableItemAndAmount& entry) {
        // Without the null test, an entry with no item would match a target whose template is
        // missing.
        return entry.item && entry.item == target.item.hash.asset();
    });
}

}  // namespace

void PlayerInventory::OnDragAndDrop_InventorySlot_InventorySlot(std::array<int32_t, 2> slotIndices, int32_t splitMode,
                                                                bool splitKeyHeld) {
    const auto [s, t] = slotIndices;
    // Both indices are checked before the references below are bound to the slots.
    if (!Has(s) || !Has(t)) return;
    const ItemSlot& source = slots[s];
    const ItemSlot& target = slots[t];
    if (source.isLock || target.isLock) return;

    // Both amounts are tested because a used-up stack can be written back with just its amount at
    // 0, its old item still in place.
    if (source.amount >= 1 && target.amount >= 1) {
        // The workshop drops come first; under the bag lock they send nothing at all.
        const Command<int32_t, int32_t>* rework = nullptr;
        // A material that does not suit its target picks no rework and falls through: 2 cubes
        // dropped on a stage 2 piece end up as an ordinary merge, swap or split.
        if (IsCategory(source, "神奇魔方") && ReworkableBy(target, source.amount)) {
            rework = &CmdMagicCubeIdentification;
        } else if (IsCategory(source, "修复石") && ReworkableBy(target, source.amount)) {
            rework = &CmdRepairEquipment;
        } else if (IsCategory(source, "钻石") && dynamic_cast<const JewelryItem*>(target.item.hash.asset()) &&
                   source.amount >= target.item.jewelryLevel() && target.item.jewelryLevel() <= 9) {
            rework = &CmdUpgradeRing;
        } else if (UpgradesTo(source, target)) {
            rework = &CmdUpgradeItem;
        }
        // The return stands outside the lock test, so a blocked rework does not turn into a swap
        // of material and piece.
        if (rework) {
            if (!inventoryLock) (*rework)(s, t);
            return;
        }

        // Item equality includes the item's own lock, so a locked and an unlocked copy skip the
        // merge and are treated as different items.
        if (source.item == target.item) {
            if (splitMode == splitOff) CmdInventoryMerge(s, t);
            if (splitMode == splitOne) CmdInventoryMergeOne(s, t);
            if (splitMode == splitHalf) CmdInventoryMergeHalf(s, t);
            return;
        }
    }

    // In mode 0 a held split key suppresses the swap; modes 1 and 2 do not look at the key.
    if (splitMode == splitOff && !splitKeyHeld) CmdSwapInventoryInventory(s, t);
    if (splitMode == splitHalf) CmdInventorySplit(s, t);
    if (splitMode == splitOne) CmdInventorySplitOne(s, t);
}

void PlayerInventory::OnDragAndDrop_InventorySlot_TrashSlot(std::array<int32_t, 2> slotIndices) {
    if (!inventoryLock) CmdSwapInventoryTrash(slotIndices[0]);
}

void PlayerInventory::OnDragAndDrop_TrashSlot_InventorySlot(std::array<int32_t, 2> slotIndices) {
    // The bag slot is the target of this drop, so its index is the second one.
    CmdSwapTrashInventory(slotIndices[1]);
}

void PlayerInventory::OnDragAndDrop_InventorySlot_DecompositionSlot(std::array<int32_t, 2> slotIndices) {
    const int32_t s = slotIndices[0];
    if (!InventoryOperationsAllowed() || inventoryLock || !Has(s) || IsAmmo(slots[s])) return;
    CmdSwapInventoryDecomposition(s);
}

void PlayerInventory::OnDragAndDrop_InventorySlot_IdentificationSlot(std::array<int32_t, 2> slotIndices) {
    const int32_t s = slotIndices[0];
    // The bag lock does not hold this drop back, although identifying spends gold and, on a piece
    // already identified, fragments too.
    if (!InventoryOperationsAllowed() || !Has(s) || IsAmmo(slots[s])) return;
    CmdSwapInventoryIdentification(s);
}

void PlayerInventory::OnDragAndDrop_InventorySlot_LockSlot(std::array<int32_t, 2> slotIndices) {
    const int32_t s = slotIndices[0];
    if (!InventoryOperationsAllowed() || !Has(s) || IsAmmo(slots[s])) return;
    CmdSwapInventoryLock(s);
}

void PlayerInventory::OnDragAndDrop_InventorySlot_PlayerShopSlot(std::array<int32_t, 2> slotIndices) {
    if (CanOffer(slotIndices[0])) CmdOfferItem(slotIndices[0]);
}

void PlayerInventory::OnDragAndDrop_InventorySlot_AutoItemSlot(std::array<int32_t, 2> slotIndices) {
    if (CanReserveForAutoUse(slotIndices[0])) CmdAutoItem(slotIndices[0]);
}

}  // namespace qinglan
