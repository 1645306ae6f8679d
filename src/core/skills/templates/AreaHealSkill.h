// Heals every living creature of the caster's kind around it, the caster included.
#pragma once

#include "core/skills/templates/HealSkill.h"

namespace qinglan {

class AreaHealSkill : public HealSkill {
public:
    bool CheckTarget(Entity& caster) const override;
    bool CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const override;
    void Apply(Entity& caster, int skillLevel, Vec2 direction) const override;
};

}  // namespace qinglan
