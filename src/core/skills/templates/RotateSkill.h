// A ring of projectiles that circle the caster's effect mount, spread evenly round it at cast range.
#pragma once

#include "core/skills/templates/DamageSkill.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class RotateEffect;

class RotateSkill : public DamageSkill {
public:
    Prefab<RotateEffect> projectile;
    int32_t amount = 0;
    float movespeed = 0;

    void Describe(Fields& f) override;
    bool CheckTarget(Entity& caster) const override;
    bool CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const override;
    void Apply(Entity& caster, int skillLevel, Vec2 direction) const override;
    void SpawnEffect(Entity&) const override {}
};

}  // namespace qinglan
