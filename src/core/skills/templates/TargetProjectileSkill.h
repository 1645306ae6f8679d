// A homing projectile at the caster's target, paid for with one unit of ammunition where the weapon needs it.
#pragma once

#include "core/skills/templates/DamageSkill.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class TargetProjectileSkillEffect;

class TargetProjectileSkill : public DamageSkill {
public:
    Prefab<TargetProjectileSkillEffect> projectile;

    void Describe(Fields& f) override;
    bool CheckSelf(Entity& caster, int skillLevel) const override;
    bool CheckTarget(Entity& caster) const override;
    bool CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const override;
    void Apply(Entity& caster, int skillLevel, Vec2 direction) const override;
    void SpawnEffect(Entity&) const override {}
};

}  // namespace qinglan
