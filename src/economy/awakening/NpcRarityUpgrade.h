// The awakening service of a bench keeper: every player may use it.
#pragma once

#include <string>

#include "core/entity/NpcOffer.h"
#include "platform/scene/Event.h"

namespace qinglan {

class NpcRarityUpgrade : public NpcOffer {
public:
    std::string offerName = "装备觉醒";
    // On the player's client: the awakening window opens here, and the dialogue closes.
    Event<> onOpenRarityUpgrade;

    void Describe(Fields& f) override;

    bool HasOffer(Player&) override { return true; }
    std::string GetOfferName() override { return offerName; }
    void OnSelect(Player& player) override;
};

}  // namespace qinglan
