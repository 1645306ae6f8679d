// The jeweller's gem bench service: every player may use it.
#pragma once

#include <string>

#include "core/entity/NpcOffer.h"
#include "platform/scene/Event.h"

namespace qinglan {

class NpcGemUpgrade : public NpcOffer {
public:
    std::string offerName = "宝石强化";
    // On the player's client: the gem bench window opens here, and the dialogue closes.
    Event<> onOpenGemUpgrade;

    void Describe(Fields& f) override;

    bool HasOffer(Player&) override { return true; }
    std::string GetOfferName() override { return offerName; }
    void OnSelect(Player& player) override;
};

}  // namespace qinglan
