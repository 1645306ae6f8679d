/*
 * Choosing this offer raises the scene's event on the client alone; anywhere else OnSelect stops
 * at its guard.
 */
#include "economy/gem/NpcGemUpgrade.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void NpcGemUpgrade::Describe(Fields& f) {
    f.value("offerName", offerName);
    f.value("onOpenGemUpgrade", onOpenGemUpgrade);
}

void NpcGemUpgrade::OnSelect(Player&) {
    if (!ClientOnly()) return;
    onOpenGemUpgrade.Invoke();
}

}  // namespace qinglan
