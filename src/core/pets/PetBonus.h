// What a pet's level and random growths give to its health and fighting values. The growths rise at each level-up
// and are kept, with the level, in the owner's pet keeper.
#pragma once

#include "core/vitals/Bonuses.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class Level;
class Pet;

class PetBonus : public Replicated, public IHealthBonus, public IManaBonus, public ICombatBonus {
public:
    Ref<Pet> pet;
    Ref<Level> level;
    Synced<float> healthGrowth{this, 0.2f};
    Synced<float> atkGrowth{this, 0.2f};
    Synced<float> defenceGrowth{this, 0.2f};

    void Describe(Fields& f) override;

    // Bound to the pet's level-up. A pet never stays above its owner's level.
    void AddGrowth();

    int32_t GetHealthBonus() const override;
    int32_t GetHealthRecoveryBonus() const override;
    float GetHealthBonusPercent() const override;
    void TellOnChange(Energy& pool) override;

    int32_t GetATKBonus() const override;
    int32_t GetDefenseBonus() const override;
    int32_t GetPATKBonus() const override { return GetATKBonus(); }
    int32_t GetMATKBonus() const override { return GetATKBonus(); }
    float GetCriticalChanceBonus() const override { return SquareShare(); }
    float GetBlockChanceBonus() const override { return SquareShare(); }
    float GetAntiBlockPercentBonus() const override { return SquareShare(); }
    float GetAntiCritPercentBonus() const override { return SquareShare(); }
    int32_t GetAccuracyBonus() const override { return L(); }
    int32_t GetDodgeBonus() const override { return L(); }
    float GetATKBonusPercent() const override { return LevelPercent(); }
    float GetPATKBonusPercent() const override { return LevelPercent(); }
    float GetMATKBonusPercent() const override { return LevelPercent(); }
    float GetDefenseBonusPercent() const override { return LevelPercent(); }

private:
    int32_t L() const;
    float LevelPercent() const;
    float SquareShare() const;
};

}  // namespace qinglan
