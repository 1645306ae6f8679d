// The auction house: a market kept in the store that outlives the seller's time online and the server's process. A
// seller lists the bag slot offered for sale at a fixed price and the goods leave the bag at once; any other player
// buys a row from the page before them, paying the full price; the sale is marked on the row, and the seller later
// collects nine tenths of the price from the own listings, where unsold rows can be taken back too. A player looks at
// one page of rows at a time, filled by the server.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "items/ItemSlot.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/SyncList.h"

namespace qinglan {

class Database;
class Player;

// One row of a page as a client sees it.
struct syncAuctionStr {
    int32_t id = 0;  // the row's key in the store
    std::string owner;  // the seller's character name
    int64_t price = 0;
    std::string buyer;  // "" while unsold
    ItemSlot itemslot;  // empty when the row names an item that no longer exists

    static constexpr auto wire = std::tuple{&syncAuctionStr::id, &syncAuctionStr::owner, &syncAuctionStr::price,
                                            &syncAuctionStr::buyer, &syncAuctionStr::itemslot};

    bool operator==(const syncAuctionStr&) const = default;

    bool sold() const { return !buyer.empty(); }
};

using SyncListAuction = SyncList<syncAuctionStr>;

class PlayerAuction : public Replicated {
public:
    static constexpr int64_t MinPrice = 1;
    static constexpr int64_t MaxPrice = 99999999;
    // Every command holds the panel's buttons back this long, whether it did anything or not.
    static constexpr double ActionWaitSeconds = 1;

    Ref<Player> player;
    // Rows of a page; the server's queries and every client's paging read the one value of the player template.
    int32_t maxPerPage = 8;
    SyncListAuction auctionItems{this};

    Command<int32_t> CmdLoadAuctionItem{this, "CmdLoadAuctionItem", &PlayerAuction::LoadAuctionItem};
    Command<int32_t> CmdLoadMyAuctionItem{this, "CmdLoadMyAuctionItem", &PlayerAuction::LoadMyAuctionItem};
    Command<int32_t, int64_t> CmdAddAuctionItem{this, "CmdAddAuctionItem", &PlayerAuction::AddAuctionItem};
    Command<int32_t> BuyAuctionItem{this, "BuyAuctionItem", &PlayerAuction::Buy};

    void Describe(Fields& f) override;

    // How many rows a seller may hold, sold rows not yet collected included.
    int32_t ListingLimit() const;
    // What the seller collects of a sale: nine tenths, truncated; the tenth leaves the game.
    static int64_t SellerShare(int64_t price) { return price * 9 / 10; }

private:
    void LoadAuctionItem(int32_t offset);
    void LoadMyAuctionItem(int32_t offset);
    void AddAuctionItem(int32_t index, int64_t price);
    void Buy(int32_t id);

    // The store, when this player may use the market now: not while trading, whose offers hold the same goods.
    Database* Market();
    void Purchase(Database& database, const syncAuctionStr& row);
    void Collect(Database& database, const syncAuctionStr& row);
    void Withdraw(Database& database, const syncAuctionStr& row);
    // The row's change and the player's save in one transaction: both reach the file or neither does. `change`
    // returns false when it found nothing to do. When the store fails, the player's bag, gold and offer are put back
    // as they were, so that the world never holds what the file does not.
    template <class Change>
    bool Stored(Database& database, Change&& change);
    const std::string& ownName() const;
};

}  // namespace qinglan
