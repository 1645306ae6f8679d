#include "items/ItemTypes.h"

#include "items/EquipmentItem.h"
#include "items/GatheringToolItem.h"
#include "items/GemItem.h"
#include "items/JewelryItem.h"
#include "items/MonsterInventory.h"
#include "items/PlainItems.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/UIItemRarity.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

void AddItemTypes(TypeRegistry& types) {
    types.Add<UIItemRarity, PlayerInventory, PlayerEquipment, MonsterInventory>();
    types.Add<ResourceItem, LevelItme, DragUpgradeItem>();
    types.Add<EquipmentItem, WeaponItem, AmmoItem, RarityEquipmentItem, GatheringToolItem>();
    types.Add<GemItem, JewelryItem>();
}

}  // namespace qinglan
