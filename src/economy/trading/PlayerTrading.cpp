/*
 * Carries a trade between two players from the invitation to the exchange. `requestFrom` links the
 * pair: an invitation writes the inviter's name at the invited player, and accepting it writes the
 * other name back. Offers can change only while `state` is Free; LockOffer then remembers the
 * offered slots, and the second AcceptOffer checks both sides again before moving anything. Player
 * states are only read here, never set, and a trade is ended by emptying the names. WornByHandover
 * and SaveBothSides also serve the stalls.
 */
#include "economy/trading/PlayerTrading.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <vector>

#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "core/vitals/Energy.h"
#include "items/EquipmentItem.h"
#include "items/JewelryItem.h"
#include "items/PlayerInventory.h"
#include "net/database/Database.h"
#include "platform/base/Log.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

// Items gain no further wear from this stage on: a handover takes 9 to 10, and 10 stays 10.
constexpr int32_t maxWear = 10;
constexpr std::string_view ringCategory = "戒指";

// What the receiver of gold gets: a twentieth leaves the game, so that passing gold back and forth costs something.
int64_t AfterFee(int64_t gold) {
    // Whole gold, rounded down: 100 arrives as 95, 19 as 18, and a single coin as nothing.
    return gold * 19 / 20;
}

bool Alive(const Player& player) {
    return player.health && player.health->current() > 0;
}

// Empties each offered slot into a queue of what the other side receives, worn by the handover.
std::deque<ItemSlot> TakeOffer(PlayerTrading& side) {
    // Must run for both sides before either receives, so that the slots given away count as room.
    // The offer has to be valid already, as the indices are used here without a check.
    std::deque<ItemSlot> taken;
    for (const int32_t index : side.offerItems) {
        if (index == -1) continue;
        ItemSlot slot = side.inventory->slots[index];
        slot.item = WornByHandover(slot.item);
        taken.push_back(slot);
        ItemSlot emptied = side.inventory->slots[index];
        emptied.amount = 0;
        emptied.isLock = false;
        side.inventory->slots.Set(index, emptied);
    }
    return taken;
}

void Receive(PlayerInventory& bag, std::deque<ItemSlot>& queue) {
    // Fills empty slots in bag order and never merges stacks, which is why room is counted in
    // slots. Whatever finds no place remains in the queue for the caller to notice.
    for (int i = 0; i < bag.slots.size() && !queue.empty(); ++i) {
        if (bag.slots[i].amount != 0) continue;
        bag.slots.Set(i, queue.front());
        queue.pop_front();
    }
}

}  // namespace

Item WornByHandover(Item item) {
    // For the goods handled here, `summonedHealth` serves as the wear counter.
    if (item.summonedHealth > maxWear - 1) return item;
    // An item without a template passes unchanged, since each cast of a null pointer fails.
    const ScriptableItem* data = item.hash.asset();
    if (dynamic_cast<const RarityEquipmentItem*>(data)) {
        // A rarity piece with itemRarity 0 ends in this branch unworn; it is not tried as plain
        // equipment afterwards.
        if (item.itemRarity != 0) ++item.summonedHealth;
    } else if (dynamic_cast<const EquipmentItem*>(data)) {
        ++item.summonedHealth;
    } else if (dynamic_cast<const JewelryItem*>(data) && data->category == ringCategory && item.itemLevel >= 1) {
        ++item.summonedHealth;
    }
    return item;
}

void SaveBothSides(Player& one, Player& other) {
    const Ref<Database> database = Database::singleton(one.world());
    // Without a connected database the handover stands in memory alone, and nothing is held for
    // later.
    if (!database || !database->isConnected()) return;
    Player* const both[] = {&one, &other};
    try {
        // Called after goods and gold have moved. A failed save is therefore logged and not passed
        // on, since the caller has nothing it could take back.
        database->CharacterSaveMany(both, true);
    } catch (const std::exception& failure) {
        // The handover itself stands; the next save of either writes both.
        database->HoldTogether(one, other);
        one.log().Error("saving the handover of {} and {} failed: {}", one.name(), other.name(), failure.what());
    }
}

void PlayerTrading::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.link("inventory", inventory);
    f.listener("OnDragAndDrop_InventorySlot_TradingSlot", &PlayerTrading::OnDragAndDrop_InventorySlot_TradingSlot);
    f.listener("OnDragAndClear_TradingSlot", &PlayerTrading::OnDragAndClear_TradingSlot);
}

void PlayerTrading::OnStartServer() {
    while (offerItems.size() < offerSlots) offerItems.Add(-1);
}

const std::string& PlayerTrading::ownName() const {
    return object().name;
}

bool PlayerTrading::IsTrading() const {
    return player && player->state() == EntityState::trading;
}

bool PlayerTrading::CanStartTrade() const {
    return player && Alive(*player) && !IsTrading();
}

