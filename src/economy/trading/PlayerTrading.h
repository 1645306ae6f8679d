// A player's side of a trade with another player. Two players who have asked each other stand in "TRADING"; each
// offers gold and up to six bag slots, locks the offer and accepts, and the second accept exchanges both offers at
// once. The offer points at bag slots and copies nothing, so the exchange checks again that each slot still holds
// what was locked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "items/ItemSlot.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/SyncList.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class Entity;
class Player;
class PlayerInventory;

enum class TradingState : int32_t { Free = 0, Locked = 1, Accepted = 2 };

class PlayerTrading : public Replicated {
public:
    static constexpr int offerSlots = 6;
    static constexpr int64_t maxOfferGold = 999999999;

    Ref<Player> player;
    Ref<PlayerInventory> inventory;
    Synced<std::string> requestFrom{this};  // the name of the player who asked to trade, or whom we accepted
    Synced<TradingState> state{this};
    Synced<int64_t> offerGold{this};
    SyncList<int32_t> offerItems{this};  // bag indices, -1 for an empty offer slot

    Command<> CmdSendRequest{this, "CmdSendRequest", &PlayerTrading::SendRequest};
    Command<> CmdAcceptRequest{this, "CmdAcceptRequest", &PlayerTrading::AcceptRequest};
    Command<> CmdDeclineRequest{this, "CmdDeclineRequest", &PlayerTrading::DeclineRequest};
    Command<> CmdCancel{this, "CmdCancel", &PlayerTrading::Cancel};
    Command<> CmdLockOffer{this, "CmdLockOffer", &PlayerTrading::LockOffer};
    Command<int64_t> CmdOfferGold{this, "CmdOfferGold", &PlayerTrading::OfferGold};
    Command<int32_t, int32_t> CmdOfferItem{this, "CmdOfferItem", &PlayerTrading::OfferItem};
    Command<int32_t> CmdClearOfferItem{this, "CmdClearOfferItem", &PlayerTrading::ClearOfferItem};
    Command<> CmdAcceptOffer{this, "CmdAcceptOffer", &PlayerTrading::AcceptOffer};

    void Describe(Fields& f) override;
    void OnStartServer() override;

    bool CanStartTrade() const;
    bool CanStartTradeWith(const Entity* entity) const;
    bool IsTrading() const;

    // The online player whose name stands in `requestFrom`.
    Player* FindPlayerFromInvitation() const;
    // Every way out of a trade ends here, so that nothing of it is left for the next one.
    void Cleanup();

    bool IsInventorySlotTradable(int index) const;
    // Gold still there, and every offered slot still holding exactly what was locked, unreserved.
    bool IsOfferStillValid() const;
    int OfferItemSlotAmount() const;
    int InventorySlotsNeededForTrade() const;

    // Owning client: what the trade window's drops send.
    void OnDragAndDrop_InventorySlot_TradingSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndClear_TradingSlot(int32_t slotIndex);

private:
    void SendRequest();
    void AcceptRequest();
    void DeclineRequest();
    void Cancel();
    void LockOffer();
    void OfferGold(int64_t amount);
    void OfferItem(int32_t inventoryIndex, int32_t offerIndex);
    void ClearOfferItem(int32_t offerIndex);
    void AcceptOffer();

    // Both in "TRADING", facing each other and naming each other: the only pair whose accepts may exchange.
    bool IsPartnerOf(const Player& other) const;
    const std::string& ownName() const;

    // What each offer slot held when the offer was locked; the exchange moves only exactly that.
    std::array<ItemSlot, offerSlots> _locked{};
};

// One wear stage more for equipment and rings that pass from one player to another.
Item WornByHandover(Item item);

// Writes both players to the store in one transaction, so that a crash after a handover keeps both sides or neither.
void SaveBothSides(Player& one, Player& other);

}  // namespace qinglan
