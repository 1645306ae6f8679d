/*
 * Activates its listed objects in one update and then disables itself, so a later hiding is not
 * undone.
 */
#include "ui/controls/ActivateObjects.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void ActivateObjects::Describe(Fields& f) {
    f.value("objects", objects);
}

void ActivateObjects::Update() {
    for (const Ref<Object>& shown : objects) {
        if (shown) shown->SetActive(true);
    }
    SetEnabled(false);
}

}  // namespace qinglan
