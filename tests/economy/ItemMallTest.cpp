// The item mall played by a client on the stage: purchases, the advert reward and the kill reward, with worked numbers.
#include "economy/MallFixture.h"
#include "support/Arrival.h"

namespace qinglan::malltest {
namespace {

using testing::ElementsAre;

// Commands go out through the client's copy of Ann's mall and act on the server's player, so a
// test settles the stage before it compares balances or bags. Ann is already in the world when a
// test body begins.
class ItemMall : public testing::Test {
protected:
    Stage stage{MallContent(), "Square"};

    Joined Join(std::string name, Vec2 position = {}) {
        Player& player = stage.server.Make<Player>("Shopper", position);
        player.object().name = std::move(name);
        AddBagSlots(player);
        Peer& client = stage.Join(player.object());
        return {player, client};
    }

    // Has to stay below `stage`: members are initialised in order of declaration, and Join uses
    // the stage.
    Joined ann = Join("Ann");

    void SetUp() override { stage.Settle(); }

    // Writes the balance on the server directly, then settles so that the client's copy shows it
    // before a purchase is sent.
    void Coins(int64_t coins) {
        ann.mall().coins = coins;
        stage.Settle();
    }
};

TEST_F(ItemMall, OneItemCostsItsPriceAndATenPackCostsTenAndGivesElevenButPointsComeTenForTen) {
    Coins(1000);
    ann.own().CmdUnlockItem(0, 0);
    stage.Settle();
    EXPECT_EQ(Holding(ann.bag(), "红药"), 1);
    EXPECT_EQ(ann.own().coins, 990);
    EXPECT_EQ(ann.client.See(ann.player)->nextRiskyActionTime, ann.player.nextRiskyActionTime);

    // Ten at 10 take 990 down to 890, and eleven potions join the one already held to make 12.
    ann.own().CmdUnlockItem10(0, 0);
    stage.Settle();
    EXPECT_EQ(Holding(ann.bag(), "红药"), 12);
    EXPECT_EQ(ann.own().coins, 890);

    // The card is in the category 积分, which gets no eleventh item: ten at 5 cost 50, leaving 840.
    ann.own().CmdUnlockItem10(1, 0);
    stage.Settle();
    EXPECT_EQ(Holding(ann.bag(), "积分卡"), 10);
    EXPECT_EQ(ann.own().coins, 840);
    EXPECT_EQ(ann.client.logged.Take("unlocked"), 0);
    // A purchase logs one line whatever its size, so a single potion and a ten-pack make two, on
    // the server's log and not the client's.
    EXPECT_EQ(stage.server.logged.Take("Ann unlocked 红药"), 2);
    EXPECT_EQ(stage.server.logged.Take("Ann unlocked 积分卡"), 1);
}

TEST_F(ItemMall, ARefusedPurchaseTakesNoCoinAndGivesNothing) {
    struct Case {
        const char* what;
        int32_t category;
        int32_t item;
        bool tenPack;
        int64_t coins;
    };
    // The other conditions of a case are met, so its named reason is what refuses it. 木盒 has no
    // price in the catalogue; ten swords at 100 cost exactly the 1000 coins held, but at one to a
    // stack they need ten slots where the bag has six.
    const Case cases[] = {
        {"not for sale", 0, 1, false, 1000},
        {"one category too far", 2, 0, false, 1000},
        {"a negative category", -1, 0, false, 1000},
        {"one item too far", 0, 2, false, 1000},
        {"a negative item", 0, -1, false, 1000},
        {"a coin short", 1, 1, false, 99},
        {"a ten-pack with nine prices", 0, 0, true, 90},
        {"a ten-pack of swords that the bag cannot hold", 1, 1, true, 1000},
    };
    for (const Case& c : cases) {
        Coins(c.coins);
        if (c.tenPack) {
            ann.own().CmdUnlockItem10(c.category, c.item);
        } else {
            ann.own().CmdUnlockItem(c.category, c.item);
        }
        stage.Settle();
        EXPECT_EQ(ann.mall().coins, c.coins) << c.what;
        EXPECT_EQ(ann.bag().SlotsFree(), 6) << c.what;
    }

    Coins(1000);
    // A dead player is refused although the coins and the empty bag would allow both purchases.
    ann.player.health->SetCurrent(0);
    ann.own().CmdUnlockItem(0, 0);
    ann.own().CmdUnlockItem10(0, 0);
    stage.Settle();
    EXPECT_EQ(ann.mall().coins, 1000);
    EXPECT_EQ(ann.bag().SlotsFree(), 6);
}

TEST_F(ItemMall, TwoPurchasesInOneFrameBuyOnce) {
    // After the first potion 90 coins remain, enough for a second, so a balance of 90 shows that
    // the repeat was held back by its timing and not by its price.
    Coins(100);
    ann.own().CmdUnlockItem(0, 0);
    ann.own().CmdUnlockItem(0, 0);
    ann.own().CmdUnlockItem10(0, 0);
    stage.Settle();
    EXPECT_EQ(Holding(ann.bag(), "红药"), 1);
    EXPECT_EQ(ann.mall().coins, 90);

    ann.own().CmdUnlockItem(0, 0);  // a tenth of a second later
    stage.Settle();
    EXPECT_EQ(Holding(ann.bag(), "红药"), 2);
    EXPECT_EQ(ann.mall().coins, 80);
}

TEST_F(ItemMall, AnAdvertPaysFiftyWhileTheVipLevelCoversTheDaysCountThenThirtyUpToTwicePlusOneALevel) {
    // Level 10 takes 21 adverts a day, at least 15 s apart; VIP 1 pays 50 for the first three.
    ann.player.vip = 1;
    // Returns the client's total after the attempt, so a refused advert shows as an unchanged
    // number.
    const auto watch = [&] {
        ann.own().CmdAddCoinByAD();
        stage.Settle();
        return ann.own().coins.value();
    };
    EXPECT_EQ(watch(), 50);
    EXPECT_EQ(watch(), 50);  // too soon
    std::vector<int64_t> paid;
    // One advert was paid before the loop, so pass i is the advert numbered i + 2: passes 0 and 1
    // are the last two at 50, pass 2 is the first at 30, and pass 19 is the 21st, which brings the
    // total to 690.
    for (int i = 0; i < 21; ++i) {
        stage.Run(15);
        paid.push_back(watch());
    }
    EXPECT_THAT(std::vector(paid.begin(), paid.begin() + 3), ElementsAre(100, 150, 180));
    EXPECT_EQ(paid[19], 50 * 3 + 30 * 18);
    EXPECT_EQ(paid[20], paid[19]);  // the 22nd of the day
    EXPECT_EQ(ann.player.ownerSyncVar->adsNumber, 21);
    EXPECT_EQ(ann.mall().AdvertsLeft(), 0);
}

TEST_F(ItemMall, AMonsterNearThePlayersLevelPaysItsTypeInCoins) {
    // Ann is level 10; from six levels apart a draw of 5 to 14 must reach the distance.
    struct Case {
        int32_t level;
        MonsterType type;
        // Left empty where the case queues no number.
        std::optional<int> draw;
        int64_t paid;
    };
    // At level 16 the distance is 6, so a draw of 6 pays and 5 does not; at 24 it is 14, so 14
    // pays and 13 does not. At 25 the distance of 15 is beyond the largest draw.
    const Case cases[] = {
        {5, MonsterType::normal, std::nullopt, 1},
        {15, MonsterType::boss, std::nullopt, 10},
        {16, MonsterType::elite, 6, 3},
        {16, MonsterType::elite, 5, 0},
        {24, MonsterType::hero, 14, 6},
        {24, MonsterType::hero, 13, 0},
        {25, MonsterType::boss, std::nullopt, 0},
        {40, MonsterType::boss, std::nullopt, 0},
    };
    Monster& slime = stage.Spawn<Monster>("Slime", {3, 0});
    for (const Case& c : cases) {
        slime.level->current = c.level;
        slime.monsterType = c.type;
        if (c.draw) stage.server.draws->integers.push_back(*c.draw);
        const int64_t before = ann.mall().coins;
        // Raises the kill event itself, without a fight; the Shopper template connects it to
        // PlayerItemMall.OnKilledEnemy.
        ann.player.combat->onKilledEnemy.Invoke(&slime);
        EXPECT_EQ(ann.mall().coins - before, c.paid) << c.level;
        // An empty queue proves that the queued number was used, so a case that pays nothing
        // failed on its draw and not before it.
        EXPECT_TRUE(stage.server.draws->integers.empty()) << c.level;
    }

    const Joined bob = Join("Bob", {1, 0});
    // Bob is level 10 like Ann, so level alone would not rule him out; a killed player pays
    // nothing and the sum stays at 20.
    ann.player.combat->onKilledEnemy.Invoke(&bob.player);
    EXPECT_EQ(ann.mall().coins, 1 + 10 + 3 + 6);
}

TEST_F(ItemMall, AVipLevelIsDrawnOverThePlayerInItsColourAndNamedByItsTier) {
    const auto overlay = [&]() -> const TextLabel& {
        stage.Settle();
        return *ann.client.See(ann.player)->vipOverlay;
    };
    ann.player.vip = 3;
    EXPECT_EQ(overlay().text, "【小青蛇】");
    EXPECT_EQ(HexOf(overlay().color), "4080FFFF");  // the first of the two rows of level 3
    // Level 4 has no row in the colour table and no tier name, so the label falls back to white
    // and the bare number.
    ann.player.vip = 4;
    EXPECT_EQ(overlay().text, "【4】");
    EXPECT_EQ(HexOf(overlay().color), "FFFFFFFF");
    EXPECT_EQ(VIP::NameOf(0), "无契约");
    EXPECT_EQ(VIP::GetCoinBonus(4), 0);
    EXPECT_EQ(VIP::GetCoinBonus(25), 5000);
}

}  // namespace
}  // namespace qinglan::malltest
