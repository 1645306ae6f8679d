#include "minigames/MinigameTypes.h"

#include "minigames/battleship/NpcBattleShip.h"
#include "minigames/battleship/PlayerBattleShip.h"
#include "minigames/battleship/UIBattleShip.h"
#include "minigames/wheel/NpcPickerWheel.h"
#include "minigames/wheel/PickerWheel.h"
#include "minigames/wheel/PickerWheelTable.h"
#include "minigames/wheel/WheelDisc.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

void AddMinigameTypes(TypeRegistry& types) {
    types.Add<PlayerBattleShip>();
    types.Add<NpcBattleShip, UIBattleShip, BattleShipSlot>();
    types.Add<NpcPickerWheel, PickerWheelTable, PickerWheel, WheelDisc>();
}

}  // namespace qinglan
