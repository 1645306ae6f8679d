// A player's stall: bag slots listed at a gold price under a stall name, shown to everyone as a bubble over the
// seller, which other players open by clicking the seller. A row remembers what it lists, and the listed slot stays
// reserved until it is sold or withdrawn. The stall lives in memory only: it is gone when the seller leaves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "items/ItemSlot.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/SyncList.h"
#include "platform/replication/Synced.h"
#include "platform/scene/Event.h"

namespace qinglan {

class Object;
class Player;
class PlayerInventory;
class TextLabel;

class PlayerShop : public Replicated {
public:
    static constexpr int32_t maxPrice = 999999999;

    Ref<Player> player;
    Ref<PlayerInventory> inventory;
    Ref<Object> bubble;  // shown over the seller while the stall has rows
    Ref<TextLabel> shopNameText;
    Synced<std::string> shopName{this};
    SyncList<int32_t> saleItems{this};  // bag indices, one a row
    SyncList<int32_t> saleGold{this};  // each row's price
    // On the local player's client: the stall panel's opening, bound in content.
    Event<> onOpenStall;

    Command<int32_t, int32_t, std::string> CmdAddItem{this, "CmdAddItem", &PlayerShop::AddItem};
    Command<int32_t> CmdClearItem{this, "CmdClearItem", &PlayerShop::ClearItem};
    // The row, and the bag index and price the buyer saw: a stall that changed under the buyer's click sells nothing.
    Command<int32_t, int32_t, int32_t> CmdBuyItem{this, "CmdBuyItem", &PlayerShop::BuyItem};

    void Describe(Fields& f) override;
    void LateUpdate() override;

    int Rows() const { return saleItems.size(); }
    bool HasRow(int row) const { return row >= 0 && row < Rows(); }

    // Client, bound to the player's interaction: a click on a player with a stall opens it, another player's only
    // when it is not an enemy and stands within reach.
    void OnInteract();

private:
    void AddItem(int32_t index, int32_t gold, const std::string& name);
    void ClearItem(int32_t row);
    void BuyItem(int32_t row, int32_t index, int32_t price);

    // Whether the row's slot still holds exactly what was listed, still reserved for it.
    bool StillHolds(int row) const;
    void RemoveRow(int row);
    void Release(int index);

    // Server: what each row listed, which is all it sells.
    std::vector<ItemSlot> _goods;
};

}  // namespace qinglan
