// A buff for every living creature of the caster's kind around it, the caster included.
#pragma once

#include "core/skills/templates/BonusSkill.h"

namespace qinglan {

class AreaBuffSkill : public BuffSkill {
public:
    bool CheckTarget(Entity& caster) const override;
    bool CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const override;
    void Apply(Entity& caster, int skillLevel, Vec2 direction) const override;
};

}  // namespace qinglan
