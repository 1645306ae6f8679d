/*
 * Turns authored bonus lists into level-dependent fields and writes those fields into tooltips.
 * OnValidate fills the fields, and everything after it reads them with Get for one skill level. A
 * tooltip grows in layers: the base skill's text comes first, BonusSkill replaces its own
 * placeholders, the ToolTip_ hooks replace theirs in the same string, and BuffSkill adds its
 * duration last. Passive skills share the bonuses but refuse to be cast.
 */
#include "core/skills/templates/BonusSkill.h"

#include <string>

#include "core/entity/Entity.h"
#include "core/shared/Utils.h"
#include "core/skills/effects/BuffSkillEffect.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

// A fraction shown as a whole percent.
std::string PercentText(float fraction) {
    // A half goes to the even neighbour: 0.125 becomes 12.5 and shows 12, while 0.375 becomes 37.5
    // and shows 38.
    return std::to_string(RoundHalfEven(fraction * 100.0f));
}

void Replace(std::string& tip, std::string_view placeholder, int32_t value) {
    ReplaceAll(tip, placeholder, std::to_string(value));
}

}  // namespace

// The result depends on the lists, so running it again gives the same fields. A value authored
// directly in one of the cleared fields is lost; GatheringSpeedBonus is in neither list and keeps
// its own.
void BonusSkill::OnValidate(Validation&) {
    // The lists are the authored form: every field they can fill starts from nothing, and a later entry of a type
    // wins. Critical damage and block strength keep what was authored unless an entry sets them.
    for (LinearInt* field :
         {&healthMaxBonus, &manaMaxBonus, &damageBonus, &defenseBonus, &healthPerSecondBonus, &manaPerSecondBonus,
          &weaponProficiency, &accuracyBonus, &dodgeBonus, &healthBonusPercent, &manaBonusPercent, &staminaBonusPercent,
          &ATKBonusPercent, &PATKBonusPercent, &MATKBonusPercent, &defenseBonusPercent, &expBonusPercent}) {
        *field = {};
    }
    for (LinearFloat* field : {&blockChanceBonus, &criticalChanceBonus, &healthPercentPerSecondBonus,
                               &manaPercentPerSecondBonus, &speedBonus, &stunChanceBonus, &loweringCriticalChanceBonus,
                               &loweringBlockChanceBonus, &loweringStunChanceBonus, &potionBonusPercent}) {
        *field = {};
    }

    // The position in this array is the number of the IntBonusType, so the order must match the
    // enum: entry 11 has to be ATKBonusPercent and entry 17 expBonusPercent. Moving a line would
    // send authored bonuses to another field. staminaBonusPercent has no type and is therefore
    // absent.
    const std::array<LinearInt*, 18> intFields{
        &healthMaxBonus,     &manaMaxBonus,      &damageBonus,      &defenseBonus,     &healthPerSecondBonus,
        &manaPerSecondBonus, &weaponProficiency, &accuracyBonus,    &dodgeBonus,       &healthBonusPercent,
        &manaBonusPercent,   &ATKBonusPercent,   &PATKBonusPercent, &MATKBonusPercent, &defenseBonusPercent,
        &critDamage,         &blockStrength,     &expBonusPercent};
    for (const IntSkillBonus& entry : intSkillBonus) {
        // A negative number turns into a very large one in this cast, so the single comparison
        // below turns away types that are too low as well as too high.
        const auto type = static_cast<size_t>(entry.bonusType);
        if (type < intFields.size()) *intFields[type] = entry.intBonus;
    }
    // Ordered by FloatBonusType in the same way: 4 is speedBonus and 9 is potionBonusPercent.
    const std::array<LinearFloat*, 10> floatFields{&blockChanceBonus,
                                                   &criticalChanceBonus,
                                                   &healthPercentPerSecondBonus,
                                                   &manaPercentPerSecondBonus,
                                                   &speedBonus,
                                                   &stunChanceBonus,
                                                   &loweringCriticalChanceBonus,
                                                   &loweringBlockChanceBonus,
                                                   &loweringStunChanceBonus,
                                                   &potionBonusPercent};
    for (const FloatSkillBonus& entry : floatSkillBonus) {
        const auto type = static_cast<size_t>(entry.bonusType);
        if (type < floatFields.size()) *floatFields[type] = entry.floatBonus;
    }
}

