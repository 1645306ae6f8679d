// Skills whose worth is a set of bonuses that grow with the level: buffs, which hold for a time once cast, and
// passives, which hold for as long as the skill is learned. The creature's Skills component sums their fields; the
// two lists are how the bonuses are authored, and loading copies them into the fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/shared/AddonHooks.h"
#include "core/shared/PerLevel.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/effects/BuffSkillEffect.h"
#include "platform/base/Names.h"
#include "platform/scene/Fields.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

// The whole-number bonuses an author can pick from; the value is what content files and saved data keep.
enum class IntBonusType : int32_t {
    生命 = 0,
    魔法 = 1,
    伤害 = 2,
    防御 = 3,
    生命回复 = 4,
    魔法回复 = 5,
    武器熟练度 = 6,
    命中 = 7,
    闪避 = 8,
    百分比生命 = 9,
    百分比魔法 = 10,
    百分比攻击 = 11,
    百分比物攻 = 12,
    百分比魔攻 = 13,
    百分比防御 = 14,
    暴击伤害 = 15,
    格挡强度 = 16,
    经验百分比 = 17,
};

constexpr auto NamesOf(IntBonusType) {
    using enum IntBonusType;
    return std::array{Named{生命, "生命"},
                      Named{魔法, "魔法"},
                      Named{伤害, "伤害"},
                      Named{防御, "防御"},
                      Named{生命回复, "生命回复"},
                      Named{魔法回复, "魔法回复"},
                      Named{武器熟练度, "武器熟练度"},
                      Named{命中, "命中"},
                      Named{闪避, "闪避"},
                      Named{百分比生命, "百分比生命"},
                      Named{百分比魔法, "百分比魔法"},
                      Named{百分比攻击, "百分比攻击"},
                      Named{百分比物攻, "百分比物攻"},
                      Named{百分比魔攻, "百分比魔攻"},
                      Named{百分比防御, "百分比防御"},
                      Named{暴击伤害, "暴击伤害"},
                      Named{格挡强度, "格挡强度"},
                      Named{经验百分比, "经验百分比"}};
}

// The fractional bonuses: chances, per-second fractions of a maximum, speed and the potion percent.
enum class FloatBonusType : int32_t {
    格挡 = 0,
    暴击 = 1,
    百分比生命回复 = 2,
    百分比魔法回复 = 3,
    速度 = 4,
    击晕 = 5,
    躲避暴击 = 6,
    突破格挡 = 7,
    抵抗击晕 = 8,
    药水回复 = 9,
};

constexpr auto NamesOf(FloatBonusType) {
    using enum FloatBonusType;
    return std::array{Named{格挡, "格挡"},
                      Named{暴击, "暴击"},
                      Named{百分比生命回复, "百分比生命回复"},
                      Named{百分比魔法回复, "百分比魔法回复"},
                      Named{速度, "速度"},
                      Named{击晕, "击晕"},
                      Named{躲避暴击, "躲避暴击"},
                      Named{突破格挡, "突破格挡"},
                      Named{抵抗击晕, "抵抗击晕"},
                      Named{药水回复, "药水回复"}};
}

struct IntSkillBonus {
    IntBonusType bonusType = IntBonusType::生命;
    LinearInt intBonus;

    void Describe(Fields& f) {
        f.value("bonusType", bonusType);
        f.value("intBonus", intBonus);
    }
};

struct FloatSkillBonus {
    FloatBonusType bonusType = FloatBonusType::格挡;
    LinearFloat floatBonus;

    void Describe(Fields& f) {
        f.value("bonusType", bonusType);
        f.value("floatBonus", floatBonus);
    }
};

// Percents are whole numbers (10 = 10 %); chances and per-second fractions are fractions (0.05 = 5 %).
class BonusSkill : public ScriptableSkill {
public:
    LinearFloat stunChanceBonus;
    LinearFloat loweringBlockChanceBonus;
    LinearFloat loweringCriticalChanceBonus;
    LinearFloat loweringStunChanceBonus;
    LinearInt healthBonusPercent;
    LinearInt manaBonusPercent;
    LinearInt staminaBonusPercent;  // no bonus type fills it, so it stays 0
    LinearInt ATKBonusPercent;
    LinearInt PATKBonusPercent;
    LinearInt MATKBonusPercent;
    LinearInt defenseBonusPercent;
    LinearFloat potionBonusPercent;
    LinearInt expBonusPercent;
    LinearInt critDamage;
    LinearInt blockStrength;
    LinearInt accuracyBonus;
    LinearInt dodgeBonus;
    LinearFloat GatheringSpeedBonus;  // authored directly, never through the lists
    LinearInt healthMaxBonus;
    LinearInt manaMaxBonus;
    LinearInt damageBonus;
    LinearInt defenseBonus;
    LinearFloat blockChanceBonus;
    LinearFloat criticalChanceBonus;
    LinearInt healthPerSecondBonus;
    LinearInt manaPerSecondBonus;
    LinearFloat healthPercentPerSecondBonus;
    LinearFloat manaPercentPerSecondBonus;
    LinearFloat speedBonus;
    LinearInt weaponProficiency;
    std::vector<IntSkillBonus> intSkillBonus;
    std::vector<FloatSkillBonus> floatSkillBonus;

