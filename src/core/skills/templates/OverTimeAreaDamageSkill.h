// A zone at the caster's target that strikes every enemy in it, pulse after pulse.
#pragma once

#include "core/skills/templates/DamageSkill.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class OverTimeSkillEffect;

class OverTimeAreaDamageSkill : public DamageSkill {
public:
    Prefab<OverTimeSkillEffect> projectile;

    void Describe(Fields& f) override;
    bool CheckTarget(Entity& caster) const override;
    bool CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const override;
    void Apply(Entity& caster, int skillLevel, Vec2 direction) const override;
    void SpawnEffect(Entity&) const override {}
};

}  // namespace qinglan