std::string BonusSkill::ToolTip(int skillLevel, bool showRequirements) const {
    // The base text must come first, since it carries the placeholders that the following lines
    // fill. One that the text does not contain changes nothing.
    std::string tip = ScriptableSkill::ToolTip(skillLevel, showRequirements);
    Replace(tip, "{HEALTHMAXBONUS}", healthMaxBonus.Get(skillLevel));
    Replace(tip, "{MANAMAXBONUS}", manaMaxBonus.Get(skillLevel));
    Replace(tip, "{DAMAGEBONUS}", damageBonus.Get(skillLevel));
    Replace(tip, "{DEFENSEBONUS}", defenseBonus.Get(skillLevel));
    ReplaceAll(tip, "{BLOCKCHANCEBONUS}", PercentText(blockChanceBonus.Get(skillLevel)));
    ReplaceAll(tip, "{CRITICALCHANCEBONUS}", PercentText(criticalChanceBonus.Get(skillLevel)));
    Replace(tip, "{HEALTHPERSECONDBONUS}", healthPerSecondBonus.Get(skillLevel));
    Replace(tip, "{MANAPERSECONDBONUS}", manaPerSecondBonus.Get(skillLevel));
    ReplaceAll(tip, "{HEALTHPERCENTPERSECONDBONUS}", PercentText(healthPercentPerSecondBonus.Get(skillLevel)));
    ReplaceAll(tip, "{MANAPERCENTPERSECONDBONUS}", PercentText(manaPercentPerSecondBonus.Get(skillLevel)));
    // Speed is an amount and not a fraction, so it shows with two decimals and is not multiplied
    // by 100.
    ReplaceAll(tip, "{SPEEDBONUS}", FixedText(speedBonus.Get(skillLevel), 2));
    Replace(tip, "{WEAPONPROFICIENCY}", weaponProficiency.Get(skillLevel));
    // Runs the methods listed in addonHooks under this prefix. They take the text by reference and
    // edit it in place, so a new group of placeholders needs a method and an entry there, not a
    // line here.
    Utils::InvokeMany(*this, "ToolTip_", tip, skillLevel);
    return tip;
}

// These four are fractions and go through PercentText: 0.05 shows as 5.
void BonusSkill::ToolTip_anti(std::string& tip, int skillLevel) const {
    ReplaceAll(tip, "{BONUSSTUNCHANCE}", PercentText(stunChanceBonus.Get(skillLevel)));
    ReplaceAll(tip, "{LOWERINGBLOCKCHANCE}", PercentText(loweringBlockChanceBonus.Get(skillLevel)));
    ReplaceAll(tip, "{LOWERINGCRITICALCHANCE}", PercentText(loweringCriticalChanceBonus.Get(skillLevel)));
    ReplaceAll(tip, "{LOWERINGSTUNCHANCE}", PercentText(loweringStunChanceBonus.Get(skillLevel)));
}

// These are whole percents already, so 10 shows as 10 without scaling. The potion bonus is a
// percent too, but may have decimals, hence the other formatting.
void BonusSkill::ToolTip_Bonuses(std::string& tip, int skillLevel) const {
    Replace(tip, "{HEALTHBONUSPERCENT}", healthBonusPercent.Get(skillLevel));
    Replace(tip, "{MANABONUSPERCENT}", manaBonusPercent.Get(skillLevel));
    Replace(tip, "{STAMINABONUSPERCENT}", staminaBonusPercent.Get(skillLevel));
    Replace(tip, "{ATKBONUSPERCENT}", ATKBonusPercent.Get(skillLevel));
    Replace(tip, "{PATKBONUSPERCENT}", PATKBonusPercent.Get(skillLevel));
    Replace(tip, "{MATKBONUSPERCENT}", MATKBonusPercent.Get(skillLevel));
    Replace(tip, "{DEFENSEBONUSPERCENT}", defenseBonusPercent.Get(skillLevel));
    Replace(tip, "{EXPBONUSPERCENT}", expBonusPercent.Get(skillLevel));
    ReplaceAll(tip, "{POTIONBONUSPERCENT}", ShortestText(potionBonusPercent.Get(skillLevel)));
}

// Both keep their authored value when no list entry names them, so the text can show a bonus that
// is missing from the lists.
void BonusSkill::ToolTip_CritDamageBlockStrength(std::string& tip, int skillLevel) const {
    Replace(tip, "{CRITDAMAGE}", critDamage.Get(skillLevel));
    Replace(tip, "{BLOCKSTRENGTH}", blockStrength.Get(skillLevel));
}

void BonusSkill::ToolTip_AccuracyDodge(std::string& tip, int skillLevel) const {
    Replace(tip, "{ACCURACYBONUS}", accuracyBonus.Get(skillLevel));
    Replace(tip, "{DODGEBONUS}", dodgeBonus.Get(skillLevel));
}

void BonusSkill::ToolTip_Gathering(std::string& tip, int skillLevel) const {
    ReplaceAll(tip, "{BONUSGATHERINGSPEED}", ShortestText(GatheringSpeedBonus.Get(skillLevel)));
}

void BuffSkill::SpawnEffect(Entity& caster) const {
    if (!effect) return;
    BuffSkillEffect& glow = SkillEffect::Make(effect, caster, caster.position());
    // The name has to be on the glow before it is spawned, so that observers receive it with the
    // first state.
    glow.buffName = name();
    glow.SpawnForAll();
}

std::string BuffSkill::ToolTip(int skillLevel, bool showRequirements) const {
    std::string tip = BonusSkill::ToolTip(skillLevel, showRequirements);
    ReplaceAll(tip, "{BUFFTIME}", Utils::PrettySeconds(buffTime.Get(skillLevel)));
    return tip;
}

// The refusal here and in CheckDistance is what keeps a passive from being cast; Apply and
// SpawnEffect are empty only because the base class asks for them.
bool PassiveSkill::CheckTarget(Entity&) const {
    return false;
}

bool PassiveSkill::CheckDistance(Entity& caster, int, Vec2& destination) const {
    // The destination is filled in even though the answer is no, so the caller does not read a
    // stale point.
    destination = caster.position();
    return false;
}

void PassiveSkill::Apply(Entity&, int, Vec2) const {}

void PassiveSkill::SpawnEffect(Entity&) const {}

}  // namespace qinglan
