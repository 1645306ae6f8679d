/*
 * Turns the small skill and buff records into usable values. Nearly everything goes through
 * data(), which resolves the hash to its template and throws if there is none; the getters then
 * read that template, mostly at the record's level, and the cast steps pass the caster on to it.
 * The end times are the records' own, and the caller supplies the time to compare them with.
 * Tooltips start from the template's text and are then offered to the add-on hooks.
 */
#include "core/skills/Skill.h"

#include <algorithm>
#include <stdexcept>

#include "core/entity/Entity.h"
#include "core/shared/AddonHooks.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/templates/BonusSkill.h"

namespace qinglan {
namespace {

// Never negative: at the end time itself it is already 0. The subtraction is done in double and
// only the small result becomes a float; with end 100000.25 and now 100000 it gives exactly 0.25,
// while a float clock would lose fractions as it grows.
float Remaining(double end, double now) {
    return now >= end ? 0 : static_cast<float>(end - now);
}

}  // namespace

void ThrowMissingSkill(int32_t hash) {
    throw std::out_of_range("There is no ScriptableSkill with hash=" + std::to_string(hash) +
                            ". Make sure that all ScriptableSkills are in the Resources folder so they are loaded "
                            "properly.");
}

// All three end times are set to now, so with now at 50 each remaining time is 50 against 50, that
// is 0, and IsReady holds at once.
Skill::Skill(const ScriptableSkill& data, double now)
    : hash(data), level(data.learnDefault ? 1 : 0), castTimeEnd(now), effectTimeEnd(now), cooldownEnd(now) {}

const ScriptableSkill& Skill::data() const {
    if (!hash.asset()) ThrowMissingSkill(hash.value());
    return *hash.asset();
}

// The asset's name, not the displayed skillName. HasLearnedWithLevel compares against this one, so
// the two must not be mixed up.
const std::string& Skill::name() const {
    return data().name();
}
// The level goes in as it stands, so an unlearned skill asks the formula for level 0; among the
// skill's methods only ToolTip raises it to 1.
float Skill::castTime() const {
    return data().castTime.Get(level);
}
float Skill::effectTime() const {
    return data().effectTime.Get(level);
}
float Skill::cooldown() const {
    return data().cooldown.Get(level);
}
float Skill::castRange() const {
    return data().castRange.Get(level);
}
int32_t Skill::manaCosts() const {
    return data().manaCosts.Get(level);
}
bool Skill::followupDefaultAttack() const {
    return data().followupDefaultAttack;
}
bool Skill::learnDefault() const {
    return data().learnDefault;
}
bool Skill::showCastBar() const {
    return data().showCastBar;
}
bool Skill::cancelCastIfTargetDied() const {
    return data().cancelCastIfTargetDied;
}
bool Skill::allowMovement() const {
    return data().allowMovement;
}
// Points into the template, not into this record, so it stays good when the record is a
// short-lived copy.
const Sprite* Skill::image() const {
    return &data().image;
}
int32_t Skill::maxLevel() const {
    return data().maxLevel;
}
int32_t Skill::predecessorLevel() const {
    return data().predecessorLevel;
}
// Null when the skill builds on no other; callers test it before use, as CanUpgrade does.
const ScriptableSkill* Skill::predecessor() const {
    return data().predecessor;
}
const std::string& Skill::requiredWeaponCategory() const {
    return data().requiredWeaponCategory;
}
// Looks one level ahead: a skill at 0 asks what level 1 needs. An upgrade therefore has to read
// its price before it raises the level, or it would pay that of the level after.
int32_t Skill::upgradeRequiredLevel() const {
    return data().requiredLevel.Get(level + 1);
}
int64_t Skill::upgradeRequiredSkillExperience() const {
    return data().requiredSkillExperience.Get(level + 1);
}

// Readiness comes first, so a skill on cooldown fails without asking the template. A skill in the
// middle of its own cast is not ready either, as castTimeEnd still lies ahead; checking it again
// then needs checkSkillReady to be false.
bool Skill::CheckSelf(Entity& caster, bool checkSkillReady) const {
    if (checkSkillReady && !IsReady(caster.now())) return false;
    return data().CheckSelf(caster, level);
}
bool Skill::CheckTarget(Entity& caster) const {
    return data().CheckTarget(caster);
}
bool Skill::CheckDistance(Entity& caster, Vec2& destination) const {
    return data().CheckDistance(caster, level, destination);
}
void Skill::Apply(Entity& caster, Vec2 direction) const {
    data().Apply(caster, level, direction);
}
void Skill::SpawnEffect(Entity& caster) const {
    data().SpawnEffect(caster);
}

float Skill::CastTimeRemaining(double now) const {
    return Remaining(castTimeEnd, now);
}
float Skill::EffectTimeRemaining(double now) const {
    return Remaining(effectTimeEnd, now);
}
float Skill::CooldownRemaining(double now) const {
    return Remaining(cooldownEnd, now);
}

std::string Skill::ToolTip(bool showRequirements) const {
    std::string tip = data().ToolTip(std::max(level, 1), showRequirements);
    // The hooks get a copy, so this record stays as it is whatever they do. The copy keeps the
    // true level: for an unlearned skill it holds 0 although the text above was made for level 1.
    Skill copy = *this;
    Utils::InvokeMany(copy, "ToolTip_", tip);
    return tip;
}

std::string Skill::ShowDescription() const {
    std::string text = fmt::format("<b>{0} Lv {1}</b>\n", data().skillName, level);
    // At the highest level there is no next one to ask about: 5 of 5 shows the headline alone, 4
    // of 5 also what level 5 needs.
    if (level < maxLevel()) {
        text += fmt::format("需要等级:{0} 需要点数:{1}", upgradeRequiredLevel(), upgradeRequiredSkillExperience());
    }
    return text;
}

// The end is fixed here: given at 100 with a buffTime of 30 it is 130, so at 110 there are 20
// seconds left. In the initializers, level means the parameter, so the result does not hang on
// member order.
Buff::Buff(const BuffSkill& data, int32_t level, double now)
    : hash(data), level(level), buffTimeEnd(now + data.buffTime.Get(level)) {}

const BuffSkill& Buff::data() const {
    if (!hash.asset()) ThrowMissingSkill(hash.value());
    // The hash is keyed to the whole skill family, so it can name a template that exists but is
    // another kind; the cast tells this from a missing one.
    const auto* buff = dynamic_cast<const BuffSkill*>(hash.asset());
    if (!buff) throw std::invalid_argument("The ScriptableSkill " + hash.asset()->name() + " is no BuffSkill");
    return *buff;
}

const std::string& Buff::name() const {
    return data().name();
}
const Sprite* Buff::image() const {
    return &data().image;
}
float Buff::buffTime() const {
    return data().buffTime.Get(level);
}
bool Buff::remainAfterDeath() const {
    return data().remainAfterDeath;
}
int32_t Buff::maxLevel() const {
    return data().maxLevel;
}

// Gives 0 from the end time on, so callers test for more than 0 to see whether the buff still
// runs, as PlayerSkills does at start.
float Buff::BuffTimeRemaining(double now) const {
    return Remaining(buffTimeEnd, now);
}

std::string Buff::ToolTip() const {
    // Requirements are left out, and unlike a skill's the level is used unchanged, with no lift
    // from 0 to 1.
    std::string tip = data().ToolTip(level, false);
    Buff copy = *this;
    Utils::InvokeMany(copy, "ToolTip_", tip);
    return tip;
}

// Whole-number percents are kept per level as integers and read as floats.
float Buff::bonusStunChance() const {
    return data().stunChanceBonus.Get(level);
}
float Buff::bonusAntiBlock() const {
    return data().loweringBlockChanceBonus.Get(level);
}
float Buff::bonusAntiCrit() const {
    return data().loweringCriticalChanceBonus.Get(level);
}
float Buff::bonusAntiStun() const {
    return data().loweringStunChanceBonus.Get(level);
}
// A stored 15 comes back as 15.0, not 0.15, so a caller that wants a factor has to divide by 100.
float Buff::healthBonusPercent() const {
    return static_cast<float>(data().healthBonusPercent.Get(level));
}
float Buff::manaBonusPercent() const {
    return static_cast<float>(data().manaBonusPercent.Get(level));
}
float Buff::staminaBonusPercent() const {
    return static_cast<float>(data().staminaBonusPercent.Get(level));
}
float Buff::ATKBonusPercent() const {
    return static_cast<float>(data().ATKBonusPercent.Get(level));
}
float Buff::PATKBonusPercent() const {
    return static_cast<float>(data().PATKBonusPercent.Get(level));
}
float Buff::MATKBonusPercent() const {
    return static_cast<float>(data().MATKBonusPercent.Get(level));
}
float Buff::defenseBonusPercent() const {
    return static_cast<float>(data().defenseBonusPercent.Get(level));
}
float Buff::expBonusPercent() const {
    return static_cast<float>(data().expBonusPercent.Get(level));
}
float Buff::potionBonusPercent() const {
    return data().potionBonusPercent.Get(level);
}
int32_t Buff::critDamage() const {
    return data().critDamage.Get(level);
}
int32_t Buff::blockStrength() const {
    return data().blockStrength.Get(level);
}
int32_t Buff::accuracyBonus() const {
    return data().accuracyBonus.Get(level);
}
int32_t Buff::dodgeBonus() const {
    return data().dodgeBonus.Get(level);
}
float Buff::bonusGatheringSpeed() const {
    return data().GatheringSpeedBonus.Get(level);
}
int32_t Buff::healthMaxBonus() const {
    return data().healthMaxBonus.Get(level);
}
int32_t Buff::manaMaxBonus() const {
    return data().manaMaxBonus.Get(level);
}
int32_t Buff::damageBonus() const {
    return data().damageBonus.Get(level);
}
int32_t Buff::defenseBonus() const {
    return data().defenseBonus.Get(level);
}
int32_t Buff::healthPerSecondBonus() const {
    return data().healthPerSecondBonus.Get(level);
}
int32_t Buff::manaPerSecondBonus() const {
    return data().manaPerSecondBonus.Get(level);
}
float Buff::blockChanceBonus() const {
    return data().blockChanceBonus.Get(level);
}
float Buff::criticalChanceBonus() const {
    return data().criticalChanceBonus.Get(level);
}
float Buff::healthPercentPerSecondBonus() const {
    return data().healthPercentPerSecondBonus.Get(level);
}
float Buff::manaPercentPerSecondBonus() const {
    return data().manaPercentPerSecondBonus.Get(level);
}
float Buff::speedBonus() const {
    return data().speedBonus.Get(level);
}
// The template's field is called weaponProficiency, without the ending used here, so a search for
// one name misses the other.
int32_t Buff::weaponProficiencyBonus() const {
    return data().weaponProficiency.Get(level);
}

}  // namespace qinglan
