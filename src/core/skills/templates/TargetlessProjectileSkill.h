// A fan of straight shots in the cast direction, twenty degrees apart, for one unit of ammunition a cast.
#pragma once

#include "core/skills/templates/DamageSkill.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class TargetlessProjectileSkillEffect;

class TargetlessProjectileSkill : public DamageSkill {
public:
    Prefab<TargetlessProjectileSkillEffect> projectile;
    bool through = false;
    int32_t amount = 1;

    void Describe(Fields& f) override;
    bool CheckSelf(Entity& caster, int skillLevel) const override;
    bool CheckTarget(Entity& caster) const override;
    bool CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const override;
    void Apply(Entity& caster, int skillLevel, Vec2 direction) const override;
    void SpawnEffect(Entity&) const override {}
};

// The checks of the kinds that need no target: without one, the caster aims at itself; the caster aims where it
// looks.
bool TargetSelfWhenNone(Entity& caster);
Vec2 LookPoint(const Entity& caster);

}  // namespace qinglan
