// The trigger area of a gathering place. On each client the local player claims the place by walking in and gives
// the claim up by walking out; the server hears of it through the player's claim command.
#pragma once

#include "platform/physics/TriggerListener.h"
#include "platform/scene/Component.h"

namespace qinglan {

class GatheringPlace;
class Player;

class GatheringCollider2D : public Component, public TriggerListener {
public:
    Ref<GatheringPlace> place;

    void Describe(Fields& f) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    // The client's own player, when `other` is its body.
    Player* LocalPlayerBody(Collider& other) const;
};

}  // namespace qinglan
