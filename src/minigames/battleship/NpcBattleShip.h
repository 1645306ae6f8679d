// A villager's battle-ship game: anyone may play. The board opens on the player's own client, through a link bound
// in content, and the dialogue closes.
#pragma once

#include "core/entity/NpcOffer.h"
#include "platform/scene/Event.h"

namespace qinglan {

class NpcBattleShip : public NpcOffer {
public:
    Event<> onOpenBattleShip;

    void Describe(Fields& f) override;

    bool HasOffer(Player&) override { return true; }
    std::string GetOfferName() override { return "海战棋"; }
    void OnSelect(Player& player) override;
};

}  // namespace qinglan
