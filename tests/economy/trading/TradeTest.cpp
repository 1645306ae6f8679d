// Trades between players on the stage: every step is a real command from the trader's own client.
#include <gtest/gtest.h>

#include "economy/trading/TradeFixture.h"
#include "net/database/Database.h"
#include "platform/orm/Store.h"

namespace qinglan {
namespace {

using Trade = Market;

TEST_F(Trade, BothOffersChangeHandsWornAndTheGoldLessATwentieth) {
    Trader ann = Join("Ann", {0, 0}, 1000);
    Trader bob = Join("Bob", {1, 0}, 100);
    Give(ann, 0, ItemOf("Sword", 9));
    Give(ann, 1, ItemOf("Herb"), 5);
    Item ring = ItemOf("Ring");
    ring.itemLevel = 1;
    Give(bob, 2, ring);
    Give(bob, 3, ItemOf("Sword", 10));

    StartTrade(ann, bob);
    EXPECT_EQ(stage.server.logged.Take("Ann invited Bob to trade"), 1);
    EXPECT_EQ(stage.server.logged.Take("Bob accepted Ann's trade request"), 1);
    ann.trade().CmdOfferItem(0, 0);
    ann.trade().CmdOfferItem(1, 5);
    ann.trade().CmdOfferGold(999);
    bob.trade().CmdOfferItem(2, 0);
    bob.trade().CmdOfferItem(3, 1);
    bob.trade().CmdOfferGold(20);
    stage.Settle();
    LockAndAccept(ann, bob);
    EXPECT_EQ(stage.server.logged.Take("first accept by Bob"), 1);
    EXPECT_EQ(stage.server.logged.Take("second accept by Ann"), 1);

    // Each side's offered slots are emptied first, then filled in bag order with what the other side gave.
    EXPECT_EQ(ann.slot(0).item.hash, ring.hash);
    EXPECT_EQ(ann.slot(0).item.summonedHealth, 1) << "a ring of level 1 wears";
    EXPECT_EQ(ann.slot(1).item.summonedHealth, 10) << "worn out already, it stays worn out";
    EXPECT_EQ(bob.slot(0).item.summonedHealth, 10) << "wear 9 reaches 10";
    EXPECT_EQ(bob.slot(1).amount, 5);
    EXPECT_EQ(bob.slot(1).item.summonedHealth, 0) << "herbs do not wear";
    EXPECT_TRUE(bob.slot(2).isEmpty());
    EXPECT_EQ(ann.player.gold(), 1000 - 999 + 19);
    EXPECT_EQ(bob.player.gold(), 100 - 20 + 949);

    for (const Trader* side : {&ann, &bob}) {
        EXPECT_EQ(side->player.state(), EntityState::idle);
        EXPECT_EQ(side->trade().state.value(), TradingState::Free);
        EXPECT_EQ(side->trade().offerGold.value(), 0);
        EXPECT_EQ(std::ranges::count(side->trade().offerItems, -1), PlayerTrading::offerSlots);
    }
}

TEST_F(Trade, ARequestNeedsALivingFreePlayerWithinReach) {
    Trader ann = Join("Ann", {0, 0});
    Trader far = Join("Far", {6, 0});
    Trader dead = Join("Dead", {1, 0});
    dead.player.health->SetCurrent(0);
    for (const Trader* asked : {&far, &dead, &ann}) {
        ann.own().CmdSetTarget(asked->player.object());
        stage.Settle();
        ann.trade().CmdSendRequest();
        stage.Settle();
        EXPECT_EQ(asked->trade().requestFrom.value(), "") << asked->player.name();
    }
}

TEST_F(Trade, AnOfferIsRefusedForWhatMayNotChangeHands) {
    Trader ann = Join("Ann", {0, 0}, 50);
    Trader bob = Join("Bob", {1, 0});
    Give(ann, 0, ItemOf("Herb"), 3);
    Give(ann, 1, ItemOf("Keepsake"));
    Item locked = ItemOf("Sword");
    locked.islock = true;
    Give(ann, 2, locked);
    ItemSlot reserved{ItemOf("Herb", 1), 2};
    reserved.isLock = true;
    ann.player.inventory->slots.Set(3, reserved);
    StartTrade(ann, bob);

    ann.trade().CmdOfferItem(0, 0);
    ann.trade().CmdOfferItem(0, 1);  // the same slot twice
    ann.trade().CmdOfferItem(1, 2);  // untradable
    ann.trade().CmdOfferItem(2, 3);  // locked by its owner
    ann.trade().CmdOfferItem(3, 4);  // reserved
    ann.trade().CmdOfferItem(0, 6);  // no such offer slot
    ann.trade().CmdOfferGold(51);  // more than she has
    stage.Settle();
    EXPECT_EQ(ann.player.trading->offerItems[0], 0);
    EXPECT_EQ(std::ranges::count(ann.player.trading->offerItems, -1), PlayerTrading::offerSlots - 1);
    EXPECT_EQ(ann.player.trading->offerGold.value(), 0);

    ann.trade().CmdLockOffer();
    ann.trade().CmdOfferGold(10);
    ann.trade().CmdClearOfferItem(0);
    stage.Settle();
    EXPECT_EQ(ann.player.trading->offerGold.value(), 0) << "a locked offer is fixed";
    EXPECT_EQ(ann.player.trading->offerItems[0], 0);
}

TEST_F(Trade, ASecondLockAndAcceptInTheFrameOfTheExchangeMovesNothingMore) {
    Trader ann = Join("Ann", {0, 0});
    Trader bob = Join("Bob", {1, 0}, 1000);
    StartTrade(ann, bob);
    bob.trade().CmdOfferGold(100);
    stage.Settle();
    ann.trade().CmdLockOffer();
    bob.trade().CmdLockOffer();
    stage.Settle();
    bob.trade().CmdAcceptOffer();
    stage.Settle();

    // Three commands in one frame: the exchange, then a lock and accept while Bob still shows "accepted".
    ann.trade().CmdAcceptOffer();
    ann.trade().CmdLockOffer();
    ann.trade().CmdAcceptOffer();
    stage.Settle();
    EXPECT_EQ(ann.player.gold(), 95);
    EXPECT_EQ(bob.player.gold(), 900);
    EXPECT_EQ(stage.server.logged.Take("second accept by Ann"), 1);
}

TEST_F(Trade, APartnerLeftBehindByAStunLeavesTooAndCannotAcceptTheLeaversNextTrade) {
    Trader ann = Join("Ann", {0, 0}, 500);
    Trader bob = Join("Bob", {1, 0});
    Trader cid = Join("Cid", {0, 1});
    StartTrade(ann, bob);
    bob.trade().CmdLockOffer();
    stage.Settle();

    ann.player.stunTimeEnd = stage.server.now() + 0.5;
    stage.Run(1);
    EXPECT_EQ(bob.player.state(), EntityState::idle);
    EXPECT_EQ(bob.player.trading->state.value(), TradingState::Free);

    // Ann now trades with Cid and has already accepted; Bob, still facing her, tries his old accept.
    StartTrade(cid, ann);
    ann.trade().CmdOfferGold(500);
    stage.Settle();
    ann.trade().CmdLockOffer();
    cid.trade().CmdLockOffer();
    stage.Settle();
    ann.trade().CmdAcceptOffer();
    bob.trade().CmdLockOffer();
    bob.trade().CmdAcceptOffer();
    stage.Settle();
    EXPECT_EQ(bob.player.gold(), 0);
    EXPECT_EQ(ann.player.gold(), 500);
}

// After the lock, what lies in an offered slot may change: loot tops the stack up, or a feature reserves it. The
// partner accepted what was locked, so anything else cancels the trade with nothing moved.
TEST_F(Trade, AnOfferedSlotChangedSinceTheLockCancelsTheTrade) {
    const std::vector<std::pair<std::string, std::function<void(Trader&)>>> changes = {
        {"topped up", [this](Trader& t) { t.player.inventory->Add(ItemOf("Herb"), 1); }},
        {"reserved",
         [](Trader& t) {
             ItemSlot slot = t.player.inventory->slots[0];
             slot.isLock = true;
             t.player.inventory->slots.Set(0, slot);
         }},
        {"gold spent", [](Trader& t) { t.player.SetGold(10); }},
        // Locking again must not take a new picture of what the partner never saw.
        {"topped up and locked again",
         [this](Trader& t) {
             t.player.inventory->Add(ItemOf("Herb"), 1);
             t.trade().CmdLockOffer();
             stage.Settle();
         }},
    };
    int x = 0;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        Trader ann = Join("Ann" + what, {static_cast<float>(x), 5}, 100);
        Trader bob = Join("Bob" + what, {static_cast<float>(x) + 1, 5}, 100);
        x += 10;
        Give(ann, 0, ItemOf("Herb"), 5);
        StartTrade(ann, bob);
        ann.trade().CmdOfferItem(0, 0);
        ann.trade().CmdOfferGold(50);
        stage.Settle();
        ann.trade().CmdLockOffer();
        bob.trade().CmdLockOffer();
        stage.Settle();
        change(ann);
        const ItemSlot before = ann.slot(0);
        const int64_t gold = ann.player.gold();
        bob.trade().CmdAcceptOffer();
        stage.Settle();
        ann.trade().CmdAcceptOffer();
        stage.Settle();
        EXPECT_EQ(stage.server.logged.Take("trade canceled (invalid offer)"), 1);
        EXPECT_EQ(ann.slot(0), before);
        EXPECT_EQ(ann.player.gold(), gold);
        EXPECT_TRUE(bob.slot(0).isEmpty());
        EXPECT_EQ(bob.player.gold(), 100);
        EXPECT_EQ(bob.player.state(), EntityState::idle);
    }
}

TEST_F(Trade, TooLittleRoomEndsTheTradeButOwnOfferedSlotsCountAsRoom) {
    Trader ann = Join("Ann", {0, 0});
    Trader bob = Join("Bob", {1, 0});
    for (int i = 0; i < 4; ++i) Give(ann, i, ItemOf("Sword"));
    Give(bob, 0, ItemOf("Herb"), 1);
    Give(bob, 1, ItemOf("Herb", 1), 1);
    StartTrade(ann, bob);
    // Ann gives three and takes two into a full bag: her own three slots make the room.
    for (int i = 0; i < 3; ++i) ann.trade().CmdOfferItem(i, i);
    bob.trade().CmdOfferItem(0, 0);
    bob.trade().CmdOfferItem(1, 1);
    stage.Settle();
    LockAndAccept(ann, bob);
    EXPECT_EQ(ann.slot(0).item.hash, ItemOf("Herb").hash);
    EXPECT_EQ(ann.slot(1).item.summonedHealth, 1);
    EXPECT_TRUE(ann.slot(2).isEmpty());
    EXPECT_EQ(bob.player.inventory->SlotsFree(), 1);

    // Now Bob, with one free slot, would take three.
    StartTrade(ann, bob);
    bob.trade().CmdOfferItem(0, 0);
    for (int i = 0; i < 3; ++i) ann.trade().CmdOfferItem(i == 2 ? 3 : i, i);
    stage.Settle();
    LockAndAccept(ann, bob);
    EXPECT_EQ(bob.player.inventory->SlotsFree(), 1);
    EXPECT_EQ(ann.player.inventory->SlotsFree(), 1);
    EXPECT_EQ(bob.player.state(), EntityState::idle);
}

// The server is killed right after a handover and saves nothing at its end: what the store holds is what comes back.
TEST_F(Trade, AHandoverIsStoredForBothSidesAtOnce) {
    Database& database = *Database::singleton(stage.server);
    database.Connect();
    Trader ann = Join("Ann", {0, 0}, 300);
    Trader bob = Join("Bob", {1, 0});
    Give(bob, 0, ItemOf("Sword"));
    StartTrade(ann, bob);
    ann.trade().CmdOfferGold(200);
    bob.trade().CmdOfferItem(0, 0);
    stage.Settle();
    LockAndAccept(ann, bob);

    Store& store = database.connection();
    const auto gold = [&](const char* name) {
        return store.Scalar<int64_t>("SELECT gold FROM characters WHERE name = ?", name);
    };
    const auto swords = [&](const char* name) {
        return store.Scalar<int>(
            "SELECT count(*) FROM character_inventory WHERE character = ? AND name = 'Sword' AND amount > 0", name);
    };
    EXPECT_EQ(gold("Ann"), 100);
    EXPECT_EQ(gold("Bob"), 190);
    EXPECT_EQ(swords("Ann"), 1);
    EXPECT_EQ(swords("Bob"), 0);
}

// A handover whose save failed must not reach the store one side at a time. Saved alone, as a leaver is, the buyer
// would be stored with the sword while the seller's stored bag still holds it, until the seller's next save; a server
// that died between would keep two swords.
TEST_F(Trade, AfterAHandoverThatFailedToStoreASaveOfEitherSideStoresBoth) {
    Database& database = *Database::singleton(stage.server);
    database.Connect();
    Trader ann = Join("Ann", {0, 0}, 300);
    Trader bob = Join("Bob", {1, 0});
    Give(bob, 0, ItemOf("Sword"));
    Player* const both[] = {&ann.player, &bob.player};
    database.CharacterSaveMany(both, true);
    Store& store = database.connection();
    store.Execute("CREATE TRIGGER full BEFORE INSERT ON characters BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    StartTrade(ann, bob);
    ann.trade().CmdOfferGold(200);
    bob.trade().CmdOfferItem(0, 0);
    stage.Settle();
    LockAndAccept(ann, bob);
    EXPECT_EQ(stage.server.logged.Take("saving the handover of Ann and Bob failed"), 1);
    store.Execute("DROP TRIGGER full");

    database.CharacterSave(ann.player, false, true);
    const auto swords = [&](const char* name) {
        return store.Scalar<int>("SELECT count(*) FROM character_inventory WHERE character = ? AND name = 'Sword'",
                                 name);
    };
    EXPECT_EQ(swords("Ann"), 1);
    EXPECT_EQ(swords("Bob"), 0) << "the partner is stored with the leaver";
    EXPECT_EQ(store.Scalar<int64_t>("SELECT gold FROM characters WHERE name = 'Bob'"), 190);
    EXPECT_EQ(store.Scalar<int>("SELECT online FROM characters WHERE name = 'Bob'"), 1) << "and stays online";
    EXPECT_EQ(store.Scalar<int>("SELECT online FROM characters WHERE name = 'Ann'"), 0);
}

}  // namespace
}  // namespace qinglan
