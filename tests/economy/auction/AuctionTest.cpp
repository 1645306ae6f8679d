/*
 * Drives the auction through the commands a trader's client sends, then checks what the server
 * holds: the stored rows, the bags, the gold and the pages. A typical test fills a bag, lists a
 * slot at a price, loads a page for the other trader and presses the action on a row id taken from
 * that page. Commands take effect when the stage settles, so two commands with no settling between
 * them compete in one frame. A stored row reads seller:price:goods, gains "/buyer" once sold, and
 * stays until its seller collects.
 */
#include "economy/auction/AuctionFixture.h"

namespace qinglan::auctiontest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Ann and Bob enter before each test body runs, so a test that has to control when they enter, or
// that restarts the server, builds on AuctionHall directly.
class Auction : public AuctionHall {
protected:
    Trader ann = Enter("Ann");
    Trader bob = Enter("Bob");

    // The offset counts rows, not pages: with three rows to a page, offset 3 starts at the fourth
    // row.
    void Market(const Trader& trader, int32_t offset = 0) {
        trader.own().CmdLoadAuctionItem(offset);
        stage->Settle();
    }
    void Mine(const Trader& trader, int32_t offset = 0) {
        trader.own().CmdLoadMyAuctionItem(offset);
        stage->Settle();
    }
    // Presses the action on the row of the page that lists that id.
    void Act(const Trader& trader, int32_t id) {
        // One command serves three cases, told apart by the row and by who presses: another
        // trader's row is bought, one's own sold row pays out, and one's own unsold row comes back
        // to the bag.
        trader.own().BuyAuctionItem(id);
        stage->Settle();
    }
    // Needs a loaded page with at least one row, so call it after Market or Mine.
    int32_t FirstId(const Trader& trader) { return trader.page().at(0).id; }
};

TEST_F(Auction, AListedSwordIsBoughtWornAndItsSellerCollectsNineTenths) {
    Give(ann, 2, Made("Sword", 9), 1);
    List(ann, 2, 100);
    EXPECT_TRUE(ann.bag().slots[2].isEmpty());
    EXPECT_FALSE(ann.bag().slots[2].isLock) << "the reservation went with the goods";
    EXPECT_EQ(ann.bag().playerShop, -1);
    EXPECT_THAT(StoredRows(), ElementsAre("Ann:100:Sword x1"));
    EXPECT_GE(ann.player.nextRiskyActionTime, server().now() + 0.5) << "the panel waits a second after a command";

    Market(ann);
    EXPECT_THAT(ann.page(), IsEmpty()) << "nobody is shown her own rows in the market";
    // Bob holds more than the price, so the 50 left over shows that exactly 100 was charged.
    bob.player.SetGold(150);
    Market(bob);
    ASSERT_THAT(Rows(bob.page()), ElementsAre("Ann:100:Sword x1"));
    Act(bob, FirstId(bob));
    EXPECT_EQ(bob.player.gold(), 50);
    const int got = bob.bag().GetItemIndexByName("Sword");
    ASSERT_GE(got, 0);
    EXPECT_EQ(bob.bag().slots[got].item.summonedHealth, 10) << "one wear stage for changing hands";
    EXPECT_THAT(bob.page(), IsEmpty()) << "the market page was loaded again";
    EXPECT_EQ(ann.Info().back(), "长剑已售出");
    // The sale marks the row with its buyer instead of deleting it. That mark is what Ann later
    // collects on, so she need not be present when the sale happens.
    EXPECT_THAT(StoredRows(), ElementsAre("Ann:100:Sword x1/Bob"));

    Mine(ann);
    ASSERT_THAT(Rows(ann.page()), ElementsAre("Ann:100:Sword x1/Bob"));
    Act(ann, FirstId(ann));
    // Nine tenths of 100; the other 10 is the fee, and the row goes away with the payout.
    EXPECT_EQ(ann.player.gold(), 90);
    EXPECT_THAT(StoredRows(), IsEmpty());
    EXPECT_THAT(ann.page(), IsEmpty());
    Act(ann, 1);  // the row is gone from her page: nothing more to collect
    EXPECT_EQ(ann.player.gold(), 90);
}

