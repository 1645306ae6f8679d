// Daily rewards played on the stage: a minute online marks the day, a claim pays, a bag that cannot hold it all is
// refused, and a calendar kept online across the end of a month starts the new month afresh.
#include "economy/MallFixture.h"
#include "support/Arrival.h"

namespace qinglan::malltest {
namespace {

class DailyReward : public testing::Test {
protected:
    Stage stage{MallContent(), "Square"};

    DateTime LocalNow() const { return stage.server.wallClock().LocalNow(); }

    // A player whose calendar of this month, as the store would load it, has the given days done.
    Joined Join(std::initializer_list<int> doneDays = {}) {
        Player& player = stage.server.Make<Player>("Shopper", {});
        player.object().name = "Ann";
        AddBagSlots(player);
        auto& calendar = *player.object().Get<PlayerDailyRewards>();
        calendar.StartMonth(LocalNow());
        for (const int day : doneDays) calendar.rewards.Set(day - 1, DailyRewardsStruct(day, true, false));
        Peer& client = stage.Join(player.object());
        stage.Settle();
        return {player, client};
    }

    static void Fill(PlayerInventory& bag, int slots) {
        const Item box(*bag.content().Find<ScriptableItem>("木盒"));
        for (int i = 0; i < slots; ++i) bag.slots.Set(i, ItemSlot(box, 10));
    }
};

TEST_F(DailyReward, AMinuteOnlineMarksTheDayAndOpensTheWindowAtIt) {
    const Joined ann = Join();
    stage.Run(58);
    EXPECT_FALSE(ann.ownCalendar().rewards[14].done);
    stage.Run(2.5);
    EXPECT_TRUE(ann.ownCalendar().rewards[14].done);
    EXPECT_EQ(ann.ownCalendar().openRequest, 14);
    EXPECT_EQ(ann.ownCalendar().rewards.size(), 30);  // June
}

TEST_F(DailyReward, OnlyThePlayersOwnClientOpensTheWindowForItsDay) {
    const Joined ann = Join();
    const Joined bob = Join();
    const auto annSeenByBob = bob.client.See(ann.calendar());
    ASSERT_NE(annSeenByBob, nullptr);
    stage.Run(61);
    EXPECT_EQ(ann.ownCalendar().openRequest, 14);
    EXPECT_EQ(annSeenByBob->openRequest, -1);
}

TEST_F(DailyReward, ADayDoneButUnclaimedIsAnnouncedAgainSoonAfterALogin) {
    const Joined ann = Join({15});
    stage.Run(3.2);
    EXPECT_EQ(ann.ownCalendar().openRequest, 14);
}

TEST_F(DailyReward, TodaysClaimPaysGoldAndCoinsByLevelAndVipBesidesTheItems) {
    struct Case {
        int32_t vip;
        int64_t gold;
        int64_t coins;
    };
    for (const Case& c : {Case{0, 1100, 10}, Case{1, 2200, 110}}) {
        const Joined ann = Join({15});
        ann.player.vip = c.vip;
        ann.ownCalendar().CmdAddReward(14);
        ann.ownCalendar().CmdAddReward(14);  // in the same frame
        stage.Settle();
        EXPECT_EQ(ann.player.gold(), c.gold);
        EXPECT_EQ(ann.mall().coins, c.coins);
        EXPECT_EQ(Holding(ann.bag(), "金砖"), 20);
        EXPECT_TRUE(ann.ownCalendar().rewards[14].get);

        ann.ownCalendar().CmdAddReward(14);  // claimed already
        stage.Settle();
        EXPECT_EQ(Holding(ann.bag(), "金砖"), 20);
        ann.player.object().Destroy();
        stage.Settle();
    }
}

TEST_F(DailyReward, AnEarlierDayGivesItsItemsAloneAndADayNotDoneGivesNothing) {
    const Joined ann = Join({2});
    ann.ownCalendar().CmdAddReward(1);  // an amount of 0 gives one
    ann.ownCalendar().CmdAddReward(0);  // not done
    ann.ownCalendar().CmdAddReward(-1);
    ann.ownCalendar().CmdAddReward(30);
    stage.Settle();
    EXPECT_EQ(Holding(ann.bag(), "金砖"), 1);
    EXPECT_EQ(Holding(ann.bag(), "红药"), 0);
    EXPECT_EQ(ann.player.gold(), 0);
    EXPECT_EQ(ann.mall().coins, 0);
}

TEST_F(DailyReward, ABagThatCannotHoldTheWholeRewardRefusesTheClaimWithBagFull) {
    struct Case {
        const char* what;
        int day;
        int filled;  // of six slots
    };
    const Case cases[] = {
        {"twenty bricks of five to a stack need four slots", 15, 3},
        {"three entries need three free slots, though one is empty and another would stack", 14, 4},
    };
    for (const Case& c : cases) {
        const Joined ann = Join({c.day});
        Fill(ann.bag(), c.filled);
        ann.ownCalendar().CmdAddReward(c.day - 1);
        stage.Settle();
        EXPECT_EQ(ann.ownCalendar().message, "背包已满") << c.what;
        EXPECT_FALSE(ann.calendar().rewards[c.day - 1].get) << c.what;
        EXPECT_EQ(ann.bag().SlotsFree(), 6 - c.filled) << c.what;
        EXPECT_EQ(ann.player.gold(), 0) << c.what;
        ann.player.object().Destroy();
        stage.Settle();
    }
}

TEST_F(DailyReward, ACalendarKeptOnlineIntoANewMonthStartsItAfresh) {
    stage.server.clock->utc = DateTime::Of(2030, 6, 30, 15, 58);  // 23:58 local, the last day of June
    const Joined ann = Join({29});
    stage.Run(61);
    ASSERT_TRUE(ann.calendar().rewards[29].done);

    stage.server.clock->utc = DateTime::Of(2030, 6, 30, 16, 1);  // July has begun
    ann.ownCalendar().CmdAddReward(29);  // June's 30th is no day of July's calendar
    ann.ownCalendar().CmdAddReward(28);
    stage.Settle();
    EXPECT_EQ(ann.ownCalendar().rewards.size(), 31);
    EXPECT_EQ(ann.calendar().month, 7);
    for (const DailyRewardsStruct& day : ann.calendar().rewards) EXPECT_FALSE(day.done || day.get) << day.day;
    EXPECT_EQ(ann.bag().SlotsFree(), 6);
}

}  // namespace
}  // namespace qinglan::malltest