// Both sides must be alive and outside a trade, and the distance is measured against this player's
// own range. A null entity fails the cast and gives false, so callers may pass an unset target.
bool PlayerTrading::CanStartTradeWith(const Entity* entity) const {
    const auto* other = dynamic_cast<const Player*>(entity);
    if (!other || !player || other == player.get() || !other->trading) return false;
    return CanStartTrade() && other->trading->CanStartTrade() &&
           Utils::ClosestDistance(*player, *other) <= player->interactionRange;
}

// Looks the partner up by name on each call and keeps no pointer, so a partner who has gone
// offline simply gives null.
Player* PlayerTrading::FindPlayerFromInvitation() const {
    if (!ServerOnly()) return nullptr;
    if (requestFrom.value().empty()) return nullptr;
    const auto& online = Player::onlinePlayers(world());
    const auto found = online.find(requestFrom.value());
    return found != online.end() ? found->second.get() : nullptr;
}

void PlayerTrading::Cleanup() {
    if (!ServerOnly()) return;
    // A partner left behind still names us: cleared, it leaves the trade too, and cannot accept our next one.
    if (Player* partner = FindPlayerFromInvitation();
        partner && partner->trading && partner->trading->requestFrom.value() == ownName()) {
        partner->trading->requestFrom = "";
    }
    offerGold = 0;
    for (int i = 0; i < offerItems.size(); ++i) offerItems.Set(i, -1);
    _locked = {};
    state = TradingState::Free;
    requestFrom = "";
}

// Says nothing about reservations, item locks or summons; OfferItem and IsOfferStillValid test
// those themselves.
bool PlayerTrading::IsInventorySlotTradable(int index) const {
    if (!inventory || !inventory->slots.Has(index)) return false;
    const ItemSlot& slot = inventory->slots[index];
    return slot.amount > 0 && slot.item.hash.asset() && slot.item.tradable();
}

bool PlayerTrading::IsOfferStillValid() const {
    // Offered gold is never set aside, so it may have been spent since the offer was made.
    if (!ServerOnly() || !player || player->gold() < offerGold.value()) return false;
    for (int i = 0; i < offerItems.size(); ++i) {
        const int32_t index = offerItems[i];
        if (index == -1) continue;
        if (!IsInventorySlotTradable(index)) return false;
        const ItemSlot& slot = inventory->slots[index];
        // Loot topping up the stack, a swap or a reservation since the lock: not what the partner accepted.
        if (slot.isLock || slot.item != _locked[static_cast<size_t>(i)].item ||
            slot.amount != _locked[static_cast<size_t>(i)].amount || HasSummonedOut(slot.item)) {
            return false;
        }
    }
    return true;
}

int PlayerTrading::OfferItemSlotAmount() const {
    if (!ServerOnly()) return 0;
    return static_cast<int>(std::ranges::count_if(offerItems, [](int32_t index) { return index != -1; }));
}

int PlayerTrading::InventorySlotsNeededForTrade() const {
    if (!ServerOnly() || !player) return 0;
    const auto* other = player->target.As<Player>().get();
    if (!other || !other->trading) return 0;
    // Each slot given away makes room for one received. If the partner offers 4 slots and we offer
    // 1, we need 3 free ones; if we offer more than we get, none.
    return std::max(0, other->trading->OfferItemSlotAmount() - OfferItemSlotAmount());
}

void PlayerTrading::OnDragAndDrop_InventorySlot_TradingSlot(std::array<int32_t, 2> slotIndices) {
    const auto [from, to] = slotIndices;
    if (!inventory || !inventory->slots.Has(from)) return;
    const ItemSlot& slot = inventory->slots[from];
    // Spares the server drops that cannot succeed. OfferItem decides, and also refuses reserved
    // slots, locked items and summons that are out.
    if (slot.amount > 0 && slot.item.hash.asset() && slot.item.tradable()) CmdOfferItem(from, to);
}

void PlayerTrading::OnDragAndClear_TradingSlot(int32_t slotIndex) {
    CmdClearOfferItem(slotIndex);
}

void PlayerTrading::SendRequest() {
    if (!player) return;
    auto* other = player->target.As<Player>().get();
    if (!CanStartTradeWith(other)) return;
    // The name is written at the other player, who sees it as an invitation; our own `requestFrom`
    // stays as it was.
    other->trading->requestFrom = ownName();
    log().Info("{} invited {} to trade", ownName(), other->name());
}

void PlayerTrading::AcceptRequest() {
    Player* inviter = FindPlayerFromInvitation();
    if (!inviter || !CanStartTradeWith(inviter)) return;
    // Our `requestFrom` already names the inviter, so with this line each names the other, as
    // IsPartnerOf demands.
    inviter->trading->requestFrom = ownName();
    log().Info("{} accepted {}'s trade request", ownName(), inviter->name());
}

void PlayerTrading::DeclineRequest() {
    requestFrom = "";
}

void PlayerTrading::Cancel() {
    if (!IsTrading()) return;
    // The partner is found through our own `requestFrom`, so theirs is cleared first.
    if (Player* partner = FindPlayerFromInvitation(); partner && partner->trading) partner->trading->requestFrom = "";
    requestFrom = "";
}

