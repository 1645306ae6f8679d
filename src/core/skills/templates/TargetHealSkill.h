// Heals one creature: the caster, or one of its kind where the skill allows it. Enemies are never healed.
#pragma once

#include "core/skills/templates/HealSkill.h"

namespace qinglan {

class TargetHealSkill : public HealSkill {
public:
    bool canHealSelf = true;
    bool canHealOthers = false;

    void Describe(Fields& f) override;
    bool CheckTarget(Entity& caster) const override;
    bool CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const override;
    void Apply(Entity& caster, int skillLevel, Vec2 direction) const override;

    Entity* CorrectedTarget(Entity& caster) const;
};

}  // namespace qinglan
