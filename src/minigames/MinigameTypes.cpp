#include "minigames/MinigameTypes.h"

#include "minigames/battleship/PlayerBattleShip.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

void AddMinigameTypes(TypeRegistry& types) {
    types.Add<PlayerBattleShip>();
}

}  // namespace qinglan
