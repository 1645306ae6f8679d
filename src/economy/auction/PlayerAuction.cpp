/*
 * Runs the server's side of the auction commands. Each command first sets the player's wait, then
 * asks Market() for the store and ends quietly without one. Listing, buying, collecting and
 * withdrawing then pass through Stored(), which ties the row's change to the player's save. Buy()
 * is the one entry for three outcomes: it finds the row on the page last sent to the player, reads
 * its present state from the store and hands over to Purchase(), Collect() or Withdraw(). These
 * three reload the page from its start once they have tried their change.
 */
#include "economy/auction/PlayerAuction.h"

#include <optional>

#include "core/entity/Player.h"
#include "economy/trading/PlayerTrading.h"
#include "items/PlayerInventory.h"
#include "net/database/Database.h"
#include "platform/base/Log.h"
#include "platform/orm/Store.h"
#include "platform/scene/Fields.h"
#include "social/chat/PlayerChat.h"

namespace qinglan {

namespace {

// What the offer rules asked of the slot when it was offered; loot, a summons or a use may have changed it since.
bool StillSellable(const ItemSlot& slot) {
    // Two different locks are read here: the slot's isLock must be set, since an offered slot is
    // reserved, while the item's own islock must be clear.
    return slot.amount >= 1 && slot.isLock && slot.item.hash.asset() && slot.item.tradable() && !slot.item.islock &&
           !HasSummonedOut(slot.item);
}

const std::string& DisplayName(const Item& item) {
    return item.itemName().empty() ? item.name() : item.itemName();
}

}  // namespace

void PlayerAuction::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.value("maxPerPage", maxPerPage);
}

int32_t PlayerAuction::ListingLimit() const {
    // A player of VIP level 3 may hold 5 rows; without a linked player the limit is 2.
    return (player ? player->vip.value() : 0) + 2;
}

const std::string& PlayerAuction::ownName() const {
    return object().name;
}

Database* PlayerAuction::Market() {
    // A non-null result also proves that player and inventory are set, so callers use both without
    // checking again.
    if (!player || !player->inventory || player->state() == EntityState::trading) return nullptr;
    const Ref<Database> database = Database::singleton(world());
    return database && database->isConnected() ? database.get() : nullptr;
}

template <class Change>
bool PlayerAuction::Stored(Database& database, Change&& change) {
    PlayerInventory& bag = *player->inventory;
    const std::vector<ItemSlot> slotsBefore = bag.slots.entries();
    const int64_t goldBefore = player->gold();
    const int32_t offerBefore = bag.playerShop;
    try {
        Transaction transaction(database.connection());
        // Leaving here skips the commit but also the restoring below, so a change must return
        // false before it touches the bag, the gold or the offer.
        if (!change()) return false;
        // Saved after the change has run, so that the save holds the new bag and gold.
        database.CharacterSave(*player, true, false);
        transaction.Commit();
        return true;
    } catch (const std::exception& failure) {
        // By now the transaction has been destroyed by leaving the try block, uncommitted if the
        // failure came before the commit; only the values in memory are left to put back.
        bag.slots.Assign(slotsBefore);
        player->SetGold(goldBefore);
        bag.playerShop = offerBefore;
        // The store's trouble is none of the player's doing: thrown on, it would close the player's connection.
        log().Error("auction for {} not stored: {}", ownName(), failure.what());
        if (player->chat) player->chat->TargetMsgInfo("寄售行暂时无法保存，请稍后再试");
        return false;
    }
}

void PlayerAuction::LoadAuctionItem(int32_t offset) {
    if (!player) return;
    player->nextRiskyActionTime = now() + ActionWaitSeconds;
    if (Database* database = Market()) database->LoadAuctionItem(*this, maxPerPage, offset);
}

void PlayerAuction::LoadMyAuctionItem(int32_t offset) {
    if (!player) return;
    player->nextRiskyActionTime = now() + ActionWaitSeconds;
    if (Database* database = Market()) database->LoadMyAuctionItem(*this, maxPerPage, offset);
}

