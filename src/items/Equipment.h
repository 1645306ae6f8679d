// A creature's worn items: a container whose slot 0 is the weapon, and a source of health, mana and combat bonuses.
// Each sum walks the filled slots and combines the template's stats with the copy's enhancement, rarity,
// identification and wear.
#pragma once

#include <string>

#include "core/vitals/Bonuses.h"
#include "items/ItemContainer.h"

namespace qinglan {

class EquipmentItem;

class Equipment : public ItemContainer, public IHealthBonus, public IManaBonus, public ICombatBonus {
public:
    int32_t GetHealthBonus() const override;
    int32_t GetHealthRecoveryBonus() const override;
    float GetHealthBonusPercent() const override;
    int32_t GetManaBonus() const override;
    int32_t GetManaRecoveryBonus() const override;
    float GetManaBonusPercent() const override;
    int32_t GetATKBonus() const override;
    int32_t GetDefenseBonus() const override;
    int32_t GetPATKBonus() const override;
    int32_t GetMATKBonus() const override;
    float GetCriticalChanceBonus() const override;
    float GetBlockChanceBonus() const override;
    float GetStunChanceBonus() const override;
    float GetAntiBlockPercentBonus() const override;
    float GetAntiCritPercentBonus() const override;
    float GetAntiStunPercentBonus() const override;
    int32_t GetCritDamageBonus() const override;
    int32_t GetBlockStrengthBonus() const override;
    int32_t GetAccuracyBonus() const override;
    int32_t GetDodgeBonus() const override;
    float GetATKBonusPercent() const override;
    float GetPATKBonusPercent() const override;
    float GetMATKBonusPercent() const override;
    float GetDefenseBonusPercent() const override;
    int32_t GetWeaponProficiency() const override { return 0; }

    // 0 while a weapon is worn, else -1.
    int GetEquippedWeaponIndex() const;
    // The empty text without a weapon.
    virtual std::string GetEquippedWeaponCategory() const;

private:
    // The filled slots in index order, each with its template.
    template <class Visit>
    void ForEachEquipped(Visit visit) const;
    // A single-precision running sum over them.
    template <class PerSlot>
    float Sum(PerSlot perSlot) const;
    // Each slot truncated before it is added.
    template <class PerSlot>
    int32_t TruncatedSum(PerSlot perSlot) const;
};

}  // namespace qinglan
