#include "minigames/battleship/PlayerBattleShip.h"

#include "core/entity/Entity.h"
#include "core/entity/Player.h"
#include "items/Item.h"
#include "items/PlayerInventory.h"
#include "items/ScriptableItem.h"
#include "minigames/wheel/PickerWheelTable.h"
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

// The wheel's prize is the client's word too, but it costs a ticket, and here the server can be strict: the piece
// must be one that a spin could stop on, the prize must fit before the ticket goes, and a ticket set aside for a
// sale or a bench stays where it is. A trade under way keeps its goods as they were offered.
void PlayerBattleShip::AddAwardPickerWheel(int32_t piece) {
    const PickerWheelTable* wheel = PickerWheelTable::singleton(world());
    auto* bag = player ? player->object().Get<PlayerInventory>() : nullptr;
    if (!wheel || !bag || !wheel->pickerItem || !wheel->CanWin(piece)) return;
    if (player->state() == EntityState::trading) return;

    const ScriptableItemAndAmount& prize = wheel->wheelPieces[static_cast<size_t>(piece)].itemSlot;
    if (!prize.item || !bag->CanAdd(Item(*prize.item), prize.amount)) return;
    const Item ticket(*wheel->pickerItem);
    for (int i = 0; i < bag->slots.size(); ++i) {
        if (bag->slots[i].amount <= 0 || bag->slots[i].isLock || !(bag->slots[i].item == ticket)) continue;
        ItemSlot slot = bag->slots[i];
        slot.DecreaseAmount(1);
        bag->slots.Set(i, slot);
        bag->Add(Item(*prize.item), prize.amount);
        return;
    }
}

}  // namespace qinglan
