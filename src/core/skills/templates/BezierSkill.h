// Curved projectiles that bend through a random point near the caster on their way to its target.
#pragma once

#include "core/skills/templates/DamageSkill.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class BezierEffect;

class BezierSkill : public DamageSkill {
public:
    Prefab<BezierEffect> projectile;
    int32_t amount = 0;

    void Describe(Fields& f) override;
    bool CheckTarget(Entity& caster) const override;
    bool CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const override;
    void Apply(Entity& caster, int skillLevel, Vec2 direction) const override;
    void SpawnEffect(Entity&) const override {}
};

// The reach of the kinds that aim where the caster looks: a target out of sight is out of reach, since the effect
// would fly at something its observers cannot see.
bool TargetInSight(const Entity& caster);

}  // namespace qinglan
