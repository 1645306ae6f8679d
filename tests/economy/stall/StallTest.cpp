// Stalls on the stage: a seller lists from its own client, buyers buy from theirs.
#include <gtest/gtest.h>

#include "core/movement/Movement.h"
#include "economy/trading/TradeFixture.h"
#include "net/database/Database.h"
#include "platform/orm/Store.h"

namespace qinglan {
namespace {

class Stall : public Market {
protected:
    // Offers the bag slot for sale, then lists it.
    void List(const Trader& seller, int index, int32_t price, const std::string& name = "杂货") {
        seller.client.See(*seller.player.inventory)->CmdOfferItem(index);
        stage.Settle();
        seller.stall().CmdAddItem(index, price, name);
        stage.Settle();
    }

    void Face(const Trader& buyer, const Trader& seller) {
        buyer.own().CmdSetTarget(seller.player.object());
        stage.Settle();
    }

    // What the buyer's client shows of the row, sent back as the buyer saw it.
    void Buy(const Trader& buyer, const Trader& seller, int row) {
        const PlayerShop& seen = *buyer.client.See(*seller.player.shop);
        buyer.stall().CmdBuyItem(row, seen.saleItems[row], seen.saleGold[row]);
    }
};

TEST_F(Stall, AListedStackSellsWholeWornAndPaysTheSellerNineteenTwentieths) {
    Trader ann = Join("Ann", {0, 0});
    Trader bob = Join("Bob", {1, 0}, 120);
    Give(ann, 1, ItemOf("Herb"), 5);
    Give(ann, 2, ItemOf("Sword", 9));
    List(ann, 1, 100, "安的小摊");
    List(ann, 2, 20);
    EXPECT_EQ(ann.player.shop->shopName.value(), "杂货");
    EXPECT_TRUE(ann.slot(1).isLock && ann.slot(2).isLock);
    EXPECT_EQ(ann.player.inventory->playerShop.value(), -1);
    EXPECT_EQ(bob.client.See(*ann.player.shop)->Rows(), 2);

    Face(bob, ann);
    Buy(bob, ann, 0);
    stage.Settle();
    Buy(bob, ann, 0);  // the sword, moved up
    stage.Settle();
    EXPECT_EQ(bob.player.inventory->Count(ItemOf("Herb")), 5);
    EXPECT_EQ(bob.player.inventory->Count(ItemOf("Sword", 10)), 1);
    EXPECT_EQ(bob.player.gold(), 0);
    EXPECT_EQ(ann.player.gold(), 95 + 19);
    EXPECT_TRUE(ann.slot(1).isEmpty() && !ann.slot(1).isLock);
    EXPECT_EQ(ann.player.shop->Rows(), 0);
}

TEST_F(Stall, ListingAsksForTheOfferedSlotStillFitAndAFairPrice) {
    Trader ann = Join("Ann", {0, 0});
    Give(ann, 0, ItemOf("Herb"), 5);
    Give(ann, 1, ItemOf("Arrow"), 5);
    ann.client.See(*ann.player.inventory)->CmdOfferItem(0);
    stage.Settle();
    for (const int32_t price : {0, 1000000000}) ann.stall().CmdAddItem(0, price, "摊");
    ann.stall().CmdAddItem(1, 10, "摊");  // not the offered slot
    stage.Settle();
    EXPECT_EQ(ann.player.shop->Rows(), 0);

    // The offered slot emptied since the offer: nothing to list.
    ItemSlot emptied = ann.slot(0);
    emptied.amount = 0;
    ann.player.inventory->slots.Set(0, emptied);
    ann.stall().CmdAddItem(0, 10, "摊");
    stage.Settle();
    EXPECT_EQ(ann.player.shop->Rows(), 0);
}

TEST_F(Stall, WithdrawingLeavesTheItemFreeInTheSellersBag) {
    Trader ann = Join("Ann", {0, 0});
    Give(ann, 0, ItemOf("Herb"), 5);
    List(ann, 0, 10);
    ann.stall().CmdClearItem(0);
    stage.Settle();
    EXPECT_EQ(ann.player.shop->Rows(), 0);
    EXPECT_EQ(ann.slot(0).amount, 5);
    EXPECT_FALSE(ann.slot(0).isLock);
}

// A buyer's command that does not match the stall as it stands now buys nothing.
TEST_F(Stall, APurchaseThatDoesNotMatchTheRowIsRefused) {
    Trader ann = Join("Ann", {0, 0});
    Trader bob = Join("Bob", {1, 0}, 1000);
    Give(ann, 0, ItemOf("Herb"), 5);
    Give(ann, 1, ItemOf("Sword"));
    List(ann, 0, 10);
    List(ann, 1, 500);
    Face(bob, ann);
    bob.stall().CmdBuyItem(0, 1, 500);  // a stale row with another's index
    bob.stall().CmdBuyItem(1, 1, 10);  // a price the seller never asked
    bob.stall().CmdBuyItem(2, 1, 500);  // no such row
    stage.Settle();
    EXPECT_EQ(bob.player.gold(), 1000);
    EXPECT_EQ(ann.player.shop->Rows(), 2);

    // Nobody buys from their own stall, which would only burn the fee.
    ann.own().CmdSetTarget(ann.player.object());
    stage.Settle();
    ann.player.SetGold(1000);
    Buy(ann, ann, 1);
    stage.Settle();
    EXPECT_EQ(ann.player.gold(), 1000);
    EXPECT_EQ(ann.player.shop->Rows(), 2);
}

TEST_F(Stall, ABuyerOutOfReachBuysNothing) {
    Trader ann = Join("Ann", {0, 0});
    Trader bob = Join("Bob", {1, 0}, 1000);
    Give(ann, 0, ItemOf("Herb"), 5);
    List(ann, 0, 10);
    Face(bob, ann);
    // The row as it was seen close by, sent from across the map.
    bob.player.movement->Warp({30, 0});
    stage.Settle();
    bob.stall().CmdBuyItem(0, 0, 10);
    stage.Settle();
    EXPECT_EQ(bob.player.gold(), 1000);
    EXPECT_EQ(ann.player.shop->Rows(), 1);
}

TEST_F(Stall, AStackToppedUpByLootIsDroppedUnsoldNotSoldWhole) {
    Trader ann = Join("Ann", {0, 0});
    Trader bob = Join("Bob", {1, 0}, 100);
    Give(ann, 0, ItemOf("Herb"), 5);
    List(ann, 0, 100);
    ann.player.inventory->Add(ItemOf("Herb"), 3);
    Face(bob, ann);
    Buy(bob, ann, 0);
    stage.Settle();
    EXPECT_EQ(bob.player.gold(), 100);
    EXPECT_EQ(bob.player.inventory->Count(ItemOf("Herb")), 0);
    EXPECT_EQ(ann.slot(0).amount, 8);
    EXPECT_FALSE(ann.slot(0).isLock);
    EXPECT_EQ(ann.player.shop->Rows(), 0);
}

// New arrows would stack onto the buyer's last free room, worn ones would not: the room is tested for what arrives.
TEST_F(Stall, ABuyerWithRoomOnlyForUnwornGoodsKeepsTheGold) {
    Trader ann = Join("Ann", {0, 0});
    Trader bob = Join("Bob", {1, 0}, 100);
    Give(ann, 0, ItemOf("Arrow"), 5);
    List(ann, 0, 50);
    for (int i = 0; i < 4; ++i) Give(bob, i, ItemOf("Arrow"), 10);
    Face(bob, ann);
    Buy(bob, ann, 0);
    stage.Settle();
    EXPECT_EQ(bob.player.gold(), 100);
    EXPECT_EQ(bob.player.inventory->Count(ItemOf("Arrow")), 40);
    EXPECT_EQ(ann.player.shop->Rows(), 1);
}

TEST_F(Stall, TwoBuyersRacingForOneRowMakeOneSale) {
    Trader ann = Join("Ann", {0, 0});
    Trader bob = Join("Bob", {1, 0}, 100);
    Trader cid = Join("Cid", {0, 1}, 100);
    Give(ann, 0, ItemOf("Herb"), 5);
    Give(ann, 1, ItemOf("Herb", 1), 5);
    List(ann, 0, 40);
    List(ann, 1, 60);
    Face(bob, ann);
    Face(cid, ann);
    Buy(bob, ann, 0);
    Buy(cid, ann, 0);  // the same row, in the same frame: after Bob's sale it is the other row
    stage.Settle();
    EXPECT_EQ(bob.player.gold() + cid.player.gold(), 160);
    EXPECT_EQ(ann.player.gold(), 38);
    EXPECT_EQ(ann.player.shop->Rows(), 1);
}

// As with a trade: a server killed right after the sale brings back both sides of it from the store.
TEST_F(Stall, ASaleIsStoredForBuyerAndSellerAtOnce) {
    Database& database = *Database::singleton(stage.server);
    database.Connect();
    Trader ann = Join("Ann", {0, 0});
    Trader bob = Join("Bob", {1, 0}, 100);
    Give(ann, 0, ItemOf("Sword"));
    List(ann, 0, 60);
    Face(bob, ann);
    Buy(bob, ann, 0);
    stage.Settle();

    Store& store = database.connection();
    EXPECT_EQ(store.Scalar<int64_t>("SELECT gold FROM characters WHERE name = 'Ann'"), 57);
    EXPECT_EQ(store.Scalar<int64_t>("SELECT gold FROM characters WHERE name = 'Bob'"), 40);
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM character_inventory WHERE character = 'Bob' AND name = 'Sword' "
                                "AND amount = 1 AND summonedHealth = 1"),
              1);
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM character_inventory WHERE character = 'Ann' AND amount > 0"), 0);
}

}  // namespace
}  // namespace qinglan
