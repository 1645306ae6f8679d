/*
 * Finds, counts, adds and removes items in a list of slots. A synced slot is not edited in place:
 * the code copies it, changes the copy and writes it back with Set. Add relies on CanAdd to refuse
 * before the first write, while AddToCopy plays the same two passes on a plain vector.
 */
#include "items/ItemContainer.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace qinglan {

int ItemContainer::GetItemIndexByName(std::string_view itemName) const {
    // The emptiness test must come first: an empty slot's item may have no template, and name()
    // would then throw.
    return slots.FindIndex([&](const ItemSlot& slot) { return !slot.isEmpty() && slot.item.name() == itemName; });
}

int ItemContainer::GetItemIndexByCategory(std::string_view category) const {
    return slots.FindIndex([&](const ItemSlot& slot) { return !slot.isEmpty() && slot.item.category() == category; });
}

void ItemContainer::DecreaseAmountAt(int index, int amount) {
    if (!slots.Has(index)) return;
    ItemSlot slot = slots[index];
    slot.DecreaseAmount(amount);
    slots.Set(index, slot);
}

int Inventory::SlotsFree() const {
    return static_cast<int>(std::ranges::count_if(slots, [](const ItemSlot& slot) { return slot.amount == 0; }));
}

int Inventory::SlotsOccupied() const {
    return static_cast<int>(std::ranges::count_if(slots, [](const ItemSlot& slot) { return slot.amount > 0; }));
}

int Inventory::Count(const Item& item) const {
    int count = 0;
    for (const ItemSlot& slot : slots) {
        if (slot.amount > 0 && !slot.isLock && slot.item == item) count = WrapAdd(count, slot.amount);
    }
    return count;
}

bool Inventory::CanAdd(const Item& item, int amount) const {
    // Wide, so that no amount and no oversized loot stack can overflow the sum.
    int64_t left = amount;
    // With stacks of 20, adding 25 to one slot holding 15 and one empty slot leaves 20, then 0, so
    // it fits. An amount of 0 fits once there is any slot; a container without slots refuses it.
    for (const ItemSlot& slot : slots) {
        if (slot.amount == 0) {
            left -= item.maxStack();
        } else if (slot.amount > 0 && slot.item == item) {
            // The same slots that Add tops up, so that a room check never promises what Add cannot place.
            left -= int64_t{item.maxStack()} - slot.amount;
        }
        if (left <= 0) return true;
    }
    return false;
}

bool Inventory::Add(const Item& item, int amount) {
    // This check makes the addition all or nothing, since the loops below write as they go.
    if (!CanAdd(item, amount)) return false;

    int left = amount;
    for (int i = 0; i < slots.size(); ++i) {
        if (slots[i].amount > 0 && slots[i].item == item) {
            ItemSlot slot = slots[i];
            left -= slot.IncreaseAmount(std::max(left, 0));
            slots.Set(i, slot);
        }
        if (left <= 0) return true;
    }
    // Empty slots come second, so that started stacks fill up first: of 25, a stack of 15 takes 5
    // and a new one takes 20.
    for (int i = 0; i < slots.size(); ++i) {
        if (slots[i].amount == 0) {
            const int placed = std::min(left, item.maxStack());
            // The whole slot is replaced, so neither the old item nor an old reservation remains.
            slots.Set(i, ItemSlot(item, placed));
            left -= placed;
        }
        if (left <= 0) return true;
    }
    log().Error("inventory add failed: {} {}", item.name(), left);
    return false;
}

bool AddToCopy(std::vector<ItemSlot>& copy, const Item& item, int32_t amount) {
    int64_t left = amount;
    for (ItemSlot& slot : copy) {
        if (left <= 0) break;
        // The cast loses nothing: left starts from a 32-bit amount, only falls, and is above zero
        // here.
        if (slot.amount > 0 && slot.item == item) left -= slot.IncreaseAmount(static_cast<int32_t>(left));
    }
    for (ItemSlot& slot : copy) {
        if (left <= 0) break;
        if (slot.amount == 0) {
            slot = ItemSlot(item, static_cast<int32_t>(std::min<int64_t>(left, item.maxStack())));
            left -= slot.amount;
        }
    }
    return left <= 0;
}

bool Inventory::Remove(const Item& item, int amount) {
    int left = amount;
    for (int i = 0; i < slots.size(); ++i) {
        if (slots[i].amount <= 0 || !(slots[i].item == item)) continue;
        ItemSlot slot = slots[i];
        const int taken = slot.DecreaseAmount(std::max(left, 0));
        slots.Set(i, slot);
        // Removing 10 from stacks of 4 and 8 takes 4, then the 6 still wanted, and leaves 2.
        if (taken == left) return true;
        left -= taken;
    }
    return false;
}

}  // namespace qinglan
