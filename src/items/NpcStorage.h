// The storage service of a non-player character: it opens the account's storage with the bag beside it. The storage
// itself works anywhere; this is only the way to its panel.
#pragma once

#include <cstdint>

#include "core/entity/NpcOffer.h"
#include "platform/scene/Event.h"

namespace qinglan {

class NpcStorage : public NpcOffer {
public:
    int32_t characterLevelRequired = 1;
    // On the player's client: the panels bind the storage and bag panels' opening and the dialogue's closing here.
    Event<> onOpenStorage;

    void Describe(Fields& f) override;

    bool HasOffer(Player& player) override;
    std::string GetOfferName() override { return "储物箱"; }
    void OnSelect(Player& player) override;
};

}  // namespace qinglan
