// A player on the shipped game visits the item mall: opens it from the shortcut bar, buys a potion, turns to the
// contracts, redeems a coupon that the shop outside the game wrote, watches the advert card to its end, and after a
// minute online claims the day's reward in the window that opens by itself, only through the mouse and keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/dailyrewards/PlayerDailyRewards.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "net/database/Database.h"
#include "platform/orm/Store.h"
#include "support/Tour.h"

namespace qinglan {
namespace {

class MallTour : public Tour {
protected:
    static int Holding(const Player& player, std::string_view name) {
        int held = 0;
        for (const ItemSlot& slot : player.inventory->slots) {
            if (slot.amount > 0 && slot.item.name() == name) held += slot.amount;
        }
        return held;
    }

    // The widget of the list's `index`th entry, at `part` within it.
    Vec2 EntryAt(Screenful& screen, std::string_view list, int index, std::string_view part = {}) {
        Object& entry = *screen.Ui(list).children().at(static_cast<size_t>(index));
        return screen.CentreOf(part.empty() ? entry : *entry.Find(part));
    }
};

TEST_F(MallTour, APlayerShopsRedeemsACouponWatchesAnAdvertAndClaimsTheDaysReward) {
    Screenful& host = Open(hostData.path(), "mall");
    HostAs(host, "shopper_1");
    CreateCharacter(host, "阿青");

    // Coins bought earlier, and a coupon the shop sold today.
    Store& store = Database::singleton(host.peer)->connection();
    store.Execute("UPDATE characters SET coins = 2000 WHERE name = ?", std::string{"阿青"});
    store.Insert(coupon{"QINGLAN-SPRING", "经验书", ""});

    StartFirstCharacter(host);
    const Ref<Player> me = Player::localPlayer(host.peer);
    ASSERT_TRUE(me);
    const int potions = Holding(*me, "大红药");

    Click(host, "Hud/Shortcuts/Bar/ItemMall");
    ASSERT_TRUE(host.Shown("Windows/ItemMall/Window"));
    EXPECT_EQ(host.TextAt("Windows/ItemMall/Window/Profile/Name"), "阿青");
    EXPECT_EQ(host.TextAt("Windows/ItemMall/Window/Profile/Vip"), "无契约");
    EXPECT_EQ(host.TextAt("Windows/ItemMall/Window/Balance/Amount"), "2000");
    host.Shoot("mall");

    ClickAt(host, EntryAt(host, "Windows/ItemMall/Window/Items/Content", 0, "Buy"));
    ASSERT_TRUE(RunUntil([&] { return me->itemMall->coins == 1995; }, 2));
    EXPECT_EQ(Holding(*me, "大红药"), potions + 1);
    EXPECT_TRUE(host.Shown("Windows/Bag/Panel")) << "the bag opens to show what was bought";
    Frames(2);
    host.Shoot("bought");
    Click(host, "Windows/Bag/Panel/Close");

    ClickAt(host, EntryAt(host, "Windows/ItemMall/Window/Categories", 1));
    Frames(2);
    host.Shoot("contracts");

    TypeInto(host, "Windows/ItemMall/Window/Coupon", "QINGLAN-SPRING");
    Click(host, "Windows/ItemMall/Window/Redeem");
    ASSERT_TRUE(RunUntil([&] { return Holding(*me, "经验书") == 1; }, 2));
    EXPECT_EQ(host.Ui<InputField>("Windows/ItemMall/Window/Coupon").text(), "");

    Click(host, "Windows/ItemMall/Window/Advert");
    ASSERT_TRUE(host.Shown("Windows/AdvertCard/Window"));
    Frames(10);
    host.Shoot("advert");
    ASSERT_TRUE(RunUntil([&] { return me->itemMall->coins == 2045; }, 7)) << "a full watch pays 50 at first";
    EXPECT_FALSE(host.Shown("Windows/AdvertCard/Window"));
    Click(host, "Windows/ItemMall/Window/Close");

    // A minute in the world marks the day, and its window opens by itself at it.
    ASSERT_TRUE(RunUntil([&] { return host.Shown("Windows/DailyRewards/Window"); }, 65));
    Frames(2);
    EXPECT_EQ(host.TextAt("Windows/DailyRewards/Window/Detail/Info"), "待领取");
    host.Shoot("daily");
    const int64_t gold = me->gold();
    Click(host, "Windows/DailyRewards/Window/Detail/Claim");
    const PlayerDailyRewards& calendar = *me->object().Get<PlayerDailyRewards>();
    const int today = host.peer.wallClock().LocalNow().day();
    ASSERT_TRUE(RunUntil([&] { return calendar.rewards[today - 1].get; }, 2));
    EXPECT_EQ(me->gold(), gold + 20) << "level 1, no contract: 1 x 2 x 10";
    EXPECT_FALSE(host.Shown("Windows/DailyRewards/Window"));

    Click(host, "Hud/Shortcuts/Bar/ItemMall");
    Click(host, "Windows/ItemMall/Window/Daily");
    Frames(2);
    EXPECT_EQ(host.TextAt("Windows/DailyRewards/Window/Detail/Info"), "已领取奖励");
    host.Shoot("daily-claimed");
}

}  // namespace
}  // namespace qinglan
