// The prizes of the minigames. The games are played on the client alone; these three claims are all that any of them
// sends to the server, which takes them at their word and checks only what it can: the tier, the piece, the ticket.
#pragma once

#include <vector>

#include "platform/replication/RemoteCall.h"

namespace qinglan {

class Player;
class ScriptableItem;

class PlayerBattleShip : public Replicated {
public:
    std::vector<const ScriptableItem*> award;  // the prize of each battle-ship tier, the best last
    const ScriptableItem* award_Plinkett = nullptr;  // the prize of each bubble cleared in match-3
    Ref<Player> player;

    Command<int32_t> CmdAddAward_BattleShip{this, "CmdAddAward_BattleShip", &PlayerBattleShip::AddAwardBattleShip};
    Command<> CmdAddAward_Plinkett{this, "CmdAddAward_Plinkett", &PlayerBattleShip::AddAwardPlinkett};
    Command<int32_t> CmdAddAward_PickerWheel{this, "CmdAddAward_PickerWheel", &PlayerBattleShip::AddAwardPickerWheel};

    void Describe(Fields& f) override;

private:
    void AddAwardBattleShip(int32_t tier);
    void AddAwardPlinkett();
    void AddAwardPickerWheel(int32_t piece);
};

}  // namespace qinglan