TEST_F(Auction, WearIsAddedOnlyToEquipmentAndUpgradedRingsUpToTen) {
    struct Case {
        const char* item;
        int32_t wear;
        int32_t level;
        int32_t rarity;
        int32_t arrives;
    };
    // Wear rises by one and stops at 10: a Sword at 10 stays at 10, and a Ring at 9 with level 1
    // reaches 10. A Ring of level 0, a Crown of rarity 0 and a Herb keep the wear they had, while
    // a Crown of rarity 2 goes from 0 to 1.
    const Case cases[] = {
        {"Sword", 0, 0, 0, 1}, {"Sword", 10, 0, 0, 10}, {"Arrow", 3, 0, 0, 4}, {"Ring", 0, 0, 0, 0},
        {"Ring", 9, 1, 0, 10}, {"Crown", 0, 0, 0, 0},   {"Crown", 0, 0, 2, 1}, {"Herb", 4, 0, 0, 4},
    };
    // Ann collects nothing during the loop, so eight sold rows pile up and each still counts
    // against her limit. The base of 2 plus 10 for the VIP level leaves room for them.
    ann.player.vip = 10;
    for (const Case& c : cases) {
        Item item = Made(c.item, c.wear);
        item.itemLevel = c.level;
        item.itemRarity = c.rarity;
        Give(ann, 0, item, 1);
        List(ann, 0, 10);
        bob.player.SetGold(10);
        Market(bob);
        ASSERT_EQ(bob.page().size(), 1U) << c.item;
        Act(bob, FirstId(bob));
        const int got = bob.bag().GetItemIndexByName(c.item);
        ASSERT_GE(got, 0) << c.item;
        EXPECT_EQ(bob.bag().slots[got].item.summonedHealth, c.arrives) << c.item << " at wear " << c.wear;
        // Several cases share an item name and the lookup goes by name, so goods left from the
        // last round could be found in place of the new ones.
        bob.bag().slots.Set(got, ItemSlot{});
    }
}

TEST_F(Auction, PricesOutsideOneToNinetyNineMillionAndListingsPastTheLimitAreRefused) {
    // Slot n holds n + 1 herbs, so the amount in a stored row tells which slot it came from.
    for (int slot = 0; slot < 4; ++slot) Give(ann, slot, Made("Herb"), slot + 1);
    List(ann, 0, 0);
    // The refused listing leaves the slot on offer; the offer is withdrawn so that the next
    // attempt starts afresh.
    ann.client.See(ann.bag())->CmdClearOfferItem();
    List(ann, 0, 100000000);
    EXPECT_THAT(StoredRows(), IsEmpty());
    EXPECT_EQ(ann.bag().slots[0].amount, 1);

    ann.client.See(ann.bag())->CmdClearOfferItem();
    List(ann, 0, 99999999);
    List(ann, 1, 15);
    List(ann, 2, 20);
    EXPECT_THAT(StoredRows(), ElementsAre("Ann:99999999:Herb x1", "Ann:15:Herb x2"));
    EXPECT_EQ(ann.Info().back(), "寄售物品达到上限:2");
    EXPECT_EQ(ann.bag().slots[2].amount, 3) << "a refused listing keeps its goods";

    // A sold row holds its place until its price is collected.
    bob.player.SetGold(15);
    Market(bob);
    // Row 0 costs 99999999, far beyond Bob's 15 gold, so he takes the second row.
    Act(bob, bob.page().at(1).id);
    ASSERT_THAT(StoredRows(), ElementsAre("Ann:99999999:Herb x1", "Ann:15:Herb x2/Bob"));
    // No new offer is needed: slot 2 is still on offer from the listing refused above. The attempt
    // fails again because the sold row still counts.
    ann.own().CmdAddAuctionItem(2, 20);
    stage->Settle();
    EXPECT_EQ(StoredRows().size(), 2U);
    Mine(ann);
    Act(ann, ann.page().at(1).id);
    EXPECT_EQ(ann.player.gold(), 13) << "nine tenths of 15, truncated";
    ann.own().CmdAddAuctionItem(2, 20);
    stage->Settle();
    EXPECT_THAT(StoredRows(), ElementsAre("Ann:99999999:Herb x1", "Ann:20:Herb x3"));

    // Each VIP level holds one more.
    ann.player.vip = 1;
    List(ann, 3, 30);
    EXPECT_EQ(StoredRows().size(), 3U);
}

