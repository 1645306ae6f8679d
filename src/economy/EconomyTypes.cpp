#include "economy/EconomyTypes.h"

#include "economy/auction/PlayerAuction.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/dailyrewards/PlayerDailyRewards.h"
#include "economy/gathering/PlantPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/gem/PlayerGem.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "economy/trading/PlayerTrading.h"
#include "economy/upgrade/PlayerUpgrade.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

void AddEconomyTypes(TypeRegistry& types) {
    types.Add<PlayerCrafting, PlayerGathering, PlayerItemMall, PlayerTrading, PlayerUpgrade>();
    types.Add<PlayerGem, PlayerJewelry, PlayerDailyRewards, PlantPlace>();
    types.Add<PlayerAuction>();
}

}  // namespace qinglan
