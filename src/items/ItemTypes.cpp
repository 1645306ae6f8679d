/*
 * Enters the item templates and the components that hold items into the type registry it is given,
 * in a single call that keeps no state of its own.
 */
#include "items/ItemTypes.h"

#include "items/EquipmentItem.h"
#include "items/GatheringToolItem.h"
#include "items/GemItem.h"
#include "items/JewelryItem.h"
#include "items/MonsterInventory.h"
#include "items/NpcStorage.h"
#include "items/PlainItems.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/PlayerLooting.h"
#include "items/PlayerStorage.h"
#include "items/SummonableItem.h"
#include "items/UIItemRarity.h"
#include "items/UserItems.h"
#include "items/WorldItems.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

// The classes are passed as template arguments, so one that is renamed or removed must be changed
// here too, or this will not compile.
void AddItemTypes(TypeRegistry& types) {
    types.Add<UIItemRarity, PlayerInventory, PlayerEquipment, MonsterInventory>();
    types.Add<ResourceItem, LevelItme, DragUpgradeItem>();
    // Kinds of equipment are named one by one beside their base, so a new kind needs its own
    // entry.
    types.Add<EquipmentItem, WeaponItem, AmmoItem, RarityEquipmentItem, GatheringToolItem>();
    types.Add<GemItem, JewelryItem>();
    // Looting, the account storage and the usable kinds.
    types.Add<PlayerLooting, PlayerStorage, NpcStorage>();
    types.Add<PotionItem, BuffItem, ExpItem, PlayerExpToPetItem, CoinItem, VIPItem, ResetAbilityItem, CareerItem>();
    types.Add<LivingSkillItem, ChangeClassItem>();
    types.Add<MountItem, PetItem>();
    types.Add<BoxItem, TownPortalItem, ReviveItem, NpcRevivePotionItem, LieDetectorItem, PickerWheelItem, GMItem>();
    types.Add<PickerWheelOpener, SkinItem, CropItem, AddQuestItem, MonsterScrollItem>();
}

}  // namespace qinglan
