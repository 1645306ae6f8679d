/*
 * Enters the economy's classes in the registry the caller passes in, which is how content comes to
 * name them. The lists mix components that sit on players and NPCs with assets that those
 * components point to.
 */
#include "economy/EconomyTypes.h"

#include "economy/auction/PlayerAuction.h"
#include "economy/awakening/NpcRarityUpgrade.h"
#include "economy/awakening/PlayerRarityUpgrade.h"
#include "economy/career/PlayerCareerBonus.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/crafting/ScriptableRecipe.h"
#include "economy/dailyrewards/DailyRewards.h"
#include "economy/dailyrewards/PlayerDailyRewards.h"
#include "economy/gathering/GatheringCollider2D.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlantPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/gem/NpcGemUpgrade.h"
#include "economy/gem/PlayerGem.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/itemmall/ScriptableItemMall.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "economy/potence/PlayerPotence.h"
#include "economy/services/NpcServices.h"
#include "economy/services/PlayerNpcRevive.h"
#include "economy/services/PlayerNpcTeleport.h"
#include "economy/shop/NpcShops.h"
#include "economy/shop/PlayerNpcTrading.h"
#include "economy/stall/PlayerShop.h"
#include "economy/trading/PlayerTrading.h"
#include "economy/upgrade/NpcUpgrade.h"
#include "economy/upgrade/PlayerUpgrade.h"
#include "economy/vip/VIP.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

// A new class of this area needs its header included above and an entry in one of these lists;
// without the entry, content cannot name it.
void AddEconomyTypes(TypeRegistry& types) {
    types.Add<PlayerCrafting, PlayerGathering, PlayerItemMall, PlayerTrading, PlayerUpgrade>();
    types.Add<PlayerGem, PlayerJewelry, PlayerDailyRewards, GatheringPlace, PlantPlace, PlayerShop, PlayerAuction>();
    types.Add<ScriptableItemMall, VIP, DailyRewards>();
    types.Add<GatheringCollider2D>();
    // ScriptableCareer has no header of its own and comes with PlayerCareerBonus, whose career
    // table points to such assets.
    types.Add<NpcUpgrade, ScriptableRecipe, ScriptableCareer, PlayerCareerBonus>();
    types.Add<PlayerPotence>();
    // The NPC class is the dialogue entry that opens the window; the player class holds the bench
    // and its commands.
    types.Add<PlayerRarityUpgrade, NpcRarityUpgrade, NpcGemUpgrade>();
    types.Add<NpcTrading, NpcHonorShop, PlayerNpcTrading, NpcRevive, NpcTeleport, PlayerNpcRevive, PlayerNpcTeleport>();
}

}  // namespace qinglan
