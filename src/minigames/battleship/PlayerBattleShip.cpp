#include "minigames/battleship/PlayerBattleShip.h"

#include "core/entity/Player.h"
#include "items/Item.h"
#include "items/PlayerInventory.h"
#include "items/ScriptableItem.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

// Every prize comes in twos. A full bag keeps nothing back: the claim is the client's and is made once.
constexpr int prizeAmount = 2;

void Give(Player& player, const ScriptableItem* prize) {
    auto* bag = player.object().Get<PlayerInventory>();
    if (!bag || !prize) return;
    bag->Add(Item(*prize), prizeAmount);
}

}  // namespace

void PlayerBattleShip::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("award", award);
    f.value("award_Plinkett", award_Plinkett);
    f.link("player", player);
}

void PlayerBattleShip::AddAwardBattleShip(int32_t tier) {
    if (tier < 0 || tier >= static_cast<int32_t>(award.size())) return;
    Give(*player, award[static_cast<size_t>(tier)]);
}

void PlayerBattleShip::AddAwardPlinkett() {
    Give(*player, award_Plinkett);
}

// TODO(prize wheel): the ticket and the piece.
void PlayerBattleShip::AddAwardPickerWheel(int32_t /*piece*/) {}

}  // namespace qinglan
