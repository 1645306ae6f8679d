// A buff for one creature: the caster, one of its kind, or, where the skill allows it, an enemy.
#pragma once

#include "core/skills/templates/BonusSkill.h"

namespace qinglan {

class TargetBuffSkill : public BuffSkill {
public:
    bool canBuffSelf = true;
    bool canBuffOthers = false;
    bool canBuffEnemies = false;

    void Describe(Fields& f) override;
    bool CheckTarget(Entity& caster) const override;
    bool CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const override;
    void Apply(Entity& caster, int skillLevel, Vec2 direction) const override;

    Entity* CorrectedTarget(Entity& caster) const;
};

}  // namespace qinglan
