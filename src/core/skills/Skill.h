// What a creature holds of a skill or a buff: which template, at which level, and the network times at which its
// cast, effect, cooldown or buff ends. Everything else is read from the template at that level, so a record is small
// enough to copy on every read and to send whole. Remaining times compare the end times with the network time, so a
// client reads the same remaining time as the server without any timer of its own.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "core/shared/AddonHooks.h"
#include "core/skills/ScriptableSkill.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Asset.h"

namespace qinglan {

class BuffSkill;
class Entity;
class ScriptableSkill;
class Sprite;

// "There is no ScriptableSkill with hash=…": a record whose template the content lacks fails when it is used.
[[noreturn]] void ThrowMissingSkill(int32_t hash);

struct Skill {
    AssetKey<ScriptableSkill> hash;
    int32_t level = 0;  // 0: known to the class, not learned
    double castTimeEnd = 0;
    double effectTimeEnd = 0;
    double cooldownEnd = 0;

    static constexpr auto wire =
        std::tuple{&Skill::hash, &Skill::level, &Skill::castTimeEnd, &Skill::effectTimeEnd, &Skill::cooldownEnd};

    Skill() = default;
    // Ready at once; learned when the template says so.
    Skill(const ScriptableSkill& data, double now);

    bool operator==(const Skill&) const = default;

    // Throws std::out_of_range when the hash names no template.
    const ScriptableSkill& data() const;

    const std::string& name() const;
    float castTime() const;
    float effectTime() const;
    float cooldown() const;
    float castRange() const;
    int32_t manaCosts() const;
    bool followupDefaultAttack() const;
    bool learnDefault() const;
    bool showCastBar() const;
    bool cancelCastIfTargetDied() const;
    bool allowMovement() const;
    const Sprite* image() const;
    int32_t maxLevel() const;
    int32_t predecessorLevel() const;
    const ScriptableSkill* predecessor() const;
    const std::string& requiredWeaponCategory() const;
    // What the next level asks. The formulas have no upper bound, so callers test maxLevel first.
    int32_t upgradeRequiredLevel() const;
    int64_t upgradeRequiredSkillExperience() const;

    bool CheckSelf(Entity& caster, bool checkSkillReady = true) const;
    bool CheckTarget(Entity& caster) const;
    bool CheckDistance(Entity& caster, Vec2& destination) const;
    void Apply(Entity& caster, Vec2 direction) const;
    void SpawnEffect(Entity& caster) const;

    float CastTimeRemaining(double now) const;
    float EffectTimeRemaining(double now) const;
    float CooldownRemaining(double now) const;
    bool IsCasting(double now) const { return CastTimeRemaining(now) > 0; }
    bool IsOnCooldown(double now) const { return CooldownRemaining(now) > 0; }
    bool IsReady(double now) const { return !IsCasting(now) && !IsOnCooldown(now); }

    // An unlearned skill shows what its first level would do.
    std::string ToolTip(bool showRequirements = false) const;
    // The name and level, and while it can still grow, what the next level asks.
    std::string ShowDescription() const;

    // The shape of a tooltip add-on: it may append to the text being built.
    void ToolTip_Example(std::string&) const {}
    static constexpr auto addonHooks =
        std::tuple{AddonHook<void (Skill::*)(std::string&) const>{"ToolTip_Example", &Skill::ToolTip_Example}};
};

// A timed set of bonuses from a buff skill, a buff item or a mark; the level is that of what gave it.
struct Buff {
    AssetKey<ScriptableSkill> hash;
    int32_t level = 0;
    double buffTimeEnd = 0;

    static constexpr auto wire = std::tuple{&Buff::hash, &Buff::level, &Buff::buffTimeEnd};

    Buff() = default;
    Buff(const BuffSkill& data, int32_t level, double now);

    bool operator==(const Buff&) const = default;

    // Throws std::out_of_range when the hash names no template, std::invalid_argument when it names no buff skill.
    const BuffSkill& data() const;

    const std::string& name() const;
    const Sprite* image() const;
    float buffTime() const;
    bool remainAfterDeath() const;
    int32_t maxLevel() const;

    float BuffTimeRemaining(double now) const;
    std::string ToolTip() const;

    float bonusStunChance() const;
    float bonusAntiBlock() const;
    float bonusAntiCrit() const;
    float bonusAntiStun() const;
    float healthBonusPercent() const;
    float manaBonusPercent() const;
    float staminaBonusPercent() const;
    float ATKBonusPercent() const;
    float PATKBonusPercent() const;
    float MATKBonusPercent() const;
    float defenseBonusPercent() const;
    float expBonusPercent() const;
    float potionBonusPercent() const;
    int32_t critDamage() const;
    int32_t blockStrength() const;
    int32_t accuracyBonus() const;
    int32_t dodgeBonus() const;
    float bonusGatheringSpeed() const;
    int32_t healthMaxBonus() const;
    int32_t manaMaxBonus() const;
    int32_t damageBonus() const;
    int32_t defenseBonus() const;
    int32_t healthPerSecondBonus() const;
    int32_t manaPerSecondBonus() const;
    float blockChanceBonus() const;
    float criticalChanceBonus() const;
    float healthPercentPerSecondBonus() const;
    float manaPercentPerSecondBonus() const;
    float speedBonus() const;
    int32_t weaponProficiencyBonus() const;
};

}  // namespace qinglan
