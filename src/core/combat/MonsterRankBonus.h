// The strength of a monster's rank. A boss, an elite, a small boss or a world boss carries one of these beside its
// usual parts; it acts only through the bonus sums of the monster's health, mana and combat, and every bonus grows
// with the monster's live level. The three rates are worked out from one level when the monster is authored.
#pragma once

#include <cstdint>

#include "core/vitals/Bonuses.h"
#include "platform/scene/Component.h"

namespace qinglan {

class Level;
class Monster;

// What sets the ranks apart: each getter scales the same rates by its rank's factors.
struct RankFactors {
    float chance;  // of the block and critical chances
    int32_t accuracyShare;  // the level is raised by level / share; 0 for none
    int32_t percent;  // added to the attack, defence and weapon percents
    int32_t proficiency;
    int32_t recovery;  // times the level rate
    int32_t poolPercent;  // added to the health and mana percents, beside recovery × rate
};

class MonsterRankBonus : public Component, public IHealthBonus, public IManaBonus, public ICombatBonus {
public:
    Ref<Level> level;
    int32_t levelRate = 0;
    float AntiRate = 0;
    int32_t intAntiRate = 0;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;

    // The authored rates that follow from a level.
    void ComputeRates(int32_t rateLevel);

    int32_t GetHealthBonus() const override;
    int32_t GetHealthRecoveryBonus() const override;
    float GetHealthBonusPercent() const override;
    int32_t GetManaBonus() const override { return GetHealthBonus(); }
    int32_t GetManaRecoveryBonus() const override { return GetHealthRecoveryBonus(); }
    float GetManaBonusPercent() const override { return GetHealthBonusPercent(); }
    void TellOnChange(Energy& pool) override;

    int32_t GetATKBonus() const override { return FlatBonus(); }
    int32_t GetDefenseBonus() const override { return FlatBonus(); }
    int32_t GetPATKBonus() const override { return FlatBonus(); }
    int32_t GetMATKBonus() const override { return FlatBonus(); }
    float GetCriticalChanceBonus() const override;
    float GetBlockChanceBonus() const override { return GetCriticalChanceBonus(); }
    float GetAntiBlockPercentBonus() const override { return AntiRate; }
    float GetAntiCritPercentBonus() const override { return AntiRate; }
    int32_t GetCritDamageBonus() const override { return intAntiRate; }
    int32_t GetBlockStrengthBonus() const override { return intAntiRate; }
    int32_t GetAccuracyBonus() const override;
    int32_t GetDodgeBonus() const override { return GetAccuracyBonus(); }
    float GetATKBonusPercent() const override { return PercentBonus(); }
    float GetPATKBonusPercent() const override { return PercentBonus(); }
    float GetMATKBonusPercent() const override { return PercentBonus(); }
    float GetDefenseBonusPercent() const override { return PercentBonus(); }
    int32_t GetWeaponProficiency() const override { return factors().proficiency; }

protected:
    virtual RankFactors factors() const = 0;
    // The level that the rates are worked out from.
    virtual int32_t RateLevel() const = 0;

private:
    int32_t currentLevel() const;
    int32_t FlatBonus() const;
    float PercentBonus() const;
};

class BossBonus : public MonsterRankBonus {
protected:
    RankFactors factors() const override { return {1.3f, 5, 25, 40, 7, 500}; }
    int32_t RateLevel() const override;
};

// Only a monster that rolled the elite rank is stronger than its plain kin.
class EliteMonsterBonus : public MonsterRankBonus {
public:
    Ref<Monster> monster;

    void Describe(Fields& f) override;
    void TellOnChange(Energy& pool) override;

protected:
    RankFactors factors() const override;
    int32_t RateLevel() const override;
};

class SmallBossBonus : public MonsterRankBonus {
protected:
    RankFactors factors() const override { return {1.2f, 10, 15, 35, 4, 300}; }
    int32_t RateLevel() const override;
};

class WorldBossBonus : public MonsterRankBonus {
protected:
    RankFactors factors() const override { return {1.5f, 5, 35, 50, 25, 2400}; }
    int32_t RateLevel() const override;
};

}  // namespace qinglan
