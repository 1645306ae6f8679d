#include "items/PlayerInventory.h"

#include "core/entity/Player.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void PlayerInventory::Describe(Fields& f) {
    Inventory::Describe(f);
    f.link("player", player);
    f.value("size", size);
    f.value("defaultItems", defaultItems);
}

bool PlayerInventory::InventoryOperationsAllowed() const {
    const Player* owner = player.get();
    if (!owner) return false;
    const std::string& state = owner->state();
    return state == EntityState::idle || state == EntityState::moving || state == EntityState::casting;
}

}  // namespace qinglan
