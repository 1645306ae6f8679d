/*
 * Registers the types of the battleship, chess, match-three, presence-check and prize-wheel
 * minigames with the registry it is given, and keeps no state of its own.
 */
#include "minigames/MinigameTypes.h"

#include "minigames/battleship/NpcBattleShip.h"
#include "minigames/battleship/PlayerBattleShip.h"
#include "minigames/battleship/UIBattleShip.h"
#include "minigames/chess/UIChessMarathon.h"
#include "minigames/match3/GameGrid.h"
#include "minigames/match3/Screens.h"
#include "minigames/presence/UILieDetector.h"
#include "minigames/wheel/NpcPickerWheel.h"
#include "minigames/wheel/PickerWheel.h"
#include "minigames/wheel/PickerWheelTable.h"
#include "minigames/wheel/WheelDisc.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

// Types are listed one by one, slots and kinds of level included, so a new one needs its own entry
// here.
void AddMinigameTypes(TypeRegistry& types) {
    types.Add<PlayerBattleShip>();
    types.Add<UIChessMarathon, ChessMarathonSlot>();
    types.Add<UILieDetector, PlayerLieDetector>();
    types.Add<Match3::GamePiece, Match3::MovablePiece, Match3::ColorPiece, Match3::ClearablePiece,
              Match3::ClearLinePiece, Match3::ClearColorPiece, Match3::GameGrid>();
    types.Add<Match3::Levels::Level, Match3::Levels::LevelTimer, Match3::Levels::LevelMoves,
              Match3::Levels::LevelObstacles, Match3::Hud, Match3::GameOver, Match3::LevelSelect, Match3::Entrance,
              Match3::BoardCamera>();
    types.Add<NpcBattleShip, UIBattleShip, BattleShipSlot>();
    // PickerWheelOpener, through which the ticket item reaches the wheel, belongs to the items
    // code and is not among these.
    types.Add<NpcPickerWheel, PickerWheelTable, PickerWheel, WheelDisc>();
}

}  // namespace qinglan
