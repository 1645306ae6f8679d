// The shipped mall, daily-reward and advert windows on the stage: each client draws them from its own player's
// synchronised state, and what their buttons send reaches the server as real commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/PlayerOwnerSyncVar.h"
#include "core/vitals/Energy.h"
#include "economy/dailyrewards/PlayerDailyRewards.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "items/PlayerInventory.h"
#include "items/UIItemRarity.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "support/Arrival.h"
#include "support/Stage.h"
#include "ui/UiFixture.h"
#include "ui/itemmall/UIAdvertCard.h"
#include "ui/itemmall/UIDailyRewards.h"
#include "ui/itemmall/UIItemMall.h"

namespace qinglan {
namespace {

// A scene with the mall, the bag, the daily rewards and the advert side by side under one screen.
// The relative paths tie them together: the mall opens the bag through `inventoryPanel`, and the
// advert reports a full view to `UIItemMall.OnAdvertWatched`. Renaming one of these children
// breaks the link. The content is built once and shared by the tests.
std::shared_ptr<const Content> ShopContent() {
    static const std::shared_ptr<const Content> content = ShippedContentWith(R"(
name: Shop
NetworkManager: { visRange: 30 }
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
  Start: { position: [0, 0], NetworkStartPosition: }
  VipColours: { base: VipColours }
  DailyRewardTable: { base: DailyRewardTable }
  Screen:
    base: ScreenCanvas
    children:
      Bag: { base: BagWindow }
      ItemMall:
        base: ItemMallWindow
        UIItemMall: { inventoryPanel: ../Bag/Panel, advertCard: ../AdvertCard, dailyRewards: ../DailyRewards }
      DailyRewards: { base: DailyRewardsWindow }
      AdvertCard:
        base: AdvertCard
        UIAdvertCard: { onWatchedToEnd: ["../ItemMall:UIItemMall.OnAdvertWatched"] }
)");
    return content;
}

// The members depend on one another in the order they are declared: the player is made on the
// stage, the client joins with the player, and the mall is found on that client.
class MallPanels : public testing::Test {
protected:
    Stage stage{ShopContent(), "Shop"};
    Player& ann = Enter();
    Peer& client = stage.Join(ann.object());
    UIItemMall& mall = *client.FindAll<UIItemMall>().front();

    Player& Enter() {
        Player& player = stage.server.Make<Player>("Warrior", {});
        player.object().name = "Ann";
        player.health->SetCurrent(player.health->max());
        AddBagSlots(player);
        return player;
    }

    // The player's state has to reach the client before the mall is shown, and the window then
    // gets two frames to build its rows.
    void SetUp() override {
        stage.Settle();
        mall.Show();
        stage.Frames(2);
    }

