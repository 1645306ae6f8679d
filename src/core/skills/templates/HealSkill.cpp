/*
 * Holds what the healing kinds share: the amounts per level, their tooltip and an optional effect.
 * Heal only writes the pools and SpawnEffect only places the effect, at the caster even when
 * another creature is healed. The derived kind picks the entity and calls both.
 */
#include "core/skills/templates/HealSkill.h"

#include "core/entity/Entity.h"
#include "core/skills/effects/OneTimeTargetSkillEffect.h"
#include "core/vitals/Energy.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void HealSkill::Describe(Fields& f) {
    ScriptableSkill::Describe(f);
    f.value("healsHealth", healsHealth);
    f.value("healsMana", healsMana);
    f.value("effect", effect);
}

void HealSkill::SpawnEffect(Entity& caster) const {
    if (!effect) return;
    SkillEffect::Make(effect, caster, caster.position()).SpawnForAll();
}

std::string HealSkill::ToolTip(int skillLevel, bool showRequirements) const {
    std::string tip = ScriptableSkill::ToolTip(skillLevel, showRequirements);
    ReplaceAll(tip, "{HEALSHEALTH}", std::to_string(healsHealth.Get(skillLevel)));
    ReplaceAll(tip, "{HEALSMANA}", std::to_string(healsMana.Get(skillLevel)));
    return tip;
}

void HealSkill::Heal(Entity& entity, int skillLevel) const {
    // With 90 of 100 health and a heal of 25 the sum is 115, and SetCurrent stores 100.
    entity.health->SetCurrent(WrapAdd(entity.health->current(), healsHealth.Get(skillLevel)));
    // Mana is optional, health is not: the entity passed in must have a health pool.
    if (entity.mana) entity.mana->SetCurrent(WrapAdd(entity.mana->current(), healsMana.Get(skillLevel)));
}

}  // namespace qinglan
