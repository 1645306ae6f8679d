#include "economy/gem/PlayerGem.h"

#include "core/entity/Player.h"
#include "items/GemItem.h"
#include "items/PlayerInventory.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void PlayerGem::Describe(Fields& f) {
    ItemContainer::Describe(f);
    f.link("player", player);
}

void PlayerGem::SwapInventoryEquip(int inventoryIndex, int gemIndex) {
    if (!player) return;
    PlayerInventory* bag = object().Get<PlayerInventory>();
    if (!bag || !bag->InventoryOperationsAllowed()) return;
    if (!bag->slots.Has(inventoryIndex) || !slots.Has(gemIndex)) return;
    const ItemSlot carried = bag->slots[inventoryIndex];
    if (carried.amount > 0) {
        // Goods promised to a sale or a bench stay where the promise can find them.
        if (carried.isLock) return;
        const auto* gem = dynamic_cast<const GemItem*>(&carried.item.data());
        if (!gem || !gem->CanEquip(*player, inventoryIndex, gemIndex)) return;
    }
    bag->slots.Set(inventoryIndex, slots[gemIndex]);
    slots.Set(gemIndex, carried);
}

}  // namespace qinglan