void PlayerAuction::AddAuctionItem(int32_t index, int64_t price) {
    if (!player) return;
    player->nextRiskyActionTime = now() + ActionWaitSeconds;
    Database* database = Market();
    if (!database) return;
    PlayerInventory& bag = *player->inventory;
    // Only the slot currently on offer can be listed, whatever index the client sends.
    if (!bag.slots.Has(index) || index != bag.playerShop.value()) return;
    if (price < MinPrice || price > MaxPrice) return;
    if (!StillSellable(bag.slots[index])) return;
    if (database->CountMyItemOnAuction(*this) >= ListingLimit()) {
        if (player->chat) player->chat->TargetMsgInfo("寄售物品达到上限:" + std::to_string(ListingLimit()));
        return;
    }

    // Copied before the slot is emptied. The copy drops the reservation, which belonged to the bag
    // slot and would otherwise travel with the goods into the row.
    ItemSlot listed = bag.slots[index];
    listed.isLock = false;
    Stored(*database, [&] {
        bag.slots.Set(index, ItemSlot{});
        bag.playerShop = -1;
        database->AddItemOnAuction(ownName(), price, listed);
        return true;
    });
}

void PlayerAuction::Buy(int32_t id) {
    if (!player) return;
    player->nextRiskyActionTime = now() + ActionWaitSeconds;
    Database* database = Market();
    if (!database) return;
    // Only rows on the player's current page can be acted on; an id from elsewhere ends here.
    const int shown = auctionItems.FindIndex([id](const syncAuctionStr& row) { return row.id == id; });
    if (shown < 0) return;
    // A copy, because the handlers below clear the list while they still hold this row by
    // reference.
    const syncAuctionStr row = auctionItems[shown];
    const std::optional<auction> stored = database->CheckItem(id);
    if (!stored) return;

    // The page may be out of date, so the stored row decides: the owner collects a sold row and
    // withdraws an unsold one, another player buys an unsold one, and a row already sold to
    // somebody does nothing.
    if (stored->owner == ownName()) {
        if (stored->buyer) {
            Collect(*database, row);
        } else {
            Withdraw(*database, row);
        }
    } else if (!stored->buyer) {
        Purchase(*database, row);
    }
}

void PlayerAuction::Purchase(Database& database, const syncAuctionStr& row) {
    // A row whose item no longer exists would take the gold and give nothing.
    if (row.itemslot.isEmpty()) return;
    // Wear first: a worn copy may not stack where the new one would, and paid goods must fit as they will arrive.
    ItemSlot goods = row.itemslot;
    goods.item = WornByHandover(goods.item);
    PlayerInventory& bag = *player->inventory;
    if (player->gold() < row.price || !bag.CanAdd(goods.item, goods.amount)) return;

    const bool bought = Stored(database, [&] {
        // The row is claimed first. If that fails, gold and bag are still untouched and there is
        // nothing to undo.
        if (!database.BuyItemAuction(ownName(), row.id)) {
            log().Warning("item already buy");
            return false;
        }
        player->SetGold(player->gold() - row.price);
        bag.Add(goods.item, goods.amount);
        return true;
    });
    // The seller hears of the sale only after the commit, and only while online; the row itself
    // keeps the sale for later.
    if (bought) {
        const auto& online = Player::onlinePlayers(world());
        if (const auto seller = online.find(row.owner);
            seller != online.end() && seller->second && seller->second->chat) {
            seller->second->chat->TargetMsgInfo(DisplayName(goods.item) + "已售出");
        }
    }
    auctionItems.Clear();
    database.LoadAuctionItem(*this, maxPerPage, 0);
}

void PlayerAuction::Collect(Database& database, const syncAuctionStr& row) {
    Stored(database, [&] {
        if (!database.RemoveItemAuction(row.id)) {
            log().Warning("item already remove");
            return false;
        }
        // A price of 15 pays 13 and a price of 1 pays 0, as the share is truncated.
        player->SetGold(player->gold() + SellerShare(row.price));
        return true;
    });
    auctionItems.Clear();
    database.LoadMyAuctionItem(*this, maxPerPage, 0);
}

void PlayerAuction::Withdraw(Database& database, const syncAuctionStr& row) {
    // A row whose item no longer exists can still be taken down; it brings nothing back.
    PlayerInventory& bag = *player->inventory;
    const ItemSlot& goods = row.itemslot;
    // Room is checked before the row is removed; with a full bag the listing simply stays up.
    if (!goods.isEmpty() && !bag.CanAdd(goods.item, goods.amount)) return;

    Stored(database, [&] {
        if (!database.RemoveItemAuction(row.id)) {
            log().Warning("item already remove");
            return false;
        }
        if (!goods.isEmpty()) bag.Add(goods.item, goods.amount);
        return true;
    });
    auctionItems.Clear();
    database.LoadMyAuctionItem(*this, maxPerPage, 0);
}

}  // namespace qinglan
