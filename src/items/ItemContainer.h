// A component that holds a list of item slots, which the server changes and the clients that observe its object
// follow: the bag, the equipment, the gem sockets and a monster's loot.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "items/ItemSlot.h"
#include "platform/replication/Replicated.h"
#include "platform/replication/SyncList.h"

namespace qinglan {

class ItemContainer : public Replicated {
public:
    SyncList<ItemSlot> slots{this};

    // Skills find and spend their ammunition through the three below, which a stand-in container may answer.

    // The first filled slot whose template has this asset name, or -1.
    virtual int GetItemIndexByName(std::string_view itemName) const;
    // The first filled slot whose template has exactly this category, or -1.
    virtual int GetItemIndexByCategory(std::string_view category) const;

    // Lowers one slot by up to `amount` and writes it back, as a shot spends its arrow; nothing for an index that
    // names no slot.
    virtual void DecreaseAmountAt(int index, int amount);
};

// A container with stacking rules: what fits, adding all or nothing, removing and counting equal items.
class Inventory : public ItemContainer {
public:
    int SlotsFree() const;
    int SlotsOccupied() const;

    // Of equal items, outside reserved slots.
    int Count(const Item& item) const;

    bool CanAdd(const Item& item, int amount) const;
    // All of it, or nothing when it does not fit. Reserved slots are topped up like any other.
    bool Add(const Item& item, int amount);
    // Slot by slot; false when fewer were there, which are removed all the same.
    bool Remove(const Item& item, int amount);
};

// Inventory::Add played on a copy of the slots, to learn whether a whole series of additions fits before any is
// made: equal stacks are topped up first, then empty slots filled.
bool AddToCopy(std::vector<ItemSlot>& copy, const Item& item, int32_t amount);

}  // namespace qinglan
