// Two players change goods in the shipped game, through the mouse and the keys only: the host asks for a trade from
// the target frame, the friend accepts, both offer, lock and accept in the trade window; then the friend sets up a
// stall from the bag and the host buys from it.
#include <gtest/gtest.h>

#include "economy/stall/PlayerShop.h"
#include "economy/trading/PlayerTrading.h"
#include "support/Tour.h"

namespace qinglan {
namespace {

class TradeTour : public Tour {
protected:
    // Both centres are worked out before the drag begins, so the paths must name widgets that are
    // already laid out on that screen, and a widget that moves during the drag is not followed.
    void Drop(Screenful& screen, std::string_view from, std::string_view to) {
        Drag(screen, screen.CentreOf(from), screen.CentreOf(to));
    }
};

TEST_F(TradeTour, TwoPlayersTradeFaceToFaceAndThenAtAStall) {
    Screenful& host = Open(hostData.path(), "trade-host");
    HostAs(host, "walter_1");
    EnterAs(host, "青岚侠");
    const TemporaryFolder friendData;
    Screenful& guest = Open(friendData.path(), "trade-guest");
    JoinAs(guest, "jesse_2");
    EnterAs(guest, "小石头");
    // Each of these is the player as its own program holds it. The friend therefore exists twice
    // in this test: friendThere in the guest's world, and friendHere, found later, in the host's.
    const Ref<Player> me = Player::localPlayer(host.peer);
    const Ref<Player> friendThere = Player::localPlayer(guest.peer);
    ASSERT_TRUE(me && friendThere);
    // The later sums start from this amount: 1000 less the 100 traded is 900, and less the 40 paid
    // at the stall is 860.
    me->SetGold(1000);

    // Looks the friend up by name in the host's world and gives an empty reference until the
    // character has appeared there, so it can be polled.
    const auto seenByHost = [&]() -> Ref<Player> {
        const auto& seen = Player::onlinePlayers(host.peer);
        const auto found = seen.find("小石头");
        return found == seen.end() ? Ref<Player>{} : found->second;
    };
    ASSERT_TRUE(RunUntil([&] { return seenByHost() != nullptr; }, 5));
    // The friend walks right until it stands more than 1.45 units beyond the host. The stop
    // condition compares positions from two different worlds.
    HoldKey(guest, Key::D, [&] { return friendThere->position().x > me->position().x + 1.45f; });
    Run(1);
    const Ref<Player> friendHere = seenByHost();
    ASSERT_TRUE(RunUntil(
        [&] {
            // Clicks only while the friend is not yet the target, since a click on a player
            // already chosen does more than select, as the stall below shows. The screen point is
            // worked out anew on each try.
            if (me->target.get() != friendHere.get()) {
                ClickAt(host, Camera::main(host.peer)->WorldToScreen(friendHere->position()));
            }
            return me->target.get() == friendHere.get();
        },
        5));
    ASSERT_TRUE(RunUntil([&] { return host.Ui<Button>("Hud/Target/Panel/Frame/Trade").interactable; }, 5));
    host.Shoot("target");

    // The request, and its answer.
    Click(host, "Hud/Target/Panel/Frame/Trade");
    ASSERT_TRUE(RunUntil([&] { return guest.Shown("Windows/TradeRequest/Panel"); }, 5));
    EXPECT_EQ(guest.TextAt("Windows/TradeRequest/Panel/Name"), "青岚侠");
    guest.Shoot("request");
    Click(guest, "Windows/TradeRequest/Panel/Buttons/Accept");
    ASSERT_TRUE(RunUntil([&] { return host.Shown("Windows/Trade/Window") && guest.Shown("Windows/Trade/Window"); }, 5));
    Frames(3);
    EXPECT_TRUE(host.Shown("Windows/Bag/Panel")) << "the bag opens beside the trade";
    guest.Shoot("window");

    // The host offers its herbs and 100 gold, the friend its wooden sword.
    Drop(host, "Windows/Bag/Panel/Slots/0", "Windows/Trade/Window/Mine/Slots/0");
    TypeInto(host, "Windows/Trade/Window/Mine/Gold", "100");
    ASSERT_TRUE(RunUntil([&] { return guest.TextAt("Windows/Trade/Window/Other/Gold/Text") == "100"; }, 5));
    // The slot's icon is transparent while empty, so a visible one means the herbs have reached
    // the guest. Both parts of the offer are awaited before anyone locks.
    ASSERT_TRUE(RunUntil([&] { return guest.Ui<Image>("Windows/Trade/Window/Other/Slots/0/Icon").color.a > 0; }, 5));
    host.Shoot("offer");
    Click(host, "Windows/Trade/Window/Buttons/Lock");
    Click(guest, "Windows/Trade/Window/Buttons/Lock");
    ASSERT_TRUE(RunUntil([&] { return guest.Ui<Button>("Windows/Trade/Window/Buttons/Accept").interactable; }, 5));
    EXPECT_EQ(guest.TextAt("Windows/Trade/Window/Other/Status"), "[锁定]");
    guest.Shoot("locked");
    Click(guest, "Windows/Trade/Window/Buttons/Accept");
    // The first acceptance must show at the host while the window is still open; the second one
    // closes the trade on both sides.
    ASSERT_TRUE(RunUntil([&] { return host.TextAt("Windows/Trade/Window/Other/Status") == "[接受]"; }, 5));
    host.Shoot("accepted");
    Click(host, "Windows/Trade/Window/Buttons/Accept");
    ASSERT_TRUE(
        RunUntil([&] { return !host.Shown("Windows/Trade/Window") && !guest.Shown("Windows/Trade/Window"); }, 5));
    EXPECT_EQ(me->gold(), 900);
    // The friend ends with 95 where 100 was offered, and with 38 more where the stall's price is
    // 40: one twentieth less in both cases.
    EXPECT_EQ(friendHere->gold(), 95);
    const Item herb = friendHere->inventory->slots[0].item;
    // Ten herbs lie in two stacks of five, one in slot 0 and the traded one further on, which is
    // why the search below passes over slot 0.
    EXPECT_EQ(friendHere->inventory->Count(herb), 10);
    EXPECT_EQ(me->inventory->Count(herb), 0);

    // The friend puts the herbs it got on a stall: offered from the bag's sale panel, priced and named.
    ASSERT_TRUE(guest.Shown("Windows/Bag/Panel")) << "still open from the trade";
    Click(guest, "Windows/Bag/Panel/Tools/Offer");
    ASSERT_TRUE(guest.Shown("Windows/Bag/Panel/Offer"));
    const auto herbs = [&] {
        for (int i = 0; i < friendThere->inventory->slots.size(); ++i) {
            const ItemSlot& slot = friendThere->inventory->slots[i];
            if (slot.amount == 5 && slot.item.name() == "草药" && i != 0) return i;
        }
        return 0;
    };
    // Taken once, before the drag, because the same index names the bag's widget and is the value
    // the sale slot must then hold.
    const int bought = herbs();
    Drop(guest, "Windows/Bag/Panel/Slots/" + std::to_string(bought), "Windows/Bag/Panel/Offer/Slot");
    ASSERT_TRUE(RunUntil([&] { return friendThere->inventory->playerShop.value() == bought; }, 5));
    TypeInto(guest, "Windows/Bag/Panel/Offer/Price", "40");
    TypeInto(guest, "Windows/Bag/Panel/Offer/StallName", "石头杂货");
    guest.Shoot("listing");
    Click(guest, "Windows/Bag/Panel/Offer/List");
    ASSERT_TRUE(RunUntil([&] { return friendHere->shop->Rows() == 1; }, 5));
    ASSERT_TRUE(RunUntil([&] { return guest.Shown("Windows/Stall/Window"); }, 5));
    Frames(3);
    // The same button reads differently by viewer: the owner can take the row down here, while the
    // host is offered a purchase below.
    EXPECT_EQ(guest.TextAt("Windows/Stall/Window/Action/Text"), "下架");
    guest.Shoot("own-stall");

    // The host clicks the seller, whose sign now stands over its head, and buys the row.
    Click(host, "Windows/Bag/Panel/Close");  // it covers the seller
    // The sign may not have been created yet, so the pointer is tested before its state.
    ASSERT_TRUE(RunUntil([&] { return friendHere->shop->bubble && friendHere->shop->bubble->activeSelf(); }, 5));
    if (me->target.get() != friendHere.get()) {
        ClickAt(host, Camera::main(host.peer)->WorldToScreen(friendHere->position()));
    }
    // With the seller already the target, this further click opens the stall.
    ClickAt(host, Camera::main(host.peer)->WorldToScreen(friendHere->position()));
    ASSERT_TRUE(RunUntil([&] { return host.Shown("Windows/Stall/Window"); }, 5));
    Frames(3);
    EXPECT_EQ(host.TextAt("Windows/Stall/Window/Name"), "石头杂货");
    EXPECT_EQ(host.TextAt("Windows/Stall/Window/Action/Text"), "购买");
    // Nothing can be bought until a row is chosen.
    EXPECT_FALSE(host.Ui<Button>("Windows/Stall/Window/Action").interactable);
    Click(host, "Windows/Stall/Window/Rows/Content/StallRow");
    EXPECT_TRUE(host.Ui<Button>("Windows/Stall/Window/Action").interactable);
    host.Shoot("stall");
    Click(host, "Windows/Stall/Window/Action");
    ASSERT_TRUE(RunUntil([&] { return friendHere->shop->Rows() == 0; }, 5));
    EXPECT_EQ(me->gold(), 860);
    EXPECT_EQ(friendHere->gold(), 95 + 38);
    Frames(3);
    host.Shoot("bought");
}

}  // namespace
}  // namespace qinglan
