// Coupons, top-up orders and the daily calendar against the store of a running server: players log in through the
// lobby, and the shop outside the game writes its rows while they play.
#include <SQLiteCpp/Database.h>

#include <fstream>
#include <sstream>

#include "economy/MallFixture.h"
#include "support/Logins.h"
#include "support/Places.h"

namespace qinglan::malltest {
namespace {

using testing::ElementsAre;

// Tests compare three views: the player in memory, the client's copy and the rows in the store.
// The stage starts with nobody in the world, so rows can be written before or after a player
// enters.
class StoredMall : public testing::Test {
protected:
    std::unique_ptr<Stage> stage = std::make_unique<Stage>(MallContent(), "Hall");

    Peer& server() { return stage->server; }
    // The cast holds because the Hall scene has a NetworkManagerMMO; the Square scene of the same
    // content has a plain NetworkManager.
    NetworkManagerMMO& manager() { return static_cast<NetworkManagerMMO&>(server().manager()); }
    Database& database() { return *Database::singleton(server()); }
    Store& store() { return database().connection(); }

    // The account's one character, made on its first visit, enters the world.
    Joined Enter(const std::string& account, const std::string& character) {
        const LoggedIn in = LogIn(*stage, account, character);
        return {in.player, in.client};
    }

    // The references in `joined` must not be used after this; call Enter again for new ones.
    void Leave(const Joined& joined) { LogOut(*stage, {joined.player, joined.client}); }

    // Writes the row straight into the store, as the shop outside the game does, so nothing tells
    // the server about it. The counter gives ids 1, 2, 3 and so on, different within a test.
    void Order(const std::string& character, int64_t coins) {
        store().Insert(character_orders{.orderid = ++_orders, .character = character, .coins = coins});
    }

    // An unspent coupon and an unknown key both give an empty string, so a check for "" means
    // something only for a coupon the test has inserted.
    std::string RedeemedBy(const std::string& key) {
        return store().QueryFirst<coupon>("SELECT * FROM coupon WHERE key = ?", key).value_or(coupon{}).character;
    }

    // There is no fallback here: the character must already be stored, or an empty optional is
    // dereferenced.
    int64_t StoredCoins(const std::string& character) {
        return store().QueryFirst<characters>("SELECT * FROM characters WHERE name = ?", character)->coins;
    }

    // Adds up the rows, since an item may lie in several slots.
    int StoredHolding(const std::string& character, const std::string& item) {
        int held = 0;
        for (const character_inventory& row :
             store().Query<character_inventory>("SELECT * FROM character_inventory WHERE character = ?", character)) {
            if (row.name == item) held += row.amount;
        }
        return held;
    }

