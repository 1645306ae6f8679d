/*
 * Moves items and gold between the account's storage and the bag, and turns drops on the panels
 * into the matching commands. Swaps, splits and merges first ask the bag whether its operations
 * are allowed, then check both indices, and only then write, so a refused request changes nothing.
 * SplitHalf, SplitOne and the merge variants differ only in the amount function they hand to Split
 * or Merge. Buy raises storageSize and the slot list together: the size sets price and limit, the
 * list decides which indices are valid.
 */
#include "items/PlayerStorage.h"

#include <utility>

#include "core/entity/Player.h"
#include "items/PlayerInventory.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"

namespace qinglan {

namespace {

// Rounds down: of 7, 3 move and 4 stay; of 1, none move.
int32_t Half(int32_t amount) {
    return amount / 2;
}
// The unused parameter fits the function pointer that Split and Merge take. Both check the source
// first, so there is one to give.
int32_t One(int32_t) {
    return 1;
}
int32_t All(int32_t amount) {
    return amount;
}

}  // namespace

void PlayerStorage::Describe(Fields& f) {
    f.link("player", player);
    f.value("maxStorage", maxStorage);
    f.value("maxGoldInStorage", maxGoldInStorage);
}

// The count is widened first, so the product is formed in 64 bits. With 49 slots owned the next
// costs (2450 + 100) * 50 = 127500.
int64_t PlayerStorage::needGold() const {
    const int64_t n = storageSize;
    return (50 * n + 100) * (n + 1);
}

PlayerInventory* PlayerStorage::Bag() const {
    return object().Get<PlayerInventory>();
}

// Also proves that the bag exists, which is why callers dereference Bag() right after it.
bool PlayerStorage::BagOperationsAllowed() const {
    const PlayerInventory* bag = Bag();
    return bag && bag->InventoryOperationsAllowed();
}

bool PlayerStorage::MayLeaveBag(const ItemSlot& slot) {
    // Even an empty reserved slot stays: the reservation names its index, not what lies there.
    if (slot.isLock) return false;
    // The amount comes first because an emptied slot keeps its item, whose old creature link must
    // not hold the slot back.
    return slot.amount <= 0 || !slot.item.summoned;
}

void PlayerStorage::SwapInventoryStorage(int32_t inventoryIndex, int32_t storageIndex) {
    if (!BagOperationsAllowed()) return;
    PlayerInventory& bag = *Bag();
    if (!bag.slots.Has(inventoryIndex) || !InStorage(storageIndex)) return;
    const ItemSlot carried = bag.slots[inventoryIndex];
    // An empty bag slot is refused here, while the opposite direction accepts one as the place to
    // put the goods.
    if (carried.amount <= 0 || !MayLeaveBag(carried)) return;
    bag.slots.Set(inventoryIndex, slots[storageIndex]);
    slots.Set(storageIndex, carried);
}

void PlayerStorage::SwapStorageInventory(int32_t storageIndex, int32_t inventoryIndex) {
    if (!BagOperationsAllowed()) return;
    PlayerInventory& bag = *Bag();
    if (!InStorage(storageIndex) || !bag.slots.Has(inventoryIndex)) return;
    const ItemSlot carried = bag.slots[inventoryIndex];
    // What lies in the bag slot goes to storage in exchange, so it must be free to leave although
    // the player is taking something out.
    if (!MayLeaveBag(carried)) return;
    bag.slots.Set(inventoryIndex, slots[storageIndex]);
    slots.Set(storageIndex, carried);
}

void PlayerStorage::SwapStorageStorage(int32_t from, int32_t to) {
    if (!BagOperationsAllowed()) return;
    if (!InStorage(from) || !InStorage(to) || from == to) return;
    const ItemSlot moved = slots[from];
    slots.Set(from, slots[to]);
    slots.Set(to, moved);
}

void PlayerStorage::Split(int32_t from, int32_t to, int32_t (*amountOf)(int32_t)) {
    if (!BagOperationsAllowed()) return;
    if (!InStorage(from) || !InStorage(to) || from == to) return;
    ItemSlot source = slots[from];
    // At least 2 are needed so that neither part ends up empty. A stack of 7 becomes 4 and 3 by
    // halves, or 6 and 1.
    if (source.amount < 2 || slots[to].amount != 0) return;
    ItemSlot target = source;
    target.amount = amountOf(source.amount);
    source.amount -= target.amount;
    slots.Set(from, source);
    slots.Set(to, target);
}

void PlayerStorage::SplitHalf(int32_t from, int32_t to) {
    Split(from, to, Half);
}
void PlayerStorage::SplitOne(int32_t from, int32_t to) {
    Split(from, to, One);
}

void PlayerStorage::Merge(int32_t from, int32_t to, int32_t (*amountOf)(int32_t)) {
    if (!BagOperationsAllowed()) return;
    // Equal indices must be refused: both copies would come from one slot, and the enlarged
    // target, written last, would turn 5 into 10.
    if (!InStorage(from) || !InStorage(to) || from == to) return;
    ItemSlot source = slots[from];
    ItemSlot target = slots[to];
    if (source.amount <= 0 || target.amount <= 0 || !(source.item == target.item)) return;
    // The source loses just what the target reports as taken, so the total holds: with 8 offered
    // and 5 taken, 3 stay behind.
    const int32_t moved = target.IncreaseAmount(amountOf(source.amount));
    source.DecreaseAmount(moved);
    slots.Set(from, source);
    slots.Set(to, target);
}

void PlayerStorage::MergeAll(int32_t from, int32_t to) {
    Merge(from, to, All);
}
void PlayerStorage::MergeOne(int32_t from, int32_t to) {
    Merge(from, to, One);
}
void PlayerStorage::MergeHalf(int32_t from, int32_t to) {
    Merge(from, to, Half);
}

void PlayerStorage::Buy() {
    if (!player || storageSize >= maxStorage) return;
    // Read before the size grows, since needGold() depends on storageSize.
    const int64_t price = needGold();
    if (player->gold() < price) return;
    player->SetGold(player->gold() - price);
    storageSize = storageSize + 1;
    slots.Add({});
}

// All or nothing: an amount that would pass the cap is refused whole, not cut to fit. At least one
// slot must have been bought.
void PlayerStorage::DepositGold(int64_t amount) {
    if (!player || amount <= 0 || storageSize <= 0 || player->gold() < amount) return;
    // Both are at most the carried gold and the cap here, so the sum cannot overflow.
    if (goldInStorage + amount > maxGoldInStorage) return;
    player->SetGold(player->gold() - amount);
    goldInStorage = goldInStorage + amount;
}

void PlayerStorage::WithdrawGold(int64_t amount) {
    if (!player || amount <= 0 || storageSize <= 0 || goldInStorage < amount) return;
    goldInStorage = goldInStorage - amount;
    player->SetGold(WrapAdd(player->gold(), amount));
}

void PlayerStorage::TakeOut(int32_t storageIndex) {
    if (!InStorage(storageIndex)) return;
    // A trader could otherwise swap goods under an offer the other side has already accepted.
    if (player && player->state() == EntityState::trading) return;
    PlayerInventory* bag = Bag();
    if (!bag) return;
    for (int32_t i = 0; i < bag->slots.size(); ++i) {
        const ItemSlot empty = bag->slots[i];
        // A reserved slot keeps its place even while empty: the reservation names this index.
        if (empty.amount != 0 || empty.isLock) continue;
        // The first free bag slot wins, and its empty content goes back to storage. If the loop
        // finds none, the item stays stored.
        bag->slots.Set(i, slots[storageIndex]);
        slots.Set(storageIndex, empty);
        return;
    }
}

void PlayerStorage::OnDragAndDrop_InventorySlot_StorageSlot(std::array<int32_t, 2> slotIndices) {
    CmdSwapInventoryStorage(slotIndices[0], slotIndices[1]);
}

void PlayerStorage::OnDragAndDrop_StorageSlot_InventorySlot(std::array<int32_t, 2> slotIndices) {
    CmdSwapStorageInventory(slotIndices[0], slotIndices[1]);
}

void PlayerStorage::OnDragAndDrop_StorageSlot_StorageSlot(std::array<int32_t, 2> slotIndices, int32_t splitMode,
                                                          bool splitKeyHeld) {
    const auto [from, to] = slotIndices;
    // Checked on the client too because the slots are read here to choose a command; the other two
    // handlers just forward their indices.
    if (!InStorage(from) || !InStorage(to)) return;
    const ItemSlot& source = slots[from];
    const ItemSlot& target = slots[to];
    // A stack dropped on itself also lands here; the merge it sends is refused for equal indices.
    if (source.amount > 0 && target.amount > 0 && source.item == target.item) {
        if (splitMode == 0) CmdStorageMerge(from, to);
        if (splitMode == 1) CmdStorageMergeOne(from, to);
        if (splitMode == 2) CmdStorageMergeHalf(from, to);
        return;
    }
    // A held split key only stops the swap, so in mode 0 such a drop sends nothing.
    if (splitMode == 0 && !splitKeyHeld) CmdSwapStorageStorage(from, to);
    if (splitMode == 1) CmdStorageSplitOne(from, to);
    if (splitMode == 2) CmdStorageSplit(from, to);
}

}  // namespace qinglan
