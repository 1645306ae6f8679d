// Where a creature summoned from an item keeps its lasting state: the item in its owner's bag. The bag implements
// this, so that the creature can find its item by its own identity and write its health and level into it.
#pragma once

#include <cstdint>

namespace qinglan {

class SummonedItemStore {
public:
    // The first slot holding one or more items whose summoned creature is `netId`; -1 when none.
    virtual int FindSummonedItem(uint32_t netId) const = 0;
    // Writes the creature's health and level into that slot's item; a creature that died may cost the item itself.
    virtual void SyncStateToItemSlot(int slot, int32_t health, int32_t level) = 0;

protected:
    ~SummonedItemStore() = default;
};

}  // namespace qinglan
