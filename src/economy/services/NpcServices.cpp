/*
 * Handles the choice of the revive and teleport entries in a character's dialogue, on the client
 * only. Reviving raises an event for the windows, while teleporting checks the level band and
 * sends a command to the server.
 */
#include "economy/services/NpcServices.h"

#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "economy/services/PlayerNpcTeleport.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void NpcRevive::Describe(Fields& f) {
    f.value("onOpenRevive", onOpenRevive);
}

void NpcRevive::OnSelect(Player&) {
    if (!ClientOnly()) return;
    onOpenRevive.Invoke();
}

void NpcTeleport::Describe(Fields& f) {
    f.value("destination", destination);
    f.value("maxLevel", maxLevel);
    f.value("minLevel", minLevel);
}

std::string NpcTeleport::GetOfferName() {
    std::string name = "传送: " + destination.name;
    if (maxLevel != 0) name += "  等级<" + std::to_string(maxLevel);
    if (minLevel != 0) name += "  等级>=：" + std::to_string(minLevel);
    return name;
}

// The lower limit is included and the upper one is not: with 30 and 60, levels 30 to 59 pass.
// PlayerNpcTeleport applies the same test on the server.
bool NpcTeleport::LetsThrough(int32_t level) const {
    if (maxLevel != 0 && level >= maxLevel) return false;
    return minLevel == 0 || level >= minLevel;
}

void NpcTeleport::OnSelect(Player& player) {
    if (!ClientOnly()) return;
    if (!player.level || !LetsThrough(player.level->current)) return;
    if (player.npcTeleport) player.npcTeleport->CmdNpcTeleport();
}

}  // namespace qinglan