// Each case changes the slot between the offer and the listing, so a check made at offer time
// alone would let it through.
TEST_F(Auction, AListingTakesOnlyTheOfferedSlotAsItStillIsWhenOffered) {
    struct Case {
        const char* change;
        std::function<void(PlayerInventory&)> apply;
    };
    const Case cases[] = {
        {"emptied",
         [](PlayerInventory& bag) {
             bag.slots.Set(1, ItemSlot{bag.slots[1].item, 0});
         }},
        {"turned untradable",
         [this](PlayerInventory& bag) {
             ItemSlot slot(Made("Keepsake"), 1);
             // The reservation is kept on the replaced slot, so the refusal comes from the item
             // being untradable and not from a missing lock.
             slot.isLock = true;
             bag.slots.Set(1, slot);
         }},
        {"its creature out",
         [this](PlayerInventory& bag) {
             ItemSlot slot = bag.slots[1];
             // Ann's own player object serves as the creature: the reference only has to lead to
             // an object that exists.
             slot.item.summoned = Ref<Object>{&ann.player.object()};
             bag.slots.Set(1, slot);
         }},
    };
    for (const Case& c : cases) {
        Give(ann, 1, Made("Sword"), 1);
        ann.client.See(ann.bag())->CmdOfferItem(1);
        stage->Settle();
        ASSERT_EQ(ann.bag().playerShop, 1);
        c.apply(ann.bag());
        // Copied after the change, so the comparison below shows that the refused listing altered
        // nothing, the reservation included.
        const ItemSlot before = ann.bag().slots[1];
        ann.own().CmdAddAuctionItem(1, 50);
        stage->Settle();
        EXPECT_THAT(StoredRows(), IsEmpty()) << c.change;
        EXPECT_EQ(ann.bag().slots[1], before) << c.change;
        ann.client.See(ann.bag())->CmdClearOfferItem();
        stage->Settle();
    }

    // A stale index: another slot than the one on offer.
    Give(ann, 0, Made("Herb"), 5);
    Give(ann, 1, Made("Sword"), 1);
    ann.client.See(ann.bag())->CmdOfferItem(1);
    stage->Settle();
    // Slot 0 holds herbs that could be sold, but the offer stands on slot 1. Listing by the index
    // alone would sell goods the trader never offered.
    ann.own().CmdAddAuctionItem(0, 50);
    stage->Settle();
    EXPECT_THAT(StoredRows(), IsEmpty());
    EXPECT_EQ(ann.bag().slots[0].amount, 5);
}

TEST_F(Auction, TradersCanNeitherListNorBuyWhileTheirTradeHoldsTheGoods) {
    Trader carol = Enter("Carol");
    Give(carol, 0, Made("Herb"), 4);
    List(carol, 0, 40);
    Give(ann, 0, Made("Sword"), 1);
    ann.client.See(ann.bag())->CmdOfferItem(0);
    stage->Settle();
    bob.player.SetGold(40);
    Market(bob);
    ASSERT_EQ(bob.page().size(), 1U);

    // Each names the other as the one who asked, and settling then moves both into the trading
    // state.
    ann.player.trading->requestFrom = "Bob";
    bob.player.trading->requestFrom = "Ann";
    stage->Settle();
    ASSERT_EQ(ann.player.state(), EntityState::trading);
    ASSERT_EQ(bob.player.state(), EntityState::trading);
    ann.own().CmdAddAuctionItem(0, 30);
    // Bob's page was loaded before the trade began, so he still has a valid row id and exactly
    // enough gold; the trading state is what stops him.
    bob.own().BuyAuctionItem(FirstId(bob));
    stage->Settle();
    EXPECT_THAT(StoredRows(), ElementsAre("Carol:40:Herb x4"));
    EXPECT_EQ(ann.bag().slots[0].amount, 1);
    EXPECT_EQ(bob.player.gold(), 40);
}

