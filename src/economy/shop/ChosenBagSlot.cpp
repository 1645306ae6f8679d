/*
 * Keeps the client's open drop windows in a per-world registry, looked up by slot kind.
 */
#include "economy/shop/ChosenBagSlot.h"

#include "platform/scene/World.h"

namespace qinglan {

ChosenBagSlots& ChosenBagSlots::Of(World& world) {
    return world.Service<ChosenBagSlots>();
}

void ChosenBagSlots::Unregister(const std::string& kind, const Component& window) {
    const auto found = _windows.find(kind);
    // A newer window may have registered under the same kind, and the older one's leaving must not
    // remove it.
    if (found != _windows.end() && found->second.get() == &window) _windows.erase(found);
}

ChosenBagSlot* ChosenBagSlots::Find(std::string_view kind) const {
    const auto found = _windows.find(kind);
    return found == _windows.end() ? nullptr : dynamic_cast<ChosenBagSlot*>(found->second.get());
}

}  // namespace qinglan
