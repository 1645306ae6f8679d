// A projectile that circles the point where its caster stood, spiralling outward when it has a speed.
#pragma once

#include "core/skills/effects/BezierEffect.h"

namespace qinglan {

class RotateEffect : public SkillEffect, public TriggerListener {
public:
    float autoDestroyTime = 5;
    float rotateSpeed = 180;
    Point3 startPosition;
    Synced<float> moveSpeed{this};
    Synced<float> degree{this};
    SkillHit hit;

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace qinglan