TEST_F(Auction, PaidGoodsMustFitAsTheyArriveWornOrNothingIsBought) {
    // Bob's bag is full but for room on his stack of new arrows; worn arrows would need a slot of their own.
    Give(ann, 0, Made("Arrow"), 5);
    List(ann, 0, 30);
    Give(bob, 0, Made("Arrow"), 10);
    for (int slot = 1; slot < 6; ++slot) Give(bob, slot, Made("Herb"), 20);
    bob.player.SetGold(100);
    Market(bob);
    Act(bob, FirstId(bob));
    EXPECT_EQ(bob.player.gold(), 100);
    EXPECT_EQ(bob.bag().slots[0].amount, 10);
    EXPECT_THAT(StoredRows(), ElementsAre("Ann:30:Arrow x5"));
    EXPECT_THAT(Rows(bob.page()), ElementsAre("Ann:30:Arrow x5")) << "a refused purchase leaves the page";

    // Short of gold: nothing either.
    bob.bag().slots.Set(5, ItemSlot{});
    bob.player.SetGold(29);
    Act(bob, FirstId(bob));
    EXPECT_EQ(bob.player.gold(), 29);
    EXPECT_TRUE(bob.bag().slots[5].isEmpty());
}

TEST_F(Auction, TwoBuyersOfOneRowInOneFrameMakeOneSaleAndTheGoldAddsUp) {
    Trader carol = Enter("Carol");
    Give(ann, 0, Made("Ring"), 1);
    List(ann, 0, 1000);
    for (const Trader* buyer : {&bob, &carol}) {
        buyer->player.SetGold(1500);
        Market(*buyer);
    }
    // Both pages were loaded while the row was unsold, so both presses carry the same id and reach
    // the server in one frame.
    bob.own().BuyAuctionItem(FirstId(bob));
    carol.own().BuyAuctionItem(FirstId(carol));
    stage->Settle();

    const bool bobGotIt = bob.bag().GetItemIndexByName("Ring") >= 0;
    const bool carolGotIt = carol.bag().GetItemIndexByName("Ring") >= 0;
    EXPECT_NE(bobGotIt, carolGotIt) << "exactly one of them has the ring";
    // Together they held 3000 and one price of 1000 was paid, whoever won; a loser charged as well
    // would leave 1000.
    EXPECT_EQ(bob.player.gold() + carol.player.gold(), 2000);
    ASSERT_EQ(StoredRows().size(), 1U);
    EXPECT_EQ(StoredRows()[0], std::string{"Ann:1000:Ring x1/"} + (bobGotIt ? "Bob" : "Carol"));
    EXPECT_EQ(server().logged.Take("item already buy"), 0) << "the second found the row sold before marking";

    Mine(ann);
    Act(ann, FirstId(ann));
    Act(ann, 1);
    EXPECT_EQ(ann.player.gold(), 900);
    EXPECT_EQ(ann.player.gold() + bob.player.gold() + carol.player.gold(), 3000 - 100) << "only the fee is lost";
}

TEST_F(Auction, TwoPressesInOneFrameListOnceAndCollectOnce) {
    Give(ann, 0, Made("Herb"), 8);
    ann.client.See(ann.bag())->CmdOfferItem(0);
    stage->Settle();
    // The first press empties the slot and ends the offer, so the second has nothing to list.
    ann.own().CmdAddAuctionItem(0, 50);
    ann.own().CmdAddAuctionItem(0, 50);
    stage->Settle();
    EXPECT_THAT(StoredRows(), ElementsAre("Ann:50:Herb x8"));

    // Enough for two purchases at 50, so a double charge would show as 0 instead of being refused
    // for lack of gold.
    bob.player.SetGold(100);
    Market(bob);
    bob.own().BuyAuctionItem(FirstId(bob));
    bob.own().BuyAuctionItem(FirstId(bob));
    stage->Settle();
    EXPECT_EQ(bob.player.gold(), 50);
    Mine(ann);
    ann.own().BuyAuctionItem(FirstId(ann));
    // The id is read before the stage settles, while the page still shows the row; the second
    // press must find it already collected and pay nothing.
    ann.own().BuyAuctionItem(FirstId(ann));
    stage->Settle();
    EXPECT_EQ(ann.player.gold(), 45);
    EXPECT_THAT(StoredRows(), IsEmpty());
}

