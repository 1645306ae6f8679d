// One hit on the caster's target, once the effect time is over.
#pragma once

#include "core/skills/templates/DamageSkill.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class OneTimeTargetSkillEffect;

class TargetDamageSkill : public DamageSkill {
public:
    Prefab<OneTimeTargetSkillEffect> effect;

    void Describe(Fields& f) override;
    bool CheckTarget(Entity& caster) const override;
    bool CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const override;
    void Apply(Entity& caster, int skillLevel, Vec2 direction) const override;
    void SpawnEffect(Entity& caster) const override;
};

// The check of every kind that needs a target it may attack.
bool HasAttackableTarget(const Entity& caster);

}  // namespace qinglan
