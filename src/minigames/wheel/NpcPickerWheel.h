// A villager's prize wheel: anyone may spin it, with a ticket. The wheel opens on the player's own client, through a
// link bound in content, and the dialogue closes.
#pragma once

#include "core/entity/NpcOffer.h"
#include "platform/scene/Event.h"

namespace qinglan {

class NpcPickerWheel : public NpcOffer {
public:
    Event<> onOpenPickerWheel;

    void Describe(Fields& f) override;

    bool HasOffer(Player&) override { return true; }
    std::string GetOfferName() override { return "幸运大转盘"; }
    void OnSelect(Player& player) override;
};

}  // namespace qinglan
