#include "economy/services/PlayerNpcTeleport.h"

#include "core/movement/Movement.h"
#include "core/vitals/Level.h"
#include "economy/services/NpcServices.h"
#include "economy/shop/NpcService.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void PlayerNpcTeleport::Describe(Fields& f) {
    f.link("player", player);
}

void PlayerNpcTeleport::Teleport() {
    const NpcTeleport* teleport = ServingOffer<NpcTeleport>(*player, &Npc::teleport);
    if (!teleport || !teleport->destination.IsSet()) return;
    // The client tests the band before it asks; a client of its own making is tested here again.
    if (!player->level || !teleport->LetsThrough(player->level->current)) return;

    if (player->movement) player->movement->Warp(teleport->destination.position);
    // The teleporter is left behind, and with it the windows that it serves.
    player->target = nullptr;
}

}  // namespace qinglan
