// Traps: a trigger that takes a share of a player's health when he steps in, and the kinds that open and close or
// swing to the beat of the network clock, so that every client shows the same phase.
#pragma once

#include <vector>

#include "platform/physics/TriggerListener.h"
#include "platform/replication/Replicated.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class BoxCollider;
class SpriteRenderer;

class Trap : public Replicated, public TriggerListener {
public:
    int percentDamage = 0;

    void Describe(Fields& f) override;
    void OnTriggerEnter(Collider& other) override;
};

// Even boxes are active in the open half of the cycle, odd ones in the closed half.
class TrapOpen : public Trap {
public:
    Sprite spriteOpen;
    Sprite spriteClose;
    float speed = 1;
    std::vector<Ref<SpriteRenderer>> spriteRenderer;
    std::vector<Ref<BoxCollider>> box;
    bool isOpen = false;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void Update() override;
};

class TrapX : public Trap {
public:
    float distance = 0;
    float speed = 1;

    void Describe(Fields& f) override;
    void Update() override;
};

class TrapY : public Trap {};

}  // namespace qinglan