    // Looked up again at each call, because choosing another category changes what the rows show.
    const UIItemMallSlot& Row(int i) const { return *mall.itemContent->children().at(i)->Get<UIItemMallSlot>(); }
    Button& Category(int i) const { return *mall.categoryContent->children().at(i)->Get<Button>(); }
};

TEST_F(MallPanels, ABuyButtonWaitsForItsPriceAndALivingPlayer) {
    // 大红药 costs 5, 经验书 20.
    struct Case {
        int64_t coins;
        bool alive;
        std::vector<bool> usable;  // each row's buy, then ten-pack
    };
    // With 45 coins both single items can be bought, but the packs at 50 and 200 cannot. Exactly
    // 50 is enough for the first pack, 19 is one short of the second item, and 1000 coins are of
    // no use to a dead player.
    const Case cases[] = {
        {45, true, {true, false, true, false}},
        {50, true, {true, true, true, false}},
        {19, true, {true, false, false, false}},
        {1000, false, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        ann.itemMall->coins = c.coins;
        ann.health->SetCurrent(c.alive ? ann.health->max() : 0);
        stage.Settle();
        const std::vector<bool> usable{Row(0).unlockButton->interactable, Row(0).unlockButton10->interactable,
                                       Row(1).unlockButton->interactable, Row(1).unlockButton10->interactable};
        EXPECT_EQ(usable, c.usable) << c.coins;
        EXPECT_EQ(mall.currencyAmountText->text, std::to_string(c.coins));
    }

    // The last case left the player dead, so she has to be revived before the purchase can go
    // through.
    ann.health->SetCurrent(ann.health->max());
    stage.Settle();
    // The coins still stand at 1000 from that case, and a pack of ten at 5 each leaves 950.
    Row(0).unlockButton10->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(ann.itemMall->coins, 950);
    EXPECT_EQ(ann.inventory->Count(Item(*ann.content().Find<ScriptableItem>("大红药"))), 11);
    EXPECT_TRUE(mall.inventoryPanel->activeSelf()) << "the bag opens to show the purchase";
}

TEST_F(MallPanels, ACategoryDisablesItsOwnButtonAndShowsItsRows) {
    // The first category is open from the start. A button that cannot be clicked marks the open
    // category, so exactly one of these two is disabled at a time.
    EXPECT_FALSE(Category(0).interactable);
    EXPECT_TRUE(Category(1).interactable);
    Category(1).onClick.Invoke();
    stage.Frames(2);
    EXPECT_FALSE(Category(1).interactable);
    EXPECT_TRUE(Category(0).interactable);
    EXPECT_EQ(Row(0).nameText->text, "史莱姆契约");
    EXPECT_EQ(Row(1).priceText->text, "800");
}

TEST_F(MallPanels, TheContractIsNamedAndColouredAndItsEndShownOnlyWhileItHolds) {
    struct Case {
        int32_t vip;
        const char* name;
        const char* end;
    };
    // The end is set once for all three cases, so its absence at level 0 follows from the level
    // and not from a missing date.
    ann.ownerSyncVar->SetVipEndTime(DateTime::Of(2030, 7, 15));
    // Level 4 has no name of its own here, so its number is shown instead.
    for (const Case& c : {Case{0, "无契约", ""}, Case{2, "花蘑菇", "2030/7/15"}, Case{4, "4", "2030/7/15"}}) {
        ann.vip = c.vip;
        stage.Settle();
        EXPECT_EQ(mall.VIPText->text, c.name);
        // Compares only whether a date is shown at all, not how it is written.
        EXPECT_EQ(mall.vipEndtimeText->text.empty(), std::string{c.end}.empty()) << c.vip;
    }
    // The loop ended with level 4, which falls back to opaque white.
    EXPECT_EQ(HexOf(mall.VIPText->color), "FFFFFFFF") << "a level without a colour row";
    ann.vip = 2;
    stage.Settle();
    EXPECT_EQ(HexOf(mall.VIPText->color), "F08CB4FF");
}

TEST_F(MallPanels, ACouponAttemptEmptiesTheFieldAndHoldsItForThreeSeconds) {
    // A code of spaces alone counts as blank. The button staying usable is the sign that no
    // attempt was made.
    mall.couponInput->SetText("   ");
    mall.couponButton->onClick.Invoke();
    stage.Settle();
    EXPECT_TRUE(mall.couponButton->interactable) << "a blank code is not sent";

    mall.couponInput->SetText("SPRING");
    mall.couponButton->onClick.Invoke();
    // Read before any settle: the client empties the field itself, without waiting for the
    // server's answer.
    EXPECT_EQ(mall.couponInput->text(), "");
    stage.Settle();
    EXPECT_FALSE(mall.couponButton->interactable);
    EXPECT_FALSE(mall.couponInput->interactable);
    // The settle above takes far less than the three seconds, so the button and the field were
    // still held there and are free again after this run.
    stage.Run(3);
    EXPECT_TRUE(mall.couponButton->interactable);
}

TEST_F(MallPanels, AnAdvertPaysOnlyWhenWatchedToItsEnd) {
    UIAdvertCard& card = *client.FindAll<UIAdvertCard>().front();
    mall.advertButton->onClick.Invoke();
    // The advert lasts five seconds, so after two of them the countdown shows three.
    stage.Run(2);
    EXPECT_TRUE(card.IsShowing());
    EXPECT_EQ(card.countdownText->text, "3 秒后可领取奖励");
    card.closeButton->onClick.Invoke();
    // Runs past the moment the advert would have ended, to show that closing it early really stops
    // the payment.
    stage.Run(5);
    EXPECT_EQ(ann.itemMall->coins, 0);

    mall.advertButton->onClick.Invoke();
    // Five seconds for the advert and a little more for the request to reach the server and the
    // coins to come back.
    stage.Run(5.3);
    EXPECT_FALSE(card.IsShowing());
    EXPECT_EQ(ann.itemMall->coins, 50);
    EXPECT_EQ(mall.advertText->text, "看广告领积分 (今日剩余 2 次)");
}

TEST_F(MallPanels, TheDailyWindowShowsAnEarlierDaysItemsAloneAndSaysWhyAClaimWasRefused) {
    auto& calendar = *ann.object().Get<PlayerDailyRewards>();
    calendar.StartMonth(stage.server.wallClock().LocalNow());
    // The list counts from 0 and the days from 1, so index 13 is the 14th and index 14 the 15th.
    // Both are open to claim and not yet taken.
    calendar.rewards.Set(13, DailyRewardsStruct(14, true, false));
    calendar.rewards.Set(14, DailyRewardsStruct(15, true, false));
    stage.Settle();
    UIDailyRewards& daily = *client.FindAll<UIDailyRewards>().front();
    daily.Show();
    stage.Frames(2);
    EXPECT_EQ(daily.selectedDay, 14) << "today, the 15th";
    EXPECT_EQ(daily.textGoldValue->text, "20");
    EXPECT_EQ(daily.textCoinsValue->text, "1");
    EXPECT_EQ(daily.textInfo->text, "待领取");

    // Picks the earlier day. Its three items are shown, while gold and coins read 0 and belong to
    // the present day only.
    daily.dayContent->children()[13]->Get<UIDaySlot>()->button->onClick.Invoke();
    stage.Frames(2);
    EXPECT_EQ(daily.textDaysValue->text, "第 14 天");
    EXPECT_EQ(daily.textGoldValue->text, "0");
    EXPECT_EQ(daily.textCoinsValue->text, "0");
    EXPECT_EQ(daily.rewardContent->children().size(), 3u);

    const Item box(*ann.content().Find<ScriptableItem>("草药"));
    // Puts one herb in each of the 35 bag slots, so that the reward finds no room.
    for (int i = 0; i < 35; ++i) ann.inventory->slots.Set(i, ItemSlot(box, 1));
    daily.claimButton->onClick.Invoke();
    // The window closes on the click itself, before the server has answered. The refusal that
    // arrives during the settle opens it again with the reason.
    EXPECT_FALSE(daily.IsShown());
    stage.Settle();
    EXPECT_TRUE(daily.IsShown()) << "it opens again to say why";
    EXPECT_EQ(daily.textInfo->text, "背包已满");
    // A refused claim leaves the day untaken, so it can still be claimed once there is room.
    EXPECT_FALSE(calendar.rewards[13].get);
}

}  // namespace
}  // namespace qinglan
