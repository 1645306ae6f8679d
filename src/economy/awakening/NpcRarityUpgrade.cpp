/*
 * Opens the awakening window by raising an event on the player's client; elsewhere a selection
 * does nothing.
 */
#include "economy/awakening/NpcRarityUpgrade.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void NpcRarityUpgrade::Describe(Fields& f) {
    f.value("offerName", offerName);
    f.value("onOpenRarityUpgrade", onOpenRarityUpgrade);
}

void NpcRarityUpgrade::OnSelect(Player&) {
    if (!ClientOnly()) return;
    onOpenRarityUpgrade.Invoke();
}

}  // namespace qinglan
