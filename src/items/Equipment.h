// A creature's worn items: a container whose slot 0 is the weapon, and a source of health, mana and combat bonuses.
// Each sum walks the filled slots when they have changed and combines the template's stats with the copy's enhancement,
// rarity, identification and wear.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/vitals/Bonuses.h"
#include "items/ItemContainer.h"

namespace qinglan {

class EquipmentItem;

class Equipment : public ItemContainer, public IHealthBonus, public IManaBonus, public ICombatBonus {
public:
    int32_t GetHealthBonus() const override { return totals().healthBonus; }
    int32_t GetHealthRecoveryBonus() const override { return totals().healthRecoveryBonus; }
    float GetHealthBonusPercent() const override { return totals().healthBonusPercent; }
    int32_t GetManaBonus() const override { return totals().manaBonus; }
    int32_t GetManaRecoveryBonus() const override { return totals().manaRecoveryBonus; }
    float GetManaBonusPercent() const override { return totals().manaBonusPercent; }
    void TellOnChange(Energy& pool) override;
    int32_t GetATKBonus() const override { return totals().atkBonus; }
    int32_t GetDefenseBonus() const override { return totals().defenseBonus; }
    int32_t GetPATKBonus() const override { return totals().patkBonus; }
    int32_t GetMATKBonus() const override { return totals().matkBonus; }
    float GetCriticalChanceBonus() const override { return totals().criticalChanceBonus; }
    float GetBlockChanceBonus() const override { return totals().blockChanceBonus; }
    float GetStunChanceBonus() const override { return totals().stunChanceBonus; }
    float GetAntiBlockPercentBonus() const override { return totals().antiBlockPercentBonus; }
    float GetAntiCritPercentBonus() const override { return totals().antiCritPercentBonus; }
    float GetAntiStunPercentBonus() const override { return totals().antiStunPercentBonus; }
    int32_t GetCritDamageBonus() const override { return totals().critDamageBonus; }
    int32_t GetBlockStrengthBonus() const override { return totals().blockStrengthBonus; }
    int32_t GetAccuracyBonus() const override { return totals().accuracyBonus; }
    int32_t GetDodgeBonus() const override { return totals().dodgeBonus; }
    float GetATKBonusPercent() const override { return totals().atkBonusPercent; }
    float GetPATKBonusPercent() const override { return totals().patkBonusPercent; }
    float GetMATKBonusPercent() const override { return totals().matkBonusPercent; }
    float GetDefenseBonusPercent() const override { return totals().defenseBonusPercent; }
    int32_t GetWeaponProficiency() const override { return 0; }

    // 0 while a weapon is worn, else -1.
    int GetEquippedWeaponIndex() const;
    // The empty text without a weapon.
    virtual std::string GetEquippedWeaponCategory() const;

private:
    // Every bonus of the worn items, summed anew only once the slots have changed: health and the combat values are
    // read many times a frame, and the worn items change seldom.
    struct Totals {
        int32_t healthBonus = 0;
        int32_t healthRecoveryBonus = 0;
        float healthBonusPercent = 0;
        int32_t manaBonus = 0;
        int32_t manaRecoveryBonus = 0;
        float manaBonusPercent = 0;
        int32_t atkBonus = 0;
        int32_t defenseBonus = 0;
        int32_t patkBonus = 0;
        int32_t matkBonus = 0;
        float criticalChanceBonus = 0;
        float blockChanceBonus = 0;
        float stunChanceBonus = 0;
        float antiBlockPercentBonus = 0;
        float antiCritPercentBonus = 0;
        float antiStunPercentBonus = 0;
        int32_t critDamageBonus = 0;
        int32_t blockStrengthBonus = 0;
        int32_t accuracyBonus = 0;
        int32_t dodgeBonus = 0;
        float atkBonusPercent = 0;
        float patkBonusPercent = 0;
        float matkBonusPercent = 0;
        float defenseBonusPercent = 0;
    };

    const Totals& totals() const;
    Totals Summed() const;

    // The filled slots in index order, each with its template.
    template <class Visit>
    void ForEachEquipped(Visit visit) const;
    // A single-precision running sum over them.
    template <class PerSlot>
    float Sum(PerSlot perSlot) const;
    // Each slot truncated before it is added.
    template <class PerSlot>
    int32_t TruncatedSum(PerSlot perSlot) const;

    mutable std::optional<Totals> _totals;
    mutable uint64_t _totalsRevision = 0;
};

}  // namespace qinglan
