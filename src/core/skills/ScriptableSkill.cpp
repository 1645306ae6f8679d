/*
 * Gives skill templates their shared part: the authored fields, the checks on the caster, the
 * reach test and the tooltip text. CheckSelf asks for life, then mana, then the weapon through
 * CheckWeapon, and stops at the first failure; CheckReach is there for derived kinds to build
 * their distance check on. A template is shared by its casters and keeps nothing about a running
 * cast, so caster and level come in as arguments.
 */
#include "core/skills/ScriptableSkill.h"

#include <fmt/format.h>

#include "core/entity/Entity.h"
#include "core/shared/Utils.h"
#include "core/vitals/Energy.h"
#include "items/Equipment.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/view/AudioSource.h"

namespace qinglan {

void ScriptableSkill::Describe(Fields& f) {
    f.value("skillName", skillName);
    f.value("followupDefaultAttack", followupDefaultAttack);
    f.value("toolTip", toolTip);
    f.value("image", image);
    f.value("learnDefault", learnDefault);
    f.value("showCastBar", showCastBar);
    f.value("cancelCastIfTargetDied", cancelCastIfTargetDied);
    f.value("allowMovement", allowMovement);
    f.value("predecessor", predecessor);
    f.value("predecessorLevel", predecessorLevel);
    f.value("requiredWeaponCategory", requiredWeaponCategory);
    f.value("requiredLevel", requiredLevel);
    f.value("requiredSkillExperience", requiredSkillExperience);
    f.value("maxLevel", maxLevel);
    f.value("manaCosts", manaCosts);
    f.value("castTime", castTime);
    f.value("effectTime", effectTime);
    f.value("cooldown", cooldown);
    f.value("castRange", castRange);
    f.value("castSound", castSound);
}

void ScriptableSkill::OnValidate(Validation&) {
    if (skillName.empty()) skillName = name();
}

std::string ScriptableSkill::DuplicateNameError() const {
    return "Resources folder contains multiple ScriptableSkills with the name " + name() +
           ". If you are using subfolders like 'Warrior/NormalAttack' and 'Archer/NormalAttack', then rename them to "
           "'Warrior/(Warrior)NormalAttack' and 'Archer/(Archer)NormalAttack' instead.";
}

bool ScriptableSkill::CheckSelf(Entity& caster, int skillLevel) const {
    if (caster.health->current() <= 0) return false;
    // The authored cost, whatever a cast later takes of it.
    const int32_t mana = caster.mana ? caster.mana->current() : 0;
    // Without mana the caster counts as having 0, so only a skill without cost passes. Mana equal
    // to the cost is enough.
    if (mana < manaCosts.Get(skillLevel)) return false;
    return CheckWeapon(caster);
}

bool ScriptableSkill::CheckWeapon(const Entity& caster) const {
    if (IsBlank(requiredWeaponCategory)) return true;
    const std::string category = caster.equipment ? caster.equipment->GetEquippedWeaponCategory() : std::string{};
    // Compares the start only: a requirement of "Sword" accepts "SwordLong", but "SwordLong" does
    // not accept "Sword". With no equipment the category is empty and a requirement that is not
    // blank fails.
    return category.starts_with(requiredWeaponCategory);
}

bool ScriptableSkill::CheckReach(const Entity& caster, const Entity* other, int skillLevel, Vec2& destination) const {
    if (!other) {
        destination = caster.position();
        return false;
    }
    // Set before the range is tested, because a caller that is told no uses it as the place to
    // walk to.
    destination = Extensions::ClosestPointOnBounds(*other->collider, caster.position());
    // The limit itself is in range: 2.0 away passes with a cast range of 2.0.
    return Utils::ClosestDistance(caster, *other) <= castRange.Get(skillLevel);
}

void ScriptableSkill::OnCastStarted(Entity& caster) const {
    if (caster.audioSource && castSound) caster.audioSource->PlayOneShot(castSound);
}

std::string ScriptableSkill::ToolTip(int skillLevel, bool showRequirements) const {
    // Works on a copy, so the template keeps its placeholders for the next level asked. The name
    // goes in first, so a placeholder inside it is filled as well.
    std::string tip = toolTip;
    ReplaceAll(tip, "{NAME}", skillName);
    ReplaceAll(tip, "{LEVEL}", std::to_string(skillLevel));
    ReplaceAll(tip, "{CASTTIME}", Utils::PrettySeconds(castTime.Get(skillLevel)));
    ReplaceAll(tip, "{COOLDOWN}", Utils::PrettySeconds(cooldown.Get(skillLevel)));
    ReplaceAll(tip, "{CASTRANGE}", ShortestText(castRange.Get(skillLevel)));
    ReplaceAll(tip, "{MANACOSTS}", std::to_string(manaCosts.Get(skillLevel)));
    if (showRequirements && predecessor) {
        tip += fmt::format("\n<b><i>前置技能: {} Lv {} </i></b>", predecessor->skillName, predecessorLevel);
    }
    return tip;
}

}  // namespace qinglan
