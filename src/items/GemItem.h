// A gem: set into a socket, it gives its per-level stats scaled by its level (the copy's level + 1).
#pragma once

#include <vector>

#include "items/UsableItem.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class GemItem : public UsableItem {
public:
    int32_t healthBonus = 0;
    float healthRecoveryBonus = 0;
    int32_t manaBonus = 0;
    float manaRecoveryBonus = 0;
    float ATK = 0;
    float PATK = 0;
    float MATK = 0;
    float defenseBonus = 0;
    float blockChanceBonus = 0;
    float criticalChanceBonus = 0;
    float stunChanceBonus = 0;
    float loweringBlockChance = 0;
    float loweringCriticalChance = 0;
    float loweringStunChance = 0;
    float accuracyBonus = 0;
    float dodgeBonus = 0;
    int32_t critDamage = 0;
    int32_t blockStrength = 0;
    std::vector<Sprite> sprites;

    void Describe(Fields& f) override;

    // The player's level must be well above sixty for a gem of a high level; the socket must be empty.
    bool CanEquip(Player& player, int inventoryIndex, int gemIndex) const;
    // The first socket that takes the gem, or -1.
    int FindEquipableSlotFor(Player& player, int inventoryIndex) const;
    // Into the first socket that takes it. The move comes before the cooldown, which would make every socket refuse.
    void Use(Player& player, int inventoryIndex) const override;
};

}  // namespace qinglan
