// Equipment as authored: the stat values that the worn item gives (enhanced, rarity-scaled and worn down by the
// copy's own values), the frames it shows on the character, which slot it goes into, and its tooltip. Weapons,
// ammunition and awakenable pieces are its kinds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/shared/AddonHooks.h"
#include "items/UsableItem.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class EquipmentItem : public UsableItem {
public:
    float stunChanceBonus = 0;
    float loweringBlockChance = 0;
    float loweringCriticalChance = 0;
    float loweringStunChance = 0;
    int32_t critDamage = 0;
    int32_t blockStrength = 0;
    float accuracyBonus = 0;
    float dodgeBonus = 0;
    float loweringGatheringTime = 0;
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
    float healthPercent = 0;
    float manaPercent = 0;
    float ATKPercent = 0;
    float PATKPercent = 0;
    float MATKPercent = 0;
    float defensePercent = 0;
    std::vector<Sprite> sprites;

    void Describe(Fields& f) override;

    std::string ToolTip(const UIItemRarity* rarities) const override;
    bool CanUse(Player& player, int inventoryIndex) const override;
    // Equips from the bag, and puts what the slot held where the item was. Nothing is consumed.
    void Use(Player& player, int inventoryIndex) const override;

    bool CanEquip(Player& player, int inventoryIndex, int equipmentIndex) const;
    int FindEquipableSlotFor(Player& player, int inventoryIndex) const;
    static bool CanEquipGatheringTool(Player& player, int inventoryIndex);

    // The slot rule alone: a slot takes what its category begins with, and nothing when it names no category; a
    // gathering tool goes into the weapon slot whatever its category says.
    bool FitsSlot(std::string_view requiredCategory, int equipmentIndex, bool isGatheringTool) const;
};

class WeaponItem : public EquipmentItem {};

// The drag-and-drop workshop refuses ammunition, and its tooltip has no identification or wear.
class AmmoItem : public EquipmentItem {};

// Equipment whose rarity rises by awakening; each list is indexed by the copy's rarity.
class RarityEquipmentItem : public EquipmentItem {
public:
    std::vector<ScriptableItemAndAmountArray> upgradeItem;
    std::vector<int32_t> upgradeGold;
    std::vector<std::string> upgradeName;

    void Describe(Fields& f) override;
};

}  // namespace qinglan
