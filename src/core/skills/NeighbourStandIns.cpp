// Plain, weak bodies for the creature base, combat and the skill templates that the skills rely on, so that the skills
// build and run on their own. The full definitions override every one of them; this file can then go.
#include <algorithm>
#include <string>

#include "core/combat/Combat.h"
#include "core/entity/Entity.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skills.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"

namespace qinglan {

// Level and health are plain links while mana, combat, movement and skills are optional ones, so
// code that reads an optional part has to test it for null first, as CheckSelf below does with
// mana.
[[gnu::weak]] void Entity::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("entitieName", entitieName);
    f.link("level", level);
    f.link("health", health);
    f.optionalLink("mana", mana);
    f.optionalLink("combat", combat);
    f.optionalLink("movement", movement);
    f.optionalLink("skills", skills);
}
[[gnu::weak]] void Entity::OnValidate(Validation&) {}
[[gnu::weak]] void Entity::OnStartServer() {}
[[gnu::weak]] void Entity::Start() {}
[[gnu::weak]] void Entity::Update() {}
// Reads the value for level 1 whatever level the entity has, so a creature's speed does not grow
// with its level here.
[[gnu::weak]] float Entity::speed() const {
    return _speed.Get(1);
}
// Every entity counts as worth updating, wherever it stands and whoever is near.
[[gnu::weak]] bool Entity::IsWorthUpdating() const {
    return true;
}
[[gnu::weak]] void Entity::UpdateOverlays() {}
[[gnu::weak]] void Entity::Revive(float) {}
[[gnu::weak]] void Entity::OnAggro(Entity*) {}
// Says yes for every pair, the entity itself and dead ones included, so a skill's target check
// gets no refusal from here.
[[gnu::weak]] bool Entity::CanAttack(const Entity&) const {
    return true;
}
[[gnu::weak]] void Entity::OnDeath() {}
[[gnu::weak]] void Entity::OnSelect() {}
[[gnu::weak]] void Entity::OnTriggerEnter(Collider&) {}
[[gnu::weak]] void Entity::OnTriggerExit(Collider&) {}
[[gnu::weak]] void Entity::ShowChatBubble(const std::string&) {}
[[gnu::weak]] void Entity::RemoveBuffOnRequest(const Buff&) {}

[[gnu::weak]] void Combat::Describe(Fields& f) {
    Replicated::Describe(f);
}
// Takes no health and starts no stun: a skill that hits through this call leaves its target as it
// was.
[[gnu::weak]] void Combat::DealDamageAt(Entity&, int32_t, float, float) {}
[[gnu::weak]] void Combat::OnReceivedDamaged(int32_t, DamageType) {}

// Names the authored fields one by one; image and castSound are not among them, so this body
// describes a skill without picture or sound.
[[gnu::weak]] void ScriptableSkill::Describe(Fields& f) {
    f.value("skillName", skillName);
    f.value("followupDefaultAttack", followupDefaultAttack);
    f.value("toolTip", toolTip);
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
}
// Only a blank skillName is filled from the asset's name; an authored one stays.
[[gnu::weak]] void ScriptableSkill::OnValidate(Validation&) {
    if (skillName.empty()) skillName = name();
}
// No weapon is ever worn here, so only a blank requirement passes.
[[gnu::weak]] bool ScriptableSkill::CheckSelf(Entity& caster, int skillLevel) const {
    // Health is read without a null test because it is a required link. At exactly 0 the caster
    // counts as dead.
    if (caster.health->current() <= 0) return false;
    // The cost is tested only if the caster has mana at all; without that part a skill costing 10
    // still passes here. With it, 10 mana pays for a cost of 10 and 9 does not.
    if (caster.mana && caster.mana->current() < manaCosts.Get(skillLevel)) return false;
    // An empty requirement passes too, since all_of holds for an empty range; "Sword" fails at its
    // first letter.
    return std::ranges::all_of(requiredWeaponCategory, [](char c) { return c == ' '; });
}
[[gnu::weak]] void ScriptableSkill::OnCastStarted(Entity&) const {}
// Ignores the authored toolTip text and the requirements flag: a skill named Fireball at level 3
// reads "Fireball Lv 3".
[[gnu::weak]] std::string ScriptableSkill::ToolTip(int skillLevel, bool) const {
    return skillName + " Lv " + std::to_string(skillLevel);
}

[[gnu::weak]] void BonusSkill::OnValidate(Validation&) {}
// The qualified call picks the base body directly; an unqualified one would call this override
// again without end.
[[gnu::weak]] std::string BonusSkill::ToolTip(int skillLevel, bool showRequirements) const {
    return ScriptableSkill::ToolTip(skillLevel, showRequirements);
}
// This and the four pieces below leave the text they are given unchanged.
[[gnu::weak]] void BonusSkill::ToolTip_anti(std::string&, int) const {}
[[gnu::weak]] void BonusSkill::ToolTip_Bonuses(std::string&, int) const {}
[[gnu::weak]] void BonusSkill::ToolTip_CritDamageBlockStrength(std::string&, int) const {}
[[gnu::weak]] void BonusSkill::ToolTip_AccuracyDodge(std::string&, int) const {}
[[gnu::weak]] void BonusSkill::ToolTip_Gathering(std::string&, int) const {}

[[gnu::weak]] void BuffSkill::SpawnEffect(Entity&) const {}
// Goes through BonusSkill to ScriptableSkill, so a buff skill shows the same short line as any
// other.
[[gnu::weak]] std::string BuffSkill::ToolTip(int skillLevel, bool showRequirements) const {
    return BonusSkill::ToolTip(skillLevel, showRequirements);
}

// No target is ever accepted, which keeps a passive skill from passing a cast's checks.
[[gnu::weak]] bool PassiveSkill::CheckTarget(Entity&) const {
    return false;
}
// The destination is written even though the answer is no, so a caller that goes on to walk there
// gets the caster's own position and not an unset point.
[[gnu::weak]] bool PassiveSkill::CheckDistance(Entity& caster, int, Vec2& destination) const {
    destination = caster.position();
    return false;
}
[[gnu::weak]] void PassiveSkill::Apply(Entity&, int, Vec2) const {}
[[gnu::weak]] void PassiveSkill::SpawnEffect(Entity&) const {}

}  // namespace qinglan
