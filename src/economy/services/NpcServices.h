// Two services of non-player characters. The reviver brings the dead creature of a pet or mount item back to full
// health for the item's price; the teleporter sends the player to a fixed place, perhaps only within a level band.
#pragma once

#include <cstdint>
#include <string>

#include "core/entity/NpcOffer.h"
#include "core/world/TravelPoint.h"
#include "platform/scene/Event.h"

namespace qinglan {

class NpcRevive : public NpcOffer {
public:
    // On the player's client: the revive and bag windows open here, and the dialogue closes.
    Event<> onOpenRevive;

    void Describe(Fields& f) override;

    bool HasOffer(Player&) override { return true; }
    std::string GetOfferName() override { return "复活"; }
    void OnSelect(Player& player) override;
};

class NpcTeleport : public NpcOffer {
public:
    TravelPoint destination;  // unset while it has no name
    int32_t maxLevel = 0;  // 0: no upper limit; else the player's level must be below it
    int32_t minLevel = 0;  // 0: no lower limit; else the player's level must reach it

    void Describe(Fields& f) override;

    bool HasOffer(Player&) override { return destination.IsSet(); }
    // The band is in the name, so that a player who may not go sees why.
    std::string GetOfferName() override;
    // On the player's client: asks for the journey when the band lets the player go; else nothing.
    void OnSelect(Player& player) override;

    bool LetsThrough(int32_t level) const;
};

}  // namespace qinglan
