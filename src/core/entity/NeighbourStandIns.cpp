// Weak stand-ins for the skills and combat operations that the player calls, so that this part of the world links on
// its own. The real definitions replace them wherever they are linked; delete this file once they are.
#include <stdexcept>

#include "core/combat/Combat.h"
#include "core/skills/Skills.h"

namespace qinglan {

[[gnu::weak]] void ScriptableSkill::Describe(Fields&) {}
[[gnu::weak]] void ScriptableSkill::OnValidate(Validation&) {}
[[gnu::weak]] bool ScriptableSkill::CheckSelf(Entity&, int) const {
    return false;
}
[[gnu::weak]] void ScriptableSkill::OnCastStarted(Entity&) const {}
[[gnu::weak]] std::string ScriptableSkill::ToolTip(int, bool) const {
    return toolTip;
}

[[gnu::weak]] void Skills::Describe(Fields& f) {
    Replicated::Describe(f);
}
[[gnu::weak]] Vec2 Skills::currentSkillDirection() const {
    return {};
}
[[gnu::weak]] void Skills::CastStarted(const Skill&) {}
[[gnu::weak]] void Skills::CastFinished(const Skill&) {}
[[gnu::weak]] void Skills::SkillFinished(const Skill&) {}

[[gnu::weak]] void Combat::Describe(Fields& f) {
    Replicated::Describe(f);
}
[[gnu::weak]] void Combat::DealDamageAt(Entity&, int32_t, float, float) {}
[[gnu::weak]] void Combat::OnReceivedDamaged(int32_t, DamageType) {}

[[gnu::weak]] const ScriptableSkill& Skill::data() const {
    if (!hash.asset()) throw std::out_of_range("There is no ScriptableSkill with that hash");
    return *hash.asset();
}

[[gnu::weak]] bool Skills::CastCheckSelf(const Skill&, bool) const {
    return false;
}
[[gnu::weak]] bool Skills::CastCheckTarget(const Skill&) const {
    return false;
}
[[gnu::weak]] bool Skills::CastCheckDistance(const Skill&, Vec2&) const {
    return false;
}
[[gnu::weak]] void Skills::StartCast(Skill) {}
[[gnu::weak]] void Skills::FinishCast(Skill) {}
[[gnu::weak]] void Skills::FinishSkill(Skill) {}
[[gnu::weak]] void Skills::CancelCast(bool resetCurrentSkill) {
    casting = false;
    finishing = false;
    if (resetCurrentSkill) currentSkill = -1;
}

[[gnu::weak]] int32_t Combat::ATK() const {
    return baseATK;
}
[[gnu::weak]] int32_t Combat::PATK() const {
    return basePATK;
}
[[gnu::weak]] int32_t Combat::MATK() const {
    return baseMATK;
}
[[gnu::weak]] int32_t Combat::defense() const {
    return baseDefense;
}
[[gnu::weak]] int32_t Combat::critDamage() const {
    return baseCritDamage;
}
[[gnu::weak]] int32_t Combat::accuracy() const {
    return baseAccuracy;
}
[[gnu::weak]] int32_t Combat::dodge() const {
    return baseDodge;
}
[[gnu::weak]] float Combat::blockChance() const {
    return baseBlockChance;
}
[[gnu::weak]] float Combat::criticalChance() const {
    return baseCriticalChance;
}
[[gnu::weak]] float Combat::antiBlockPercentBonus() const {
    return baseAntiBlockChance;
}
[[gnu::weak]] float Combat::antiCritPercentBonus() const {
    return baseAntiCritChance;
}

}  // namespace qinglan