void PlayerTrading::LockOffer() {
    if (!IsTrading()) return;
    // The goods are remembered as they stood when the offer left its free state: a second lock, after the partner
    // accepted what was shown, must not take a new picture of slots that have changed since.
    if (state.value() != TradingState::Free) {
        // From Accepted this takes our acceptance back; the remembered goods remain those of the
        // first lock.
        state = TradingState::Locked;
        return;
    }
    for (int i = 0; i < offerItems.size(); ++i) {
        const int32_t index = offerItems[i];
        // An empty offer slot gets an empty record, so nothing from an earlier offer stays behind.
        _locked[static_cast<size_t>(i)] =
            index != -1 && inventory->slots.Has(index) ? inventory->slots[index] : ItemSlot{};
    }
    state = TradingState::Locked;
}

void PlayerTrading::OfferGold(int64_t amount) {
    // The amount is only noted, and the gold stays with the player until the exchange. The upper
    // limit keeps the fee's multiplication far from overflowing.
    if (!IsTrading() || amount < 0 || state.value() != TradingState::Free || amount > maxOfferGold ||
        amount > player->gold()) {
        return;
    }
    offerGold = amount;
}

void PlayerTrading::OfferItem(int32_t inventoryIndex, int32_t offerIndex) {
    if (!IsTrading() || offerIndex < 0 || state.value() != TradingState::Free || offerIndex >= offerItems.size())
        return;
    // One bag slot may stand in the offer only once; listed twice, it would be handed over twice.
    if (std::ranges::find(offerItems, inventoryIndex) != offerItems.end()) return;
    if (!inventory || !inventory->slots.Has(inventoryIndex)) return;
    const ItemSlot& slot = inventory->slots[inventoryIndex];
    if (slot.amount < 1 || slot.isLock || !slot.item.hash.asset() || slot.item.islock || !slot.item.tradable() ||
        HasSummonedOut(slot.item)) {
        return;
    }
    // Only the index is stored and the slot is not reserved, so its contents may still change. The
    // comparison with `_locked` catches that at the exchange.
    offerItems.Set(offerIndex, inventoryIndex);
}

void PlayerTrading::ClearOfferItem(int32_t offerIndex) {
    if (!IsTrading() || offerIndex < 0 || state.value() != TradingState::Free || offerIndex >= offerItems.size())
        return;
    offerItems.Set(offerIndex, -1);
}

// Checks that the other player targets us; that we target them is given by AcceptOffer, which
// passes our own target.
bool PlayerTrading::IsPartnerOf(const Player& other) const {
    return other.trading && other.trading->IsTrading() && other.target.value().get() == player.get() &&
           other.name() == requestFrom.value() && other.trading->requestFrom.value() == ownName();
}

void PlayerTrading::AcceptOffer() {
    if (!IsTrading() || state.value() != TradingState::Locked) return;
    Player* other = player->target.As<Player>().get();
    // After an exchange both requests are empty until the state machine lets the pair go: a second lock and accept
    // in that frame finds no partner and moves nothing again.
    if (!other || !IsPartnerOf(*other)) return;
    PlayerTrading& theirs = *other->trading;
    const TradingState partnerState = theirs.state.value();
    // A partner who has not locked can still change the offer, so our acceptance is not recorded
    // yet.
    if (partnerState == TradingState::Free) return;
    state = TradingState::Accepted;
    // The first to accept stops here. The exchange runs once, in the command of the second, who
    // finds the partner already Accepted.
    if (partnerState == TradingState::Locked) {
        log().Info("first accept by {}", ownName());
        return;
    }
    log().Info("second accept by {}", ownName());

    const auto endTrade = [&] {
        requestFrom = "";
        theirs.requestFrom = "";
    };
    // Nothing has moved up to this point, so a stale offer or a full bag can end the trade for
    // both without undoing anything.
    if (!IsOfferStillValid() || !theirs.IsOfferStillValid()) {
        log().Info("trade canceled (invalid offer)");
        endTrade();
        return;
    }
    if (inventory->SlotsFree() < InventorySlotsNeededForTrade() ||
        theirs.inventory->SlotsFree() < theirs.InventorySlotsNeededForTrade()) {
        endTrade();
        return;
    }

    std::deque<ItemSlot> toThem = TakeOffer(*this);
    std::deque<ItemSlot> toUs = TakeOffer(theirs);
    Receive(*inventory, toUs);
    Receive(*theirs.inventory, toThem);
    if (!toUs.empty() || !toThem.empty()) log().Warning("item trade problem");

    const int64_t ours = offerGold.value();
    const int64_t given = theirs.offerGold.value();
    // Each side pays its full offer and receives the other's less the fee: with 100 against 40, we
    // lose 100 and gain 38, and they lose 40 and gain 95.
    player->SetGold(player->gold() - ours);
    other->SetGold(other->gold() - given);
    player->SetGold(player->gold() + AfterFee(given));
    other->SetGold(other->gold() + AfterFee(ours));
    endTrade();
    SaveBothSides(*player, *other);
}

}  // namespace qinglan
