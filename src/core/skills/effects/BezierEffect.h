// A projectile that curves toward its target through a point chosen at random near the caster, reaching the target
// one second after it starts. The curve is not capped: one that missed flies on along it until its time is over.
#pragma once

#include "core/skills/effects/SkillEffect.h"
#include "platform/physics/TriggerListener.h"

namespace qinglan {

// A point with its depth, which the curve carries along but no distance uses.
struct Point3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

class BezierEffect : public SkillEffect, public TriggerListener {
public:
    float autoDestroyTime = 3;
    Point3 startPosition;
    Point3 randomPosition;
    float time = 0;
    Point3 direction;
    SkillHit hit;

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    Point3 quardaticBezier(float t) const;

private:
    bool _started = false;  // the curve's start points come from the caster, who may be unseen on a client
};

}  // namespace qinglan
