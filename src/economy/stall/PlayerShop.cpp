/*
 * Lists reserved bag slots for sale and sells them to other players as whole rows. AddItem records
 * a row in three parallel lists: the bag index, the price and a private copy of the slot. BuyItem
 * runs on the buyer's own component, reaches the seller's stall through the buyer's target and
 * compares that copy with the bag before anything moves. Clients see the indices and prices, while
 * the copies stay on the server.
 */
#include "economy/stall/PlayerShop.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "core/skills/Skills.h"
#include "economy/trading/PlayerTrading.h"
#include "items/PlayerInventory.h"
#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/view/TextLabel.h"

namespace qinglan {
namespace {

// The seller's share of a sale: a twentieth leaves the game, as in every trade between players.
int64_t AfterFee(int64_t gold) {
    // Rounds down in whole gold: a price of 1000 pays the seller 950, a price of 19 pays 18, and a
    // price of 1 pays nothing.
    return gold * 19 / 20;
}

}  // namespace

void PlayerShop::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.link("inventory", inventory);
    f.optionalLink("bubble", bubble);
    f.optionalLink("shopNameText", shopNameText);
    f.value("onOpenStall", onOpenStall);
    f.listener("OnInteract", &PlayerShop::OnInteract);
}

void PlayerShop::LateUpdate() {
    if (Network::Of(world()).isDedicatedServer() || !bubble) return;
    const bool open = Rows() > 0;
    if (bubble->activeSelf() != open) bubble->SetActive(open);
    if (open && shopNameText) shopNameText->text = shopName.value();
}

void PlayerShop::OnInteract() {
    const Ref<Player> local = Player::localPlayer(world());
    if (!local || !player || Rows() == 0) return;
    const bool own = local.get() == player.get();
    // A click on a player who can be attacked counts as an attack when the clicker has skills, so
    // it does not open the stall. The owner's own stall skips this test and the distance.
    const bool attacks = local->CanAttack(*player) && local->skills && !local->skills->skills.empty();
    if (!own && (attacks || Utils::ClosestDistance(*local, *player) > local->interactionRange)) return;
    onOpenStall.Invoke();
}

// The row must exist, so callers ask HasRow first. An unequal amount fails as well, because a row
// is sold as the exact stack that was listed.
bool PlayerShop::StillHolds(int row) const {
    const int index = saleItems[row];
    if (!inventory || !inventory->slots.Has(index)) return false;
    const ItemSlot& slot = inventory->slots[index];
    const ItemSlot& listed = _goods[static_cast<size_t>(row)];
    return slot.isLock && slot.amount == listed.amount && slot.item == listed.item;
}

void PlayerShop::Release(int index) {
    if (!inventory || !inventory->slots.Has(index)) return;
    ItemSlot slot = inventory->slots[index];
    slot.isLock = false;
    inventory->slots.Set(index, slot);
}

// The three lists must lose the same row together, or prices and goods would pair up wrongly.
// Later rows move up by one, which is why BuyItem also compares the bag index and price.
void PlayerShop::RemoveRow(int row) {
    saleItems.RemoveAt(row);
    saleGold.RemoveAt(row);
    _goods.erase(_goods.begin() + row);
}

void PlayerShop::AddItem(int32_t index, int32_t gold, const std::string& name) {
    // Only the slot currently put forward in `playerShop` can be listed. Success resets that to
    // -1, so one offer makes one row.
    if (!inventory || !inventory->slots.Has(index) || index != inventory->playerShop.value()) return;
    if (gold < 1 || gold > maxPrice || std::ranges::find(saleItems, index) != saleItems.end()) return;
    // The offer was tested when it was made; the slot may have changed since.
    const ItemSlot& slot = inventory->slots[index];
    if (slot.amount < 1 || !slot.item.hash.asset() || !slot.item.tradable() || slot.item.islock ||
        HasSummonedOut(slot.item)) {
        return;
    }
    shopName = name;
    saleItems.Add(index);
    saleGold.Add(gold);
    _goods.push_back(slot);
    inventory->playerShop = -1;
}

void PlayerShop::ClearItem(int32_t row) {
    if (!HasRow(row)) return;
    // The bag index is read from the row, so the slot must be released before the row goes.
    Release(saleItems[row]);
    RemoveRow(row);
}

void PlayerShop::BuyItem(int32_t row, int32_t index, int32_t price) {
    if (!player || !player->inventory) return;
    Player* seller = player->target.As<Player>().get();
    if (!seller || seller == player.get() || !seller->shop) return;
    // The stall opens only within reach, and a client may name any target: the server measures again.
    if (Utils::ClosestDistance(*player, *seller) > player->interactionRange) return;
    PlayerShop& stall = *seller->shop;
    if (!stall.HasRow(row) || stall.saleItems[row] != index || stall.saleGold[row] != price) return;
    // A row whose slot no longer matches is taken down instead of sold, and the buyer pays
    // nothing.
    if (!stall.StillHolds(row)) {
        stall.Release(index);
        stall.RemoveRow(row);
        return;
    }
    // A copy, because RemoveRow erases the listed one before the sale is over.
    const ItemSlot goods = stall._goods[static_cast<size_t>(row)];
    if (player->gold() < price) return;
    // Wear first: a worn copy no longer stacks with the buyer's new ones, and must still fit.
    const Item worn = WornByHandover(goods.item);
    if (!player->inventory->CanAdd(worn, goods.amount)) return;

    player->inventory->Add(worn, goods.amount);
    player->SetGold(player->gold() - price);
    seller->SetGold(seller->gold() + AfterFee(price));
    // Emptying the slot also drops its reservation, so whatever lands there next is free to use.
    ItemSlot sold = stall.inventory->slots[index];
    sold.amount = 0;
    sold.isLock = false;
    stall.inventory->slots.Set(index, sold);
    stall.RemoveRow(row);
    SaveBothSides(*player, *seller);
}

}  // namespace qinglan