    void Describe(Fields& f) override {
        ScriptableSkill::Describe(f);
        f.value("stunChanceBonus", stunChanceBonus);
        f.value("loweringBlockChanceBonus", loweringBlockChanceBonus);
        f.value("loweringCriticalChanceBonus", loweringCriticalChanceBonus);
        f.value("loweringStunChanceBonus", loweringStunChanceBonus);
        f.value("healthBonusPercent", healthBonusPercent);
        f.value("manaBonusPercent", manaBonusPercent);
        f.value("staminaBonusPercent", staminaBonusPercent);
        f.value("ATKBonusPercent", ATKBonusPercent);
        f.value("PATKBonusPercent", PATKBonusPercent);
        f.value("MATKBonusPercent", MATKBonusPercent);
        f.value("defenseBonusPercent", defenseBonusPercent);
        f.value("potionBonusPercent", potionBonusPercent);
        f.value("expBonusPercent", expBonusPercent);
        f.value("critDamage", critDamage);
        f.value("blockStrength", blockStrength);
        f.value("accuracyBonus", accuracyBonus);
        f.value("dodgeBonus", dodgeBonus);
        f.value("GatheringSpeedBonus", GatheringSpeedBonus);
        f.value("healthMaxBonus", healthMaxBonus);
        f.value("manaMaxBonus", manaMaxBonus);
        f.value("damageBonus", damageBonus);
        f.value("defenseBonus", defenseBonus);
        f.value("blockChanceBonus", blockChanceBonus);
        f.value("criticalChanceBonus", criticalChanceBonus);
        f.value("healthPerSecondBonus", healthPerSecondBonus);
        f.value("manaPerSecondBonus", manaPerSecondBonus);
        f.value("healthPercentPerSecondBonus", healthPercentPerSecondBonus);
        f.value("manaPercentPerSecondBonus", manaPercentPerSecondBonus);
        f.value("speedBonus", speedBonus);
        f.value("weaponProficiency", weaponProficiency);
        f.value("intSkillBonus", intSkillBonus);
        f.value("floatSkillBonus", floatSkillBonus);
    }

    // Clears the bonuses that the lists fill, then copies the lists in: a later entry of a type wins.
    void OnValidate(Validation& check) override;

    std::string ToolTip(int skillLevel, bool showRequirements = false) const override;

    void ToolTip_anti(std::string& tip, int skillLevel) const;
    void ToolTip_Bonuses(std::string& tip, int skillLevel) const;
    void ToolTip_CritDamageBlockStrength(std::string& tip, int skillLevel) const;
    void ToolTip_AccuracyDodge(std::string& tip, int skillLevel) const;
    void ToolTip_Gathering(std::string& tip, int skillLevel) const;

    static constexpr auto addonHooks =
        std::tuple{AddonHook{"ToolTip_anti", &BonusSkill::ToolTip_anti},
                   AddonHook{"ToolTip_Bonuses", &BonusSkill::ToolTip_Bonuses},
                   AddonHook{"ToolTip_CritDamageBlockStrength", &BonusSkill::ToolTip_CritDamageBlockStrength},
                   AddonHook{"ToolTip_AccuracyDodge", &BonusSkill::ToolTip_AccuracyDodge},
                   AddonHook{"ToolTip_Gathering", &BonusSkill::ToolTip_Gathering}};
};

// Cast on someone, it gives them a Buff: the bonuses for buffTime seconds. The effect object is the glow that shows
// it, an object carrying a BuffSkillEffect.
class BuffSkill : public BonusSkill {
public:
    LinearFloat buffTime{60, 0};
    bool remainAfterDeath = false;
    Prefab<BuffSkillEffect> effect;

    void Describe(Fields& f) override {
        BonusSkill::Describe(f);
        f.value("buffTime", buffTime);
        f.value("remainAfterDeath", remainAfterDeath);
        f.value("effect", effect);
    }

    void SpawnEffect(Entity& caster) const override;
    std::string ToolTip(int skillLevel, bool showRequirements = false) const override;
};

// Never cast: its bonuses hold while it is learned.
class PassiveSkill : public BonusSkill {
public:
    bool CheckTarget(Entity& caster) const override;
    bool CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const override;
    void Apply(Entity& caster, int skillLevel, Vec2 direction) const override;
    void SpawnEffect(Entity& caster) const override;
    const PassiveSkill* AsPassive() const override { return this; }
};

}  // namespace qinglan
