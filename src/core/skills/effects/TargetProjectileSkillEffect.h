// A projectile that homes in on its target and strikes it on arrival, whatever lies between.
#pragma once

#include "core/skills/effects/SkillEffect.h"

namespace qinglan {

class TargetProjectileSkillEffect : public SkillEffect {
public:
    float speed = 25;
    SkillHit hit;
    Event<> onSetInitialPosition;

    void Describe(Fields& f) override;
    void OnStartClient() override;
    void FixedUpdate() override;

    // At the caster's effect mount.
    void SetInitialPosition();
};

}  // namespace qinglan
