// A player's enhancement of a worn item. It runs as a crafting of one second; the flag tells the crafting's end that
// this one is an enhancement.
#pragma once

#include "platform/replication/Replicated.h"
#include "platform/scene/Event.h"

namespace qinglan {

class PlayerUpgrade : public Replicated {
public:
    bool upgradePending = false;

    // Runs when the enhancement's time is over.
    Event<> onUpgrade;

    void Describe(Fields& f) override;
    void Upgrade();
};

}  // namespace qinglan
