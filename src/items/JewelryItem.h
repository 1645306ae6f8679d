// A ring, and the skin that shares its slots' component. A ring: its six property levels are the decimal digits of the
// copy's level, each scaled by the ring's rate, its rarity and its wear.
#pragma once

#include <vector>

#include "items/UsableItem.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class AnimatorController;

class JewelryItem : public UsableItem {
public:
    float rate = 0;
    float blockChanceBonus = 0;
    float criticalChanceBonus = 0;
    float healthPercent = 0;
    float manaPercent = 0;
    float ATKPercent = 0;
    float PATKPercent = 0;
    float MATKPercent = 0;
    float defensePercent = 0;
    float accuracyBonus = 0;
    float dodgeBonus = 0;
    int32_t critDamage = 0;
    int32_t blockStrength = 0;
    float stunChanceBonus = 0;
    float loweringBlockChance = 0;
    float loweringCriticalChance = 0;
    float loweringStunChance = 0;
    std::vector<Sprite> sprites;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    std::string ToolTip(const UIItemRarity* rarities) const override;
    // Onto a finger: into the first free ring slot, else in place of the second ring.
    void Use(Player& player, int inventoryIndex) const override;
};

// A worn look: while in the skin slot, its animation set replaces the player's, and it adds to the attributes.
class SkinItem : public UsableItem {
public:
    const AnimatorController* animatorController = nullptr;
    float attributesBonus = 0;

    void Describe(Fields& f) override;
    void Use(Player& player, int inventoryIndex) const override;
};

}  // namespace qinglan
