// The character who keeps the rank list: anybody may read it with him. The list itself travels with each player, so
// choosing him only opens the window on the chooser's client.
#pragma once

#include <string>

#include "core/entity/NpcOffer.h"
#include "platform/scene/Event.h"

namespace qinglan {

class NpcRankList : public NpcOffer {
public:
    std::string offerName = "排行榜";
    // On the choosing client: the interface binds the rank-list window's opening and the dialogue's closing here.
    Event<> onOpenRankList;

    void Describe(Fields& f) override;

    bool HasOffer(Player&) override { return true; }
    std::string GetOfferName() override { return offerName; }
    void OnSelect(Player& player) override;
};

}  // namespace qinglan
