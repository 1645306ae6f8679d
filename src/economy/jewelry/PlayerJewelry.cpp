#include "economy/jewelry/PlayerJewelry.h"

#include "core/entity/Player.h"
#include "items/JewelryItem.h"
#include "items/PlayerInventory.h"
#include "platform/scene/Fields.h"

namespace qinglan {

namespace {

// The bag slot that may be exchanged now: bag operations allowed, a slot that exists, and no reserved goods in it.
PlayerInventory* ExchangeableBag(const PlayerJewelry& jewelry, int inventoryIndex) {
    PlayerInventory* bag = jewelry.object().Get<PlayerInventory>();
    if (!bag || !bag->InventoryOperationsAllowed() || !bag->slots.Has(inventoryIndex)) return nullptr;
    const ItemSlot& slot = bag->slots[inventoryIndex];
    return slot.amount > 0 && slot.isLock ? nullptr : bag;
}

}  // namespace

void PlayerJewelry::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
}

void PlayerJewelry::SwapInventoryEquip(int inventoryIndex) {
    PlayerInventory* bag = ExchangeableBag(*this, inventoryIndex);
    if (!bag) return;
    const ItemSlot carried = bag->slots[inventoryIndex];
    if (carried.amount <= 0) return;
    const auto* ring = dynamic_cast<const JewelryItem*>(&carried.item.data());
    if (!ring || ring->category != "戒指") return;
    Synced<ItemSlot>& target = Ring1.value().amount <= 0 ? Ring1 : Ring2;
    bag->slots.Set(inventoryIndex, target.value());
    target = carried;
}

void PlayerJewelry::SwapInventorySkin(int inventoryIndex) {
    PlayerInventory* bag = ExchangeableBag(*this, inventoryIndex);
    if (!bag) return;
    const ItemSlot carried = bag->slots[inventoryIndex];
    if (carried.amount > 0 && !dynamic_cast<const SkinItem*>(&carried.item.data())) return;
    bag->slots.Set(inventoryIndex, skin.value());
    skin = carried;
}

}  // namespace qinglan