    int64_t Unprocessed(const std::string& character) {
        return store().Scalar<int64_t>("SELECT count(*) FROM character_orders WHERE character = ? AND processed = 0",
                                       character);
    }

private:
    int64_t _orders = 0;
};

TEST_F(StoredMall, ACouponPaysOnceAndIsStoredWithItsItemAndOnlyASpentCodeIsLogged) {
    // The fields are key, item and the character who redeemed it; an empty last one means unspent.
    store().Insert(coupon{"K1", "红药", ""});
    const Joined ann = Enter("ann", "Ann");
    ann.own().CmdEnterCoupon("K1");
    stage->Settle();
    EXPECT_EQ(Holding(ann.bag(), "红药"), 1);
    EXPECT_EQ(RedeemedBy("K1"), "Ann");
    EXPECT_EQ(StoredHolding("Ann", "红药"), 1) << "saved with the mark, not at the next save";
    EXPECT_EQ(server().logged.Take("coupon: K1 => Ann@"), 1);

    // Four refused attempts follow, and none may log. This one comes too early; after three
    // seconds K1 is found spent, and that attempt starts a new wait which also stops the NOPE sent
    // right behind it. The last NOPE comes after 3.2 seconds, so it is refused as an unknown code.
    ann.own().CmdEnterCoupon("K1");  // within the three seconds
    stage->Run(3);
    ann.own().CmdEnterCoupon("K1");  // spent already
    ann.own().CmdEnterCoupon("NOPE");
    stage->Run(3.2);
    ann.own().CmdEnterCoupon("NOPE");
    stage->Settle();
    EXPECT_EQ(Holding(ann.bag(), "红药"), 1);
    EXPECT_EQ(server().logged.Take("coupon:"), 0);
    EXPECT_GT(ann.player.nextRiskyActionTime, server().now() + 2.5) << "a refused attempt is spaced too";
}

TEST_F(StoredMall, ACouponIsLeftUnspentByAFullBagOrAnItemThatIsGone) {
    store().Insert(coupon{"FULL", "红药", ""});
    // No template is called 旧物, so the coupon stands for an item that has left the content.
    store().Insert(coupon{"GONE", "旧物", ""});
    const Joined ann = Enter("ann", "Ann");
    stage->Run(3.2);
    ann.own().CmdEnterCoupon("GONE");
    stage->Run(3.2);
    EXPECT_EQ(server().logged.Take("Coupon item 旧物 doesn't exist anymore."), 1);
    EXPECT_EQ(RedeemedBy("GONE"), "");

    const Item box(*server().content().Find<ScriptableItem>("木盒"));
    // One box in each slot is enough: the stacks have room for more boxes but not for a potion, so
    // no slot is free and none would stack.
    for (int i = 0; i < ann.bag().slots.size(); ++i) ann.bag().slots.Set(i, ItemSlot(box, 1));
    ann.own().CmdEnterCoupon("FULL");
    stage->Settle();
    EXPECT_EQ(RedeemedBy("FULL"), "");
    EXPECT_EQ(Holding(ann.bag(), "红药"), 0);
}

TEST_F(StoredMall, OrdersAreCreditedOnceWithALineEachAndStoredWithTheirMark) {
    const Joined ann = Enter("ann", "Ann");
    Order("Ann", 100);
    Order("Ann", 200);
    Order("Ann", 300);
    // Bob is not in the world, so his order must stay unprocessed and must not be paid to Ann.
    Order("Bob", 900);
    stage->Run(5);
    EXPECT_EQ(ann.own().coins, 600);
    EXPECT_EQ(StoredCoins("Ann"), 600) << "saved with the mark, not at the next save";
    EXPECT_EQ(Unprocessed("Ann"), 0);
    EXPECT_EQ(Unprocessed("Bob"), 1);
    const std::vector<std::string> said = ann.Said(ChatChannel::Info);
    // Compares the last three lines, as the log may hold earlier ones; their order is that of the
    // order ids.
    EXPECT_THAT(std::vector(said.end() - 3, said.end()), ElementsAre("积分+100", "积分+200", "积分+300"));
    EXPECT_EQ(server().logged.Take("已处理订单:Ann;"), 3);

    // Long enough for the orders to be looked up again; rows already marked must not pay a second
    // time.
    stage->Run(31);
    EXPECT_EQ(ann.own().coins, 600);
}

TEST_F(StoredMall, ASaveThatFailsLeavesTheOrderAndTheCouponUnmarkedAndPaysNothing) {
    const Joined ann = Enter("ann", "Ann");
    // Lets the first look at the orders pass while there are none, so that the 30 seconds below
    // hold one failing attempt and the log one line.
    stage->Run(5);
    Order("Ann", 100);
    store().Insert(coupon{"K1", "红药", ""});
    // The save then fails in its last step, after the marks were written.
    store().Execute("DROP TABLE character_dailyRewards");
    stage->Run(30);
    ann.own().CmdEnterCoupon("K1");
    stage->Settle();
    EXPECT_EQ(server().logged.Take("orders for Ann not credited"), 1);
    EXPECT_EQ(server().logged.Take("coupon for Ann not redeemed"), 1);
    // A failed save must undo both sides: the marks are rolled back in the store, and the coins
    // and the potion are gone from the player in memory. Keeping either would let the same order
    // or coupon pay twice.
    EXPECT_EQ(ann.mall().coins, 0);
    EXPECT_EQ(Holding(ann.bag(), "红药"), 0);
    EXPECT_EQ(Unprocessed("Ann"), 1);
    EXPECT_EQ(RedeemedBy("K1"), "");

    // Makes the dropped table again, so saves work. The order was left unmarked, so the next look
    // finds it and pays its 100 without any act of the player.
    database().Connect_DailyRewards();
    stage->Run(30);
    EXPECT_EQ(ann.mall().coins, 100);
    EXPECT_EQ(Unprocessed("Ann"), 0);
}

// The operator's guide's coupon and order, run as they stand by a second client of the store beside the server.
TEST_F(StoredMall, TheOperatorsGuideSqlReachesThePlayerInGame) {
    std::ifstream file(ProjectFolder() / "docs/operating.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string guide = text.str();
    const size_t section = guide.find("## Coupons and top-up orders");
    ASSERT_NE(section, std::string::npos);
    // The 7 skips the opening fence with its line break. The first sql block after the heading is
    // the one run, so the guide must keep that heading and put the coupon and the order in that
    // block.
    const size_t begin = guide.find("```sql\n", section) + 7;
    const std::string sql = guide.substr(begin, guide.find("```", begin) - begin);

    const Joined qing = Enter("aqing", "阿青");
    // A second connection to the file the server has open; it waits up to 5000 ms for a lock
    // instead of failing at once.
    SQLite::Database outside((stage->dataFolder.path() / "Database.sqlite").string(), SQLite::OPEN_READWRITE, 5000);
    outside.exec(sql);

    // The code, the character 阿青, the potion and the 600 coins checked below come from the guide's
    // text, so a change there needs the same change here.
    qing.own().CmdEnterCoupon("QINGLAN-SPRING");
    stage->Run(5);
    EXPECT_EQ(Holding(qing.bag(), "小红药"), 1);
    EXPECT_EQ(qing.own().coins, 600);
    EXPECT_EQ(qing.Said(ChatChannel::Info).back(), "积分+600");
    server().logged.Take("coupon:");
}

TEST_F(StoredMall, TheStoredCalendarFollowsTheMonthForAPlayerOnlineAtItsEndAndAtTheNextLogin) {
    server().clock->utc = DateTime::Of(2030, 6, 30, 15, 0);  // 23:00 local on the last day of June
    const Joined ann = Enter("ann", "Ann");
    // A minute online marks 30 June, which is index 29, so there is a done day that must not carry
    // over into July.
    stage->Run(61);
    ASSERT_TRUE(ann.calendar().rewards[29].done);

    server().clock->utc = DateTime::Of(2030, 6, 30, 17, 0);  // 01:00 on the first of July, still online
    // Saves directly, as the periodic save is 600 seconds apart. The save itself moves the
    // calendar on: it grows from 30 days to 31, June's rows go and no day of July is stored as
    // done.
    database().CharacterSave(ann.player, true);
    EXPECT_EQ(ann.calendar().rewards.size(), 31);
    EXPECT_EQ(store().Scalar<int64_t>("SELECT count(*) FROM character_dailyRewards WHERE month = 6"), 0);
    EXPECT_EQ(store().Scalar<int64_t>("SELECT count(*) FROM character_dailyRewards WHERE month = 7 AND done = 1"), 0);
    Leave(ann);

    const Joined again = Enter("ann", "Ann");
    EXPECT_EQ(again.ownCalendar().rewards.size(), 31);
    // After the new login a minute online marks index 0, the first of July, which shows that the
    // loaded calendar is July's and still counts.
    stage->Run(61);
    EXPECT_TRUE(again.calendar().rewards[0].done);
}

}  // namespace
}  // namespace qinglan::malltest
