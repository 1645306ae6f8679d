// A shot that flies straight until it has gone its distance, strikes the first enemy it touches, or meets a wall. One
// that goes through strikes every enemy on its way.
#pragma once

#include "core/skills/effects/SkillEffect.h"
#include "platform/physics/TriggerListener.h"

namespace qinglan {

class TargetlessProjectileSkillEffect : public SkillEffect, public TriggerListener {
public:
    float speed = 25;
    bool through = false;
    SkillHit hit;
    Synced<Vec2> direction{this};
    float autoDestroyDistance = 20;
    Vec2 initialPosition{};
    Event<> onSetInitialPosition;

    void Describe(Fields& f) override;
    void OnStartClient() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    void SetInitialPosition();
};

}  // namespace qinglan
