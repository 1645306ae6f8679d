/*
 * Choosing the offer fires the content's event, and only where ClientOnly() holds; nothing else
 * happens here.
 */
#include "minigames/wheel/NpcPickerWheel.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void NpcPickerWheel::Describe(Fields& f) {
    f.value("onOpenPickerWheel", onOpenPickerWheel);
}

void NpcPickerWheel::OnSelect(Player&) {
    if (!ClientOnly()) return;
    onOpenPickerWheel.Invoke();
}

}  // namespace qinglan
