// The player's two rings and the skin: rings add their scaled stats, and a worn skin replaces the player's look.
#pragma once

#include "items/ItemSlot.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class Player;

class PlayerJewelry : public Replicated {
public:
    Ref<Player> player;
    Synced<ItemSlot> Ring1{this};
    Synced<ItemSlot> Ring2{this};
    Synced<ItemSlot> skin{this};

    void Describe(Fields& f) override;

    // Server: a ring from the bag goes into the first ring slot while it is empty, else into the second, and the ring
    // it replaces comes back into the bag slot.
    void SwapInventoryEquip(int inventoryIndex);
    // Server: the bag slot and the skin slot change places.
    void SwapInventorySkin(int inventoryIndex);
};

}  // namespace qinglan
