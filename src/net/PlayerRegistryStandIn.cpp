// The accounts need the registry of online players before the player's own rules are linked in. This weak
// definition gives them an empty one; the player's real definition replaces it at link time.
#include "core/entity/Player.h"
#include "platform/scene/World.h"

namespace qinglan {
namespace {

struct OnlinePlayers {
    std::map<std::string, Ref<Player>, std::less<>> byName;
};

}  // namespace

[[gnu::weak]] std::map<std::string, Ref<Player>, std::less<>>& Player::onlinePlayers(World& world) {
    return world.Service<OnlinePlayers>().byName;
}

}  // namespace qinglan