TEST_F(Auction, AnUnsoldRowComesBackUnwornAndOnlyWhenTheBagHasRoom) {
    Give(ann, 0, Made("Sword", 4), 1);
    List(ann, 0, 70);
    // Listing emptied slot 0, so all six slots are filled here to leave the sword no place to
    // return to.
    for (int slot = 0; slot < 6; ++slot) Give(ann, slot, Made("Herb"), 20);
    Mine(ann);
    ASSERT_THAT(Rows(ann.page()), ElementsAre("Ann:70:Sword x1"));
    Act(ann, FirstId(ann));
    EXPECT_THAT(StoredRows(), ElementsAre("Ann:70:Sword x1")) << "no room: it stays listed";

    ann.bag().slots.Set(3, ItemSlot{});
    // The refusal left the page as it was, so the same row can be pressed again without loading it
    // anew.
    Act(ann, FirstId(ann));
    EXPECT_THAT(StoredRows(), IsEmpty());
    ASSERT_EQ(ann.bag().slots[3].item.name(), "Sword");
    // Wear stays at 4 because the sword did not change hands; a sale would have made it 5.
    EXPECT_EQ(ann.bag().slots[3].item.summonedHealth, 4);
    EXPECT_EQ(ann.player.gold(), 0);
}

TEST_F(Auction, ARowOfAVanishedItemIsShownBlankCannotBeBoughtAndCanBeTakenDown) {
    // Inserted straight into the store, since no item named Relic exists that could be listed from
    // a bag.
    store().Insert(auction{.owner = "Ann", .price = 5, .item = "Relic", .amount = 1});
    bob.player.SetGold(5);
    Market(bob);
    ASSERT_THAT(Rows(bob.page()), ElementsAre("Ann:5:-"));
    Act(bob, FirstId(bob));
    EXPECT_EQ(bob.player.gold(), 5);
    EXPECT_EQ(StoredRows().size(), 1U);

    Mine(ann);
    ASSERT_THAT(Rows(ann.page()), ElementsAre("Ann:5:-"));
    // Taking the row down gives nothing back, but it clears the row, which would otherwise go on
    // counting against Ann's limit.
    Act(ann, FirstId(ann));
    EXPECT_THAT(StoredRows(), IsEmpty());
    EXPECT_EQ(ann.bag().SlotsOccupied(), 0);
}

TEST_F(Auction, PagesHoldAFewRowsAnEmptyFirstPageIsEmptyAndPagingPastTheEndKeepsTheLastPage) {
    for (int i = 1; i <= 4; ++i) store().Insert(auction{.owner = "Carol", .price = i, .item = "Herb", .amount = i});
    // Already sold to Dan, so it must not appear beside Carol's fourth row on the second page.
    store().Insert(auction{.owner = "Carol", .price = 9, .buyer = "Dan", .item = "Herb", .amount = 9});
    Market(bob);
    EXPECT_THAT(Rows(bob.page()), ElementsAre("Carol:1:Herb x1", "Carol:2:Herb x2", "Carol:3:Herb x3"));
    Market(bob, 3);
    EXPECT_THAT(Rows(bob.page()), ElementsAre("Carol:4:Herb x4")) << "sold rows leave the market";
    // Past the end the server finds no rows and the page stays as it was. An empty result at
    // offset 0 does clear the page, as the next step shows.
    Market(bob, 6);
    EXPECT_THAT(Rows(bob.page()), ElementsAre("Carol:4:Herb x4"));

    // His own listings are none: the market's rows must not stay under them, where the action would buy them.
    Mine(bob);
    EXPECT_THAT(bob.page(), IsEmpty());
}

