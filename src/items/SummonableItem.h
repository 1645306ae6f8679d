// The items that keep a creature: the creature comes out of the item and writes its health, level and experience back
// into it. A mount is summoned and dismissed by using its item; a pet comes out through the pet control.
#pragma once

#include <cstdint>

#include "items/UsableItem.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class Summonable;

class SummonableItem : public UsableItem {
public:
    Prefab<Summonable> summonPrefab;
    int64_t revivePrice = 10;
    bool removeItemIfDied = false;

    void Describe(Fields& f) override;

    // Alive, not above the player's level, and not right after another risky action.
    bool CanUse(Player& player, int inventoryIndex) const override;
    void Use(Player& player, int inventoryIndex) const override;
    bool RemovesItemIfDied() const override { return removeItemIfDied; }
};

class MountItem : public SummonableItem {
public:
    // Also: no mount out, or the one out is this item's own, which the use then dismisses.
    bool CanUse(Player& player, int inventoryIndex) const override;
    void Use(Player& player, int inventoryIndex) const override;
};

class PetItem : public SummonableItem {
public:
    bool CanUse(Player& player, int inventoryIndex) const override;
};

}  // namespace qinglan
