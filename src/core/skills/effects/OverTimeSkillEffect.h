// A zone on the ground that strikes every enemy in it at each pulse, until its time is over.
#pragma once

#include "core/skills/effects/SkillEffect.h"

namespace qinglan {

class OverTimeSkillEffect : public SkillEffect {
public:
    float repeatTime = 0.5f;
    float autoDestroyTime = 10;
    float range = 0;
    SkillHit hit;

    void Describe(Fields& f) override;
    void OnStartServer() override;
    void FixedUpdate() override;

    // One pulse.
    void DealDamage();
};

}  // namespace qinglan
