/*
 * Turns four per-level figures into one SkillHit and into the text of the tooltip. HitAt evaluates
 * damage, damage rate, stun chance and stun time for a level. Hit deals that result on the spot,
 * while the projectile and area kinds store it on the object they spawn, so its figures are those
 * of the level cast.
 */
#include "core/skills/templates/DamageSkill.h"

#include "core/entity/Entity.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void DamageSkill::Describe(Fields& f) {
    ScriptableSkill::Describe(f);
    f.value("damage", damage);
    f.value("damageRate", damageRate);
    f.value("stunChance", stunChance);
    f.value("stunTime", stunTime);
}

std::string DamageSkill::ToolTip(int skillLevel, bool showRequirements) const {
    std::string tip = ScriptableSkill::ToolTip(skillLevel, showRequirements);
    ReplaceAll(tip, "{DAMAGE}", std::to_string(damage.Get(skillLevel)));
    ReplaceAll(tip, "{DAMAGERATE}", std::to_string(damageRate.Get(skillLevel)));
    // The chance is a fraction and is shown as a whole percentage: 0.25 is printed as 25.
    ReplaceAll(tip, "{STUNCHANCE}", std::to_string(RoundHalfEven(stunChance.Get(skillLevel) * 100.0f)));
    ReplaceAll(tip, "{STUNTIME}", FixedText(stunTime.Get(skillLevel), 1));
    return tip;
}

SkillHit DamageSkill::HitAt(int skillLevel) const {
    // Passed by position, so the order matters: swapping the two stun figures, both floats, would
    // still compile.
    return {damage.Get(skillLevel), damageRate.Get(skillLevel), stunChance.Get(skillLevel), stunTime.Get(skillLevel)};
}

void DamageSkill::Hit(Entity& caster, int skillLevel, Entity& victim) const {
    HitAt(skillLevel).Deal(caster, victim);
}

void DamageSkill::WarnMissingProjectile(const Entity& caster) const {
    caster.log().Warning("{}: missing projectile", name());
}

}  // namespace qinglan
