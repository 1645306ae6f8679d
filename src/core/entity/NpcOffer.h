// One service of a non-player character: a shop, quests, storage, a bench. Each kind is a component on the
// character's object; the dialogue shows a button for every offer that the player may use now.
#pragma once

#include <string>

#include "platform/replication/Replicated.h"

namespace qinglan {

class Player;

class NpcOffer : public Replicated {
public:
    virtual bool HasOffer(Player& player) = 0;
    virtual std::string GetOfferName() = 0;
    // On the player's client, when the button is clicked.
    virtual void OnSelect(Player& player) = 0;
};

}  // namespace qinglan
