// Trigger areas that belong to a creature. An aggro area hands whoever enters or stays in it to its owner, which
// decides whether to take it as target; a monster area drops the loot claim of a player who walks out of it.
#pragma once

#include "platform/physics/TriggerListener.h"
#include "platform/scene/Component.h"

namespace qinglan {

class Entity;
class Monster;

class AggroArea : public Component, public TriggerListener {
public:
    Ref<Entity> owner;

    void Describe(Fields& f) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    // Only a creature of a kind that the owner fights is ever taken; the rest of the world that it brushes against,
    // other monsters and the villagers among them, never is.
    bool WantsTriggerStay(const Collider& other) const override;

private:
    void Offer(Collider& other);
};

class MonsterArea : public Component, public TriggerListener {
public:
    Ref<Monster> owner;

    void Describe(Fields& f) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace qinglan
