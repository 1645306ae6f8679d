#include "economy/trading/PlayerTrading.h"

#include "core/entity/Player.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void PlayerTrading::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
}

Player* PlayerTrading::FindPlayerFromInvitation() const {
    if (!ServerOnly()) return nullptr;
    if (requestFrom.value().empty()) return nullptr;
    const auto& online = Player::onlinePlayers(world());
    const auto found = online.find(requestFrom.value());
    return found != online.end() ? found->second.get() : nullptr;
}

void PlayerTrading::Cleanup() {
    if (!ServerOnly()) return;
    requestFrom = "";
}

}  // namespace qinglan
