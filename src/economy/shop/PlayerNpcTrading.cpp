/*
 * Runs a player's purchases and sales at the shops of non-player characters, and judges drops on
 * the sell slot. A command first finds the shop through ServingOffer, then asks the same check the
 * window uses, and only then moves gold, coins or goods. The client names just an index and an
 * amount; prices are read from the shop's and items' own data. Bag slots are copied, changed and
 * written back with Set.
 */
#include "economy/shop/PlayerNpcTrading.h"

#include "economy/shop/ChosenBagSlot.h"
#include "economy/shop/NpcService.h"
#include "economy/shop/NpcShops.h"
#include "items/PlayerInventory.h"
#include "items/ScriptableItem.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

// Coin items taken only from slots that no feature has reserved: the counting looks at those alone, and a reserved
// stack (one offered at a stall or the auction) must stay whole for whoever buys it there.
bool RemoveUnreserved(Inventory& bag, const Item& coin, int32_t amount) {
    // Drains stacks in bag order: for 5 coins from stacks of 3 and 4, the first gives 3, the
    // second gives 2 and keeps 2. An amount of 0 touches nothing and succeeds.
    for (int i = 0; i < bag.slots.size() && amount > 0; ++i) {
        ItemSlot slot = bag.slots[i];
        if (slot.isEmpty() || slot.isLock || !(slot.item == coin)) continue;
        amount -= slot.DecreaseAmount(amount);
        bag.slots.Set(i, slot);
    }
    return amount == 0;
}

}  // namespace

void PlayerNpcTrading::Describe(Fields& f) {
    f.link("player", player);
    f.link("inventory", inventory);
    f.listener("OnDragAndDrop_InventorySlot_NpcSellSlot", &PlayerNpcTrading::OnDragAndDrop_InventorySlot_NpcSellSlot);
    f.listener("OnDragAndClear_NpcSellSlot", &PlayerNpcTrading::OnDragAndClear_NpcSellSlot);
}

void PlayerNpcTrading::BuyItem(int32_t index, int32_t amount) {
    const NpcTrading* shop = ServingOffer<NpcTrading>(*player, &Npc::trading);
    const ScriptableItem* goods = shop ? shop->Goods(index) : nullptr;
    // Both payment and room are settled here, before the gold is taken, because nothing below can
    // turn back.
    if (!goods || !MayBuy(*goods, amount)) return;

    player->SetGold(player->gold() - int64_t{amount} * goods->buyPrice);
    inventory->Add(Item(*goods), amount);
}

bool PlayerNpcTrading::MayBuy(const ScriptableItem& goods, int32_t amount) const {
    // One purchase is limited to a single full stack. The price below is multiplied in 64 bits,
    // since 1000 pieces at 3000000 gold would overflow 32.
    if (!player || !inventory || amount < 1 || amount > goods.maxStack) return false;
    return player->gold() >= int64_t{amount} * goods.buyPrice && inventory->CanAdd(Item(goods), amount);
}

bool PlayerNpcTrading::MayBuyForCoins(const HonorShopItem& entry, const Item& coin, int32_t amount) const {
    if (!inventory || amount < 1 || amount > entry.item->maxStack) return false;
    return inventory->Count(coin) >= int64_t{amount} * entry.requireCoin &&
           inventory->CanAdd(Item(*entry.item), amount);
}

bool PlayerNpcTrading::MaySell(int32_t bagIndex) const {
    if (!inventory || !inventory->slots.Has(bagIndex)) return false;
    const ItemSlot& slot = inventory->slots[bagIndex];
    // The two locks differ: `islock` is a mark on the item itself, `isLock` the reservation of its
    // bag slot.
    return !slot.isEmpty() && slot.item.sellable() && !HasSummonedOut(slot.item) && !slot.item.islock && !slot.isLock;
}

void PlayerNpcTrading::SellItem(int32_t index, int32_t amount) {
    if (!ServingOffer<NpcTrading>(*player, &Npc::trading) || !MaySell(index)) return;
    ItemSlot slot = inventory->slots[index];
    if (amount < 1 || amount > slot.amount) return;

    player->SetGold(player->gold() + int64_t{amount} * slot.item.sellPrice());
    slot.DecreaseAmount(amount);
    inventory->slots.Set(index, slot);
}

void PlayerNpcTrading::BuyHonorItem(int32_t index, int32_t amount) {
    const NpcHonorShop* shop = ServingOffer<NpcHonorShop>(*player, &Npc::honorShop);
    const HonorShopItem* entry = shop && shop->coinType ? shop->Row(index) : nullptr;
    if (!entry) return;
    const Item coin(*shop->coinType);
    if (!MayBuyForCoins(*entry, coin, amount)) return;
    // Coins leave before the goods arrive, but room was tested with the coins still in the bag, so
    // a slot freed by paying does not count.
    if (!RemoveUnreserved(*inventory, coin, static_cast<int32_t>(int64_t{amount} * entry->requireCoin))) return;

    inventory->Add(Item(*entry->item), amount);
}

// Only the bag index, the first of the pair, matters. Nothing is sold yet: the window just
// remembers the slot.
void PlayerNpcTrading::OnDragAndDrop_InventorySlot_NpcSellSlot(std::array<int32_t, 2> slotIndices) {
    const int32_t from = slotIndices[0];
    if (!MaySell(from)) return;
    if (ChosenBagSlot* window = ChosenBagSlots::Of(world()).Find(sellSlotKind)) {
        window->ChooseBagSlot(from, inventory->slots[from].amount);
    }
}

void PlayerNpcTrading::OnDragAndClear_NpcSellSlot(int32_t) {
    if (ChosenBagSlot* window = ChosenBagSlots::Of(world()).Find(sellSlotKind)) window->ClearBagSlot();
}

}  // namespace qinglan
