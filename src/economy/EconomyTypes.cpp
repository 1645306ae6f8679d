#include "economy/EconomyTypes.h"

#include "economy/crafting/PlayerCrafting.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/trading/PlayerTrading.h"
#include "economy/upgrade/PlayerUpgrade.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

void AddEconomyTypes(TypeRegistry& types) {
    types.Add<PlayerCrafting, PlayerGathering, PlayerItemMall, PlayerTrading, PlayerUpgrade>();
}

}  // namespace qinglan
