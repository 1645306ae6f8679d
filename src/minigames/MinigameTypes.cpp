#include "minigames/MinigameTypes.h"

#include "minigames/battleship/PlayerBattleShip.h"
#include "minigames/chess/UIChessMarathon.h"
#include "minigames/presence/UILieDetector.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

void AddMinigameTypes(TypeRegistry& types) {
    types.Add<PlayerBattleShip>();
    types.Add<UIChessMarathon, ChessMarathonSlot>();
    types.Add<UILieDetector, PlayerLieDetector>();
}

}  // namespace qinglan
