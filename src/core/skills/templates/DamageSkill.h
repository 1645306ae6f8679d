// Skills that strike: the figures of one hit at each level, which the kinds deal at once or hand to an effect object.
#pragma once

#include "core/skills/ScriptableSkill.h"
#include "core/skills/effects/SkillEffect.h"

namespace qinglan {

class DamageSkill : public ScriptableSkill {
public:
    LinearInt damage{1, 0};
    LinearInt damageRate{100, 0};  // percent of the caster's roll added to the hit
    LinearFloat stunChance;
    LinearFloat stunTime;

    void Describe(Fields& f) override;
    std::string ToolTip(int skillLevel, bool showRequirements = false) const override;

    // The four figures at the level.
    SkillHit HitAt(int skillLevel) const;
    // Struck at once, with the figures at the level.
    void Hit(Entity& caster, int skillLevel, Entity& victim) const;

protected:
    // For the kinds whose projectile template is missing.
    void WarnMissingProjectile(const Entity& caster) const;
};

}  // namespace qinglan
