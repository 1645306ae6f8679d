#include "items/PlayerEquipment.h"

#include "core/entity/Player.h"
#include "items/EquipmentItem.h"
#include "items/PlayerInventory.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void EquipmentInfo::Describe(Fields& f) {
    f.value("requiredCategory", requiredCategory);
    f.value("defaultItem", defaultItem);
}

void PlayerEquipment::Describe(Fields& f) {
    Equipment::Describe(f);
    f.link("player", player);
    f.link("inventory", inventory);
    f.value("slotInfo", slotInfo);
}

void PlayerEquipment::SwapInventoryEquip(int inventoryIndex, int equipmentIndex) {
    if (!ServerOnly()) return;
    Player* owner = player.get();
    if (!owner || !inventory->InventoryOperationsAllowed() || inventoryIndex < 0) return;
    if (equipmentIndex < 0 || inventoryIndex >= inventory->slots.size() || equipmentIndex >= slots.size()) return;

    const ItemSlot fromBag = inventory->slots[inventoryIndex];
    const ItemSlot worn = slots[equipmentIndex];
    // A reserved slot holds goods that another feature has promised: a sale offer, a bench.
    if ((!fromBag.isEmpty() && fromBag.isLock) || (!worn.isEmpty() && worn.isLock)) return;
    if (!fromBag.isEmpty()) {
        const auto* equipment = dynamic_cast<const EquipmentItem*>(&fromBag.item.data());
        if (!equipment || !equipment->CanEquip(*owner, inventoryIndex, equipmentIndex)) return;
    }

    slots.Set(equipmentIndex, fromBag);
    inventory->slots.Set(inventoryIndex, worn);
}

}  // namespace qinglan
