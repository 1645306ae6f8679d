// Skills that restore health and mana, to the caster or to creatures of its own kind.
#pragma once

#include "core/skills/ScriptableSkill.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class OneTimeTargetSkillEffect;

class HealSkill : public ScriptableSkill {
public:
    LinearInt healsHealth;
    LinearInt healsMana;
    Prefab<OneTimeTargetSkillEffect> effect;

    void Describe(Fields& f) override;
    void SpawnEffect(Entity& caster) const override;
    std::string ToolTip(int skillLevel, bool showRequirements = false) const override;

    // Through the pools' own writes, which keep them within their maximum.
    void Heal(Entity& entity, int skillLevel) const;
};

}  // namespace qinglan
