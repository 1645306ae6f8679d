// What every service of a non-player character asks before its own checks: the player stands idle and targets a
// living character within reach that carries the service. A shop cannot be used across the map, nor by a player who
// is walking, casting or trading, whose goods may be moving elsewhere in the same frame.
#pragma once

#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "core/vitals/Energy.h"

namespace qinglan {

// The offer of that kind on the character that serves the player now; none when any check fails.
template <class Offer>
Offer* ServingOffer(Player& player, Ref<NpcOffer> Npc::*kind) {
    if (player.state() != EntityState::idle) return nullptr;
    Npc* npc = player.target.As<Npc>().get();
    if (!npc || !npc->health || npc->health->current() <= 0) return nullptr;
    Offer* offer = (npc->*kind).As<Offer>().get();
    if (!offer) return nullptr;
    if (!player.collider || !npc->collider) return nullptr;
    return Utils::ClosestDistance(player, *npc) <= player.interactionRange ? offer : nullptr;
}

}  // namespace qinglan
