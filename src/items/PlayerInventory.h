// The player's bag: 36 slots with the stacking rules of Inventory, used, sorted and rearranged by the owner's
// commands. This part holds what the item templates and the equipment ask of it.
#pragma once

#include <vector>

#include "items/ItemContainer.h"
#include "items/ScriptableItem.h"

namespace qinglan {

class Player;

class PlayerInventory : public Inventory {
public:
    Ref<Player> player;
    int32_t size = 36;
    std::vector<ScriptableItemAndAmount> defaultItems;  // a new character's first items, slot by slot

    void Describe(Fields& f) override;

    // Items move only while the player stands, walks or casts.
    bool InventoryOperationsAllowed() const;
};

}  // namespace qinglan
