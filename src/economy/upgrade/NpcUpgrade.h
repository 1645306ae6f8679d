// The smith's enhancement service: every player may use the bench, which opens beside the bag.
#pragma once

#include "core/entity/NpcOffer.h"
#include "platform/scene/Event.h"

namespace qinglan {

class NpcUpgrade : public NpcOffer {
public:
    // On the player's client: the bench and bag windows open here, and the dialogue closes.
    Event<> onOpenUpgrade;

    void Describe(Fields& f) override;

    bool HasOffer(Player&) override { return true; }
    std::string GetOfferName() override { return "装备强化"; }
    void OnSelect(Player& player) override;
};

}  // namespace qinglan
