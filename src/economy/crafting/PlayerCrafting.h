// A player's crafting of a recipe. The craft command leaves a request and an end time; the player's state machine
// takes the request up, and crafts once the time has passed.
#pragma once

#include "platform/replication/Synced.h"

namespace qinglan {

class PlayerCrafting : public Replicated {
public:
    bool requestPending = false;
    Synced<double> endTime{this};
    Synced<int32_t> craftingEquipmentLevel{this, 1};
    Synced<int32_t> craftingEquipmentExp{this};

    // Runs when a crafting completes with no enhancement pending.
    Event<> onCraft;

    void Describe(Fields& f) override;
    void Craft();

    // Server: crafting experience; reaching L × (L + 1) / 2 raises the level by one at most, less that requirement.
    void IncreaseCraftingLevel(int32_t point);
};

}  // namespace qinglan
