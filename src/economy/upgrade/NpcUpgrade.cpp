/*
 * Opens the upgrade window on the client when its offer is selected; elsewhere selection does
 * nothing.
 */
#include "economy/upgrade/NpcUpgrade.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void NpcUpgrade::Describe(Fields& f) {
    f.value("onOpenUpgrade", onOpenUpgrade);
}

void NpcUpgrade::OnSelect(Player&) {
    if (!ClientOnly()) return;
    onOpenUpgrade.Invoke();
}

}  // namespace qinglan