TEST_F(Auction, ASaveThatFailsUndoesTheRowChangeAndTheGoodsStayWhereTheyWere) {
    Give(ann, 0, Made("Sword"), 1);
    Give(ann, 1, Made("Herb"), 6);
    List(ann, 1, 60);
    bob.player.SetGold(100);
    Market(bob);
    ASSERT_EQ(bob.page().size(), 1U);
    // The trigger aborts every insert into the characters table, so the row change goes through
    // first and the character save that belongs to it fails.
    store().Execute("CREATE TRIGGER full BEFORE INSERT ON characters BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    ann.client.See(ann.bag())->CmdOfferItem(0);
    stage->Settle();
    ann.own().CmdAddAuctionItem(0, 80);
    bob.own().BuyAuctionItem(FirstId(bob));
    stage->Settle();
    // One failure for the listing and one for the purchase.
    EXPECT_EQ(server().logged.Take("disk full"), 2);
    EXPECT_THAT(StoredRows(), ElementsAre("Ann:60:Herb x6")) << "neither listed nor sold";
    EXPECT_EQ(ann.bag().slots[0].item.name(), "Sword");
    // Slot 0 is still on offer, so Ann can try again without offering it anew.
    EXPECT_EQ(ann.bag().playerShop, 0);
    EXPECT_EQ(bob.player.gold(), 100);
    EXPECT_EQ(bob.bag().GetItemIndexByName("Herb"), -1);
    store().Execute("DROP TRIGGER full");
}

TEST_F(Auction, AStoreThatFailsLeavesSellerAndBuyerConnectedAndTheyMayTryAgain) {
    Give(ann, 0, Made("Sword"), 1);
    bob.player.SetGold(100);
    store().Execute("CREATE TRIGGER full BEFORE INSERT ON characters BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ann.client.See(ann.bag())->CmdOfferItem(0);
    stage->Settle();
    ann.own().CmdAddAuctionItem(0, 80);
    stage->Settle();
    EXPECT_EQ(server().logged.Take("auction for Ann not stored: disk full"), 1);
    EXPECT_EQ(server().logged.Take("closing"), 0);
    EXPECT_TRUE(ann.client.network().client.isConnected());
    EXPECT_THAT(StoredRows(), IsEmpty());

    store().Execute("DROP TRIGGER full");
    // The offer survived the failed attempt. Market settles the stage, so the listing is handled
    // before Bob's page is loaded.
    ann.own().CmdAddAuctionItem(0, 80);
    Market(bob);
    Act(bob, FirstId(bob));
    EXPECT_EQ(bob.bag().GetItemIndexByName("Sword"), 0);
    EXPECT_EQ(bob.player.gold(), 20);
}

// Built on AuctionHall because the traders enter at chosen moments, and those from before a
// restart are replaced by entering again.
TEST_F(AuctionHall, AListingOutlivesARestartAndItsSellerCollectsOnComingBack) {
    Trader ann = Enter("Ann");
    Give(ann, 0, Made("Herb"), 7);
    List(ann, 0, 100);
    Leave(ann);
    Restart();

    Trader bob = Enter("Bob");
    bob.player.SetGold(100);
    bob.own().CmdLoadAuctionItem(0);
    stage->Settle();
    ASSERT_THAT(Rows(bob.page()), ElementsAre("Ann:100:Herb x7"));
    bob.own().BuyAuctionItem(bob.page()[0].id);
    stage->Settle();
    EXPECT_EQ(bob.Info().back().find("已售出"), std::string::npos) << "nobody online to tell";

    // The server dies without a save: the purchase was stored with the buyer's save, at once.
    Restart(true);
    Trader bobAgain = Enter("Bob");
    EXPECT_EQ(bobAgain.player.gold(), 0);
    EXPECT_EQ(bobAgain.bag().slots[0], ItemSlot(Made("Herb"), 7));

    Trader annAgain = Enter("Ann");
    annAgain.own().CmdLoadMyAuctionItem(0);
    stage->Settle();
    ASSERT_THAT(Rows(annAgain.page()), ElementsAre("Ann:100:Herb x7/Bob"));
    annAgain.own().BuyAuctionItem(annAgain.page()[0].id);
    stage->Settle();
    EXPECT_EQ(annAgain.player.gold(), 90);

    // Collecting must be stored at once too: were the gold and the row's removal not saved
    // together, this restart would lose the payout or allow it twice.
    Restart(true);
    EXPECT_EQ(Enter("Ann").player.gold(), 90);
    EXPECT_THAT(StoredRows(), IsEmpty());
}

}  // namespace
}  // namespace qinglan::auctiontest
