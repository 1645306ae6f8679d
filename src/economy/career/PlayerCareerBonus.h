// What a character's career gives in combat. Every side works it out from the synchronised career and level, so the
// component itself sends nothing; the same table gives each career the name that panels and the rank list show.
#pragma once

#include <string>
#include <vector>

#include "core/vitals/Bonuses.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Component.h"

namespace qinglan {

class Level;
class Player;

// One career: chances, critical damage, block strength and the anti-chances grow with the character level; the four
// percents do not.
class ScriptableCareer : public Asset {
public:
    std::string career;  // the display name
    float criticalChance = 0;
    float blockChance = 0;
    float critDamage = 0;
    float blockStrength = 0;
    float ATKBonusPercent = 0;
    float PATKBonusPercent = 0;
    float MATKBonusPercent = 0;
    float DefenseBonusPercent = 0;
    float anticritical = 0;
    float antiblock = 0;

    void Describe(Fields& f) override;
};

class PlayerCareerBonus : public Component, public ICombatBonus {
public:
    Ref<Player> player;
    Ref<Level> level;
    std::vector<const ScriptableCareer*> careers;  // entry i belongs to career i

    void Describe(Fields& f) override;

    // The player's career, or none when the index lies outside the table: such a career gives nothing.
    const ScriptableCareer* Current() const;
    // The career's display name, or empty without one.
    std::string CareerName() const;

    float GetCriticalChanceBonus() const override { return PerLevel(&ScriptableCareer::criticalChance); }
    float GetBlockChanceBonus() const override { return PerLevel(&ScriptableCareer::blockChance); }
    float GetAntiBlockPercentBonus() const override { return PerLevel(&ScriptableCareer::antiblock); }
    float GetAntiCritPercentBonus() const override { return PerLevel(&ScriptableCareer::anticritical); }
    int32_t GetCritDamageBonus() const override;
    int32_t GetBlockStrengthBonus() const override;
    float GetATKBonusPercent() const override { return Fixed(&ScriptableCareer::ATKBonusPercent); }
    float GetPATKBonusPercent() const override { return Fixed(&ScriptableCareer::PATKBonusPercent); }
    float GetMATKBonusPercent() const override { return Fixed(&ScriptableCareer::MATKBonusPercent); }
    float GetDefenseBonusPercent() const override { return Fixed(&ScriptableCareer::DefenseBonusPercent); }

private:
    float PerLevel(float ScriptableCareer::*rate) const;
    float Fixed(float ScriptableCareer::*value) const;
};

}  // namespace qinglan
