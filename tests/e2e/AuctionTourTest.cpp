// A sale through the auction house of the shipped game, played only through the mouse and the keys at the places
// where the widgets are drawn: the host offers the herbs of the bag and lists them at a price from the bag's sale
// panel, a friend's client buys them from the market page, and the host collects nine tenths of the price from the
// own listings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/auction/PlayerAuction.h"
#include "social/chat/ChatLog.h"
#include "support/Tour.h"
#include "ui/auction/UIAuction.h"

namespace qinglan {
namespace {

class AuctionTour : public Tour {
protected:
    // The auction's buttons rest a second after each command, counted from when the server took it.
    void Rest() { Run(PlayerAuction::ActionWaitSeconds + 0.4); }

    static bool Usable(Screenful& screen, std::string_view path) {
        return screen.Shown(path) && screen.Ui<Button>(path).interactable;
    }

    // The auction house opens from the item mall's window, which then makes way for it.
    void OpenAuction(Screenful& screen) {
        Click(screen, "Hud/Shortcuts/Bar/ItemMall");
        Click(screen, "Windows/ItemMall/Window/Auction");
        Click(screen, "Windows/ItemMall/Window/Close");
        ASSERT_TRUE(screen.Shown(window));
    }

    static constexpr std::string_view window = "Windows/Auction/Window";
    static std::string At(std::string_view part) { return std::string{window} + "/" + std::string{part}; }
};

TEST_F(AuctionTour, HerbsAreListedFromTheBagBoughtByAFriendAndTheirPriceCollected) {
    Screenful& host = Open(hostData.path(), "auction-host");
    HostAs(host, "seller_1");
    EnterAs(host, "药铺掌柜");
    const Ref<Player> me = Player::localPlayer(host.peer);
    ASSERT_TRUE(me);
    const auto& bag = me->inventory->slots;
    const int herbs = me->inventory->GetItemIndexByName("草药");
    ASSERT_GE(herbs, 0);
    ASSERT_EQ(bag[herbs].amount, 5);

    // The bag's sale panel: the herbs are dragged onto the offer, priced and listed.
    Click(host, "Hud/Shortcuts/Bar/Inventory");
    ASSERT_TRUE(host.Shown("Windows/Bag/Panel"));
    Click(host, "Windows/Bag/Panel/Tools/Offer");
    ASSERT_TRUE(host.Shown("Windows/Bag/Panel/Offer"));
    EXPECT_FALSE(Usable(host, "Windows/Bag/Panel/Offer/Auction")) << "nothing offered, no price";
    Drag(host, host.CentreOf(*host.Ui("Windows/Bag/Panel/Slots").children().at(herbs)),
         host.CentreOf("Windows/Bag/Panel/Offer/Slot"));
    ASSERT_TRUE(RunUntil([&] { return me->inventory->playerShop == herbs; }, 5));
    TypeInto(host, "Windows/Bag/Panel/Offer/Price", "100");
    Frames(2);
    ASSERT_TRUE(Usable(host, "Windows/Bag/Panel/Offer/Auction"));
    host.Shoot("offer");
    Click(host, "Windows/Bag/Panel/Offer/Auction");
    ASSERT_TRUE(RunUntil([&] { return bag[herbs].amount == 0; }, 5)) << "the herbs left the bag for the market";
    Frames(2);
    EXPECT_EQ(me->inventory->playerShop, -1);
    EXPECT_FALSE(Usable(host, "Windows/Bag/Panel/Offer/Auction")) << "it rests a second, and nothing is offered";
    host.Shoot("listed");
    Click(host, "Windows/Bag/Panel/Close");

    // A friend's client joins, with gold of its own, and buys the herbs from the market page.
    const TemporaryFolder friendData;
    Screenful& guest = Open(friendData.path(), "auction-guest");
    JoinAs(guest, "buyer_2");
    EnterAs(guest, "采药人");
    const Ref<Player> buyer = Player::localPlayer(guest.peer);
    ASSERT_TRUE(buyer);
    Player::onlinePlayers(host.peer).at("采药人")->SetGold(250);

    OpenAuction(guest);
    ASSERT_TRUE(RunUntil([&] { return buyer->auction->auctionItems.size() == 1; }, 5));
    Rest();
    EXPECT_EQ(guest.TextAt(At("Rows/0/Name")), "草药");
    EXPECT_EQ(guest.TextAt(At("Rows/0/Price/Amount")), "100");
    EXPECT_EQ(guest.TextAt(At("Actions/Act/Text")), "购买");
    EXPECT_FALSE(Usable(guest, At("Actions/Act"))) << "no row chosen";
    guest.Shoot("market-open");
    Click(guest, At("Rows/0"));
    Frames(2);
    ASSERT_TRUE(Usable(guest, At("Actions/Act")));
    guest.Shoot("market");
    Click(guest, At("Actions/Act"));
    ASSERT_TRUE(RunUntil([&] { return buyer->gold() == 150; }, 5));
    Frames(3);
    const int bought = buyer->inventory->GetItemIndexByName("草药");
    ASSERT_GE(bought, 0);
    EXPECT_EQ(buyer->inventory->slots[bought].amount, 10) << "five of his own and the five bought";
    EXPECT_FALSE(guest.Shown(At("Rows/0"))) << "the market is empty now";
    guest.Shoot("bought");

    // The seller was told, and collects from the own listings.
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::vector<std::string> told = ChatLog::Of(host.peer).Messages(ChatChannel::Info);
            return !told.empty() && told.back() == "草药已售出";
        },
        5));
    OpenAuction(host);
    Rest();
    Click(host, At("Views/Mine"));
    ASSERT_TRUE(RunUntil([&] { return host.Shown(At("Rows/0")) && host.TextAt(At("Rows/0/Name")) == "已售出"; }, 5));
    EXPECT_EQ(host.TextAt(At("Actions/Act/Text")), "下架");
    Rest();
    Click(host, At("Rows/0"));
    Frames(2);
    host.Shoot("own-listings");
    Click(host, At("Actions/Act"));
    ASSERT_TRUE(RunUntil([&] { return me->gold() == 90; }, 5)) << "nine tenths of 100";
    Frames(3);
    EXPECT_FALSE(host.Shown(At("Rows/0")));
    host.Shoot("collected");
    Click(host, At("Close"));
    EXPECT_FALSE(host.Shown(window));
}

}  // namespace
}  // namespace qinglan
