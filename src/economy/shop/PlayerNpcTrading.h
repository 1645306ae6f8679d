// A player's side of the shops of non-player characters: buying for gold, selling for gold and buying for the honor
// shop's coin items. Each command changes the player's gold or coins and the bag together, or nothing at all.
// The owning client's drops on the shop window's sell slot are judged here too.
#pragma once

#include <array>
#include <cstdint>

#include "platform/replication/RemoteCall.h"

namespace qinglan {

struct Item;
class Player;
class PlayerInventory;
class ScriptableItem;
struct HonorShopItem;

class PlayerNpcTrading : public Replicated {
public:
    static constexpr const char* sellSlotKind = "NpcSellSlot";

    Ref<Player> player;
    Ref<PlayerInventory> inventory;

    Command<int32_t, int32_t> CmdBuyItem{this, "CmdBuyItem", &PlayerNpcTrading::BuyItem};
    Command<int32_t, int32_t> CmdSellItem{this, "CmdSellItem", &PlayerNpcTrading::SellItem};
    Command<int32_t, int32_t> CmdBuyHonorItem{this, "CmdBuyHonorItem", &PlayerNpcTrading::BuyHonorItem};

    void Describe(Fields& f) override;

    // Whether the player can pay for `amount` of the goods and has room for them all. The shop window asks the
    // same before it offers the purchase, so that its button never promises what the server refuses.
    bool MayBuy(const ScriptableItem& goods, int32_t amount) const;
    // Likewise for the honor shop, which is paid in coin items that reserved slots do not count.
    bool MayBuyForCoins(const HonorShopItem& entry, const Item& coin, int32_t amount) const;
    // Whether the bag slot holds something the shop may buy; the window asks the same before it offers a sale.
    bool MaySell(int32_t bagIndex) const;

    // Owning client: a bag slot dropped on the sell slot is chosen with its whole amount; one dragged off it is not.
    void OnDragAndDrop_InventorySlot_NpcSellSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndClear_NpcSellSlot(int32_t index);

private:
    void BuyItem(int32_t index, int32_t amount);
    void SellItem(int32_t index, int32_t amount);
    void BuyHonorItem(int32_t index, int32_t amount);
};

}  // namespace qinglan
