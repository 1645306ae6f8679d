/*
 * Carries out the player's operations on the bag: moving, splitting, merging, trashing, locking,
 * using and reserving stacks. The stack operations check the player's state and the indices,
 * change copies of the slots and write them back with Set. A reservation is kept in two places
 * that must agree: isLock on the slot, and the slot's index in playerShop or autoItem, where -1
 * means none. Sorting differs from the rest: it runs on the client and sends its plan as a series
 * of swap commands.
 */
#include "items/PlayerInventory.h"

#include <algorithm>
#include <ranges>

#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "items/UsableItem.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"

namespace qinglan {

// MayDestroy and CanOffer refuse such an item; FindSummonedItem finds a creature's slot through
// the same reference.
bool HasSummonedOut(const Item& item) {
    return static_cast<bool>(item.summoned);
}

void PlayerInventory::Describe(Fields& f) {
    Inventory::Describe(f);
    f.link("player", player);
    f.value("size", size);
    f.value("defaultItems", defaultItems);
    f.value("splitKeys", splitKeys);
    f.value("equipmentPieces", equipmentPieces);
    f.listener("OnDragAndDrop_InventorySlot_InventorySlot",
               &PlayerInventory::OnDragAndDrop_InventorySlot_InventorySlot);
    f.listener("OnDragAndDrop_InventorySlot_TrashSlot", &PlayerInventory::OnDragAndDrop_InventorySlot_TrashSlot);
    f.listener("OnDragAndDrop_TrashSlot_InventorySlot", &PlayerInventory::OnDragAndDrop_TrashSlot_InventorySlot);
    f.listener("OnDragAndDrop_InventorySlot_DecompositionSlot",
               &PlayerInventory::OnDragAndDrop_InventorySlot_DecompositionSlot);
    f.listener("OnDragAndDrop_InventorySlot_IdentificationSlot",
               &PlayerInventory::OnDragAndDrop_InventorySlot_IdentificationSlot);
    f.listener("OnDragAndDrop_InventorySlot_LockSlot", &PlayerInventory::OnDragAndDrop_InventorySlot_LockSlot);
    f.listener("OnDragAndDrop_InventorySlot_PlayerShopSlot",
               &PlayerInventory::OnDragAndDrop_InventorySlot_PlayerShopSlot);
    f.listener("OnDragAndDrop_InventorySlot_AutoItemSlot", &PlayerInventory::OnDragAndDrop_InventorySlot_AutoItemSlot);
}

void PlayerInventory::OnValidate(Validation&) {
    for (ScriptableItemAndAmount& entry : defaultItems) {
        if (entry.item && entry.amount == 0) entry.amount = 1;
    }
}

// Every other state refuses, trading among them, so stacks do not move while a trade is open. A
// missing player refuses too.
bool PlayerInventory::InventoryOperationsAllowed() const {
    const Player* owner = player.get();
    if (!owner) return false;
    const std::string& state = owner->state();
    return state == EntityState::idle || state == EntityState::moving || state == EntityState::casting;
}

// Two flags differ by one letter: isLock on the slot is a reservation, while islock on the item is
// the lock that ToggleLock switches. An empty slot does not count as reserved, whatever its flag.
bool PlayerInventory::IsReserved(int index) const {
    return Has(index) && !slots[index].isEmpty() && slots[index].isLock;
}

// The indices must differ, because Split and Merge work on two copies. Merging a stack of 5 into
// itself would write 0 and then 10 to the same slot.
bool PlayerInventory::MayMoveBetween(int fromIndex, int toIndex) const {
    return InventoryOperationsAllowed() && Has(fromIndex) && Has(toIndex) && fromIndex != toIndex &&
           !IsReserved(fromIndex) && !IsReserved(toIndex);
}

bool PlayerInventory::MayDestroy(const ItemSlot& slot) {
    // An item whose asset is not found is refused before destroyable() is asked.
    return slot.item.hash.asset() && !slot.item.islock && !slot.isLock && slot.item.destroyable() &&
           !HasSummonedOut(slot.item);
}

void PlayerInventory::Swap(int32_t fromIndex, int32_t toIndex) {
    if (!MayMoveBetween(fromIndex, toIndex)) return;
    // The copy is needed because the next line overwrites this slot. With an empty target the swap
    // is a plain move.
    const ItemSlot from = slots[fromIndex];
    slots.Set(fromIndex, slots[toIndex]);
    slots.Set(toIndex, from);
}

void PlayerInventory::Split(int32_t fromIndex, int32_t toIndex, int32_t (*amountOf)(int32_t)) {
    if (!MayMoveBetween(fromIndex, toIndex)) return;
    ItemSlot from = slots[fromIndex];
    // Two is the least that leaves something on both sides, and the target must be empty because
    // it is overwritten.
    if (from.amount < 2 || slots[toIndex].amount != 0) return;

    // The new stack starts as a full copy, so it keeps the item's own values; only the amounts
    // differ. Half of 7 sends 3 and leaves 4.
    ItemSlot to = from;
    to.amount = amountOf(from.amount);
    from.amount -= to.amount;
    slots.Set(fromIndex, from);
    slots.Set(toIndex, to);
}

void PlayerInventory::SplitHalf(int32_t fromIndex, int32_t toIndex) {
    // The source keeps the larger half.
    Split(fromIndex, toIndex, [](int32_t n) { return n / 2; });
}

void PlayerInventory::SplitOne(int32_t fromIndex, int32_t toIndex) {
    Split(fromIndex, toIndex, [](int32_t) { return 1; });
}

void PlayerInventory::Merge(int32_t fromIndex, int32_t toIndex, int32_t (*amountOf)(int32_t)) {
    if (!MayMoveBetween(fromIndex, toIndex)) return;
    ItemSlot from = slots[fromIndex];
    ItemSlot to = slots[toIndex];
    if (from.amount < 1 || to.amount < 1 || !(from.item == to.item)) return;

    // IncreaseAmount may take less than asked, so the source loses what was really moved rather
    // than what was requested.
    const int32_t moved = to.IncreaseAmount(amountOf(from.amount));
    from.DecreaseAmount(moved);
    slots.Set(fromIndex, from);
    slots.Set(toIndex, to);
}

void PlayerInventory::MergeAll(int32_t fromIndex, int32_t toIndex) {
    Merge(fromIndex, toIndex, [](int32_t n) { return n; });
}

void PlayerInventory::MergeOne(int32_t fromIndex, int32_t toIndex) {
    Merge(fromIndex, toIndex, [](int32_t) { return 1; });
}

// A single item has a half of 0, so nothing moves.
void PlayerInventory::MergeHalf(int32_t fromIndex, int32_t toIndex) {
    Merge(fromIndex, toIndex, [](int32_t n) { return n / 2; });
}

void PlayerInventory::ThrowAway(int32_t inventoryIndex) {
    if (!InventoryOperationsAllowed() || !Has(inventoryIndex)) return;
    ItemSlot slot = slots[inventoryIndex];
    if (slot.amount < 1 || !MayDestroy(slot)) return;

    // Whatever the trash held before is gone for good: it keeps one stack only.
    trash = slot;
    // The amount drops to 0 only after the trash has its copy, which therefore keeps the full
    // stack.
    slot.amount = 0;
    slots.Set(inventoryIndex, slot);
}

void PlayerInventory::TakeBackTrash(int32_t inventoryIndex) {
    if (!InventoryOperationsAllowed() || !Has(inventoryIndex)) return;
    const ItemSlot slot = slots[inventoryIndex];
    // What goes into the trash in exchange is thrown away, by the same rules as a throw.
    if (slot.amount >= 1 && !MayDestroy(slot)) return;

    // This is an exchange: the bag slot gets the trash's stack and the trash gets the slot's. With
    // an empty trash it amounts to throwing the slot's stack away.
    slots.Set(inventoryIndex, trash.value());
    trash = slot;
}

void PlayerInventory::ToggleLock(int32_t inventoryIndex) {
    // Locking changes the item's value, which would no longer match the goods promised by a reservation.
    if (!InventoryOperationsAllowed() || !Has(inventoryIndex) || IsReserved(inventoryIndex)) return;
    ItemSlot slot = slots[inventoryIndex];
    slot.item.islock = !slot.item.islock;
    slots.Set(inventoryIndex, slot);
}

void PlayerInventory::UseItem(int32_t index) {
    Player* owner = player.get();
    if (!owner || !InventoryOperationsAllowed() || !Has(index)) return;
    // A potion drunk between the lethal hit and the next evaluation would undo a death already paid out.
    if (owner->health && owner->health->current() <= 0) return;
    const ItemSlot& slot = slots[index];
    if (slot.amount < 1) return;
    // Goods promised elsewhere are not used up; the automatic-use reservation exists to be used.
    if (slot.isLock && index != autoItem.value()) return;
    const auto* usable = dynamic_cast<const UsableItem*>(slot.item.hash.asset());
    if (!usable || !usable->CanUse(*owner, index)) return;

    // Use may change or empty the slot, so the item is copied first for the call to the clients.
    // After Use the slot is read again by its index, not through the reference above.
    const Item used = slot.item;
    usable->Use(*owner, index);
    // An emptied automatic-use slot gives up its reservation, or whatever lands there next would be used up.
    if (index == autoItem.value() && Has(index) && slots[index].amount == 0) ClearAutoItem();
    RpcUsedItem(used);
}

// Works from the item it is given and not from a slot, since the use may have emptied that slot.
void PlayerInventory::OnUsedItem(const Item& item) {
    Player* owner = player.get();
    const auto* usable = dynamic_cast<const UsableItem*>(item.hash.asset());
    if (owner && usable) usable->OnUsed(*owner);
}

bool PlayerInventory::CanOffer(int index) const {
    // One offer at a time: while playerShop holds an index, no second stack qualifies.
    if (!Has(index) || playerShop.value() != -1) return false;
    const ItemSlot& slot = slots[index];
    return slot.amount >= 1 && !slot.isLock && slot.item.hash.asset() && slot.item.tradable() && !slot.item.islock &&
           !HasSummonedOut(slot.item);
}

bool PlayerInventory::CanReserveForAutoUse(int index) const {
    if (!Has(index) || autoItem.value() != -1) return false;
    const ItemSlot& slot = slots[index];
    // A single item does not qualify, nor does a stack already reserved, for sale for instance.
    if (slot.amount < 2 || slot.isLock) return false;
    const auto* usable = dynamic_cast<const UsableItem*>(slot.item.hash.asset());
    return usable && usable->IsAutoUsable();
}

void PlayerInventory::OfferItem(int32_t inventoryIndex) {
    // While trading, a new offer would let the trader replace goods that the other side has accepted.
    if (!player || player->state() == EntityState::trading) return;
    if (!CanOffer(inventoryIndex)) return;
    // The index and the flag are set together. ClearReservation finds the flag through the index,
    // so a flag without an index would leave the slot blocked for moves.
    playerShop = inventoryIndex;
    ItemSlot slot = slots[inventoryIndex];
    slot.isLock = true;
    slots.Set(inventoryIndex, slot);
}

void PlayerInventory::ReserveAutoItem(int32_t inventoryIndex) {
    if (!CanReserveForAutoUse(inventoryIndex)) return;
    autoItem = inventoryIndex;
    ItemSlot slot = slots[inventoryIndex];
    slot.isLock = true;
    slots.Set(inventoryIndex, slot);
}

// Serves both reservations through the reference it is given. The index is reset last, as it is
// what leads to the flagged slot; an index outside the bag is simply forgotten, and -1 does
// nothing.
void PlayerInventory::ClearReservation(Synced<int32_t>& reservedIndex) {
    const int index = reservedIndex.value();
    if (index == -1) return;
    if (Has(index)) {
        ItemSlot slot = slots[index];
        slot.isLock = false;
        slots.Set(index, slot);
    }
    reservedIndex = -1;
}

void PlayerInventory::ClearOfferItem() {
    ClearReservation(playerShop);
}

void PlayerInventory::ClearAutoItem() {
    ClearReservation(autoItem);
}

void PlayerInventory::SortInventory() {
    if (!ClientOnly() || !InventoryOperationsAllowed()) return;

    std::vector<ItemSlot> filled;
    for (const ItemSlot& slot : slots) {
        if (slot.amount >= 1) filled.push_back(slot);
    }
    // One reserved stack stops the whole sort: the swap would be refused for it, while the plan
    // below would count the swap as done.
    if (std::ranges::any_of(filled, &ItemSlot::isLock)) return;
    if (std::ranges::any_of(filled, [](const ItemSlot& slot) { return !slot.item.hash.asset(); })) return;
    // The order is by template id, and stacks of equal id keep their present order.
    std::ranges::stable_sort(filled, {}, [](const ItemSlot& slot) { return slot.item.data().id; });

    // The swaps are planned on a copy that follows each of them: the synchronised bag changes only after all have
    // gone out, and a plan made on it alone would leave the bag unsorted.
    std::vector<ItemSlot> planned(slots.begin(), slots.end());
    const int count = static_cast<int>(planned.size());
    // Slots before k are settled, so the search starts behind k; if nothing there matches, k
    // already holds the right template. Ids 3, 1, 2 sort to 1, 2, 3: the first swap gives 1, 3, 2
    // and the second 1, 2, 3.
    for (int k = 0; k < static_cast<int>(filled.size()); ++k) {
        for (int j = 1; k + j < count; ++j) {
            const ItemSlot& candidate = planned[k + j];
            if (candidate.amount < 1 || !(candidate.item.hash == filled[k].item.hash)) continue;
            CmdSwapInventoryInventory(k, k + j);
            std::swap(planned[k], planned[k + j]);
            break;
        }
    }
}

// Matches by network id and passes over empty slots, whose item may still carry an old reference.
int PlayerInventory::FindSummonedItem(uint32_t netId) const {
    return slots.FindIndex([netId](const ItemSlot& slot) {
        if (slot.amount < 1 || !slot.item.summoned) return false;
        const auto* identity = slot.item.summoned->Get<NetworkIdentity>();
        return identity && identity->netId() == netId;
    });
}

void PlayerInventory::SyncStateToItemSlot(int slot, int32_t health, int32_t level) {
    if (!Has(slot)) return;
    ItemSlot written = slots[slot];
    // A creature writes itself back at its death and again when it is removed: the item is paid for once, on the
    // step from alive to dead.
    const auto* usable = dynamic_cast<const UsableItem*>(written.item.hash.asset());
    // The stored health is the value from the previous write, so this test must come before it is
    // overwritten below. With 40 stored, a first call with 0 takes one item and stores 0; a second
    // call with 0 finds 0 stored and takes nothing.
    if (usable && usable->RemovesItemIfDied() && written.item.summonedHealth > 0 && health <= 0) {
        written.DecreaseAmount(1);
    }
    written.item.summonedHealth = health;
    written.item.itemLevel = level;
    slots.Set(slot, written);
}

}  // namespace qinglan
