/*
 * Binds the opening event for content and, once the offer is chosen, raises it only where
 * ClientOnly() holds.
 */
#include "minigames/battleship/NpcBattleShip.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void NpcBattleShip::Describe(Fields& f) {
    f.value("onOpenBattleShip", onOpenBattleShip);
}

void NpcBattleShip::OnSelect(Player&) {
    if (!ClientOnly()) return;
    onOpenBattleShip.Invoke();
}

}  // namespace qinglan
