// What a component gives to its creature's health, mana and combat values. Every component of a creature that
// implements one of these contributes; the pools and the combat component gather them once, on first use. Percent
// values are in percent (10 means 10 %); chances and anti-chances are fractions (0.1 means 10 %).
#pragma once

#include <cstdint>

namespace qinglan {

class Energy;

class IHealthBonus {
public:
    virtual int32_t GetHealthBonus() const { return 0; }
    virtual int32_t GetHealthRecoveryBonus() const { return 0; }
    virtual float GetHealthBonusPercent() const { return 0; }
    // Has the pool told (Energy::Watch, Energy::SourceChanged) whenever a getter above may answer otherwise: the pool
    // keeps its maximum until then. Called once, as the pool gathers its sources.
    virtual void TellOnChange(Energy& pool) = 0;

protected:
    ~IHealthBonus() = default;
};

class IManaBonus {
public:
    virtual int32_t GetManaBonus() const { return 0; }
    virtual int32_t GetManaRecoveryBonus() const { return 0; }
    virtual float GetManaBonusPercent() const { return 0; }
    // Has the pool told (Energy::Watch, Energy::SourceChanged) whenever a getter above may answer otherwise: the pool
    // keeps its maximum until then. Called once, as the pool gathers its sources.
    virtual void TellOnChange(Energy& pool) = 0;

protected:
    ~IManaBonus() = default;
};

// A source overrides only the getters that it has.
class ICombatBonus {
public:
    virtual int32_t GetATKBonus() const { return 0; }
    virtual int32_t GetDefenseBonus() const { return 0; }
    virtual int32_t GetPATKBonus() const { return 0; }
    virtual int32_t GetMATKBonus() const { return 0; }
    virtual float GetCriticalChanceBonus() const { return 0; }
    virtual float GetBlockChanceBonus() const { return 0; }
    virtual float GetStunChanceBonus() const { return 0; }
    virtual float GetAntiBlockPercentBonus() const { return 0; }
    virtual float GetAntiCritPercentBonus() const { return 0; }
    virtual float GetAntiStunPercentBonus() const { return 0; }
    virtual int32_t GetCritDamageBonus() const { return 0; }
    virtual int32_t GetBlockStrengthBonus() const { return 0; }
    virtual int32_t GetAccuracyBonus() const { return 0; }
    virtual int32_t GetDodgeBonus() const { return 0; }
    virtual float GetATKBonusPercent() const { return 0; }
    virtual float GetPATKBonusPercent() const { return 0; }
    virtual float GetMATKBonusPercent() const { return 0; }
    virtual float GetDefenseBonusPercent() const { return 0; }
    virtual int32_t GetWeaponProficiency() const { return 0; }

protected:
    ~ICombatBonus() = default;
};

}  // namespace qinglan
