// Two friends make a party in the shipped game, through the mouse and the keys only: the host asks from the target
// frame, the friend accepts in the invitation window, both see each other beside their vitals, the host opens the
// party window with P and says a line on the party channel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "social/party/PlayerParty.h"
#include "support/Tour.h"
#include "ui/UIShowToolTip.h"

namespace qinglan {
namespace {

class PartyTour : public Tour {
protected:
    static std::string History(Screenful& screen) {
        std::string all;
        for (const Text* line : screen.Ui("Hud/Chat/Panel/History/Content").GetAllInChildren<Text>()) {
            all += line->text + "\n";
        }
        return all;
    }
};

TEST_F(PartyTour, TwoFriendsMakeAPartyFromTheTargetFrameAndTalkInIt) {
    Screenful& host = Open(hostData.path(), "party-host");
    HostAs(host, "walter_1");
    EnterAs(host, "青岚侠");
    const TemporaryFolder friendData;
    Screenful& guest = Open(friendData.path(), "party-guest");
    JoinAs(guest, "jesse_2");
    EnterAs(guest, "山间的小石头");
    const Ref<Player> me = Player::localPlayer(host.peer);
    const Ref<Player> friendThere = Player::localPlayer(guest.peer);
    ASSERT_TRUE(me && friendThere);

    // The friend walks up beside the host; the host clicks on it to choose it.
    const auto seenByHost = [&]() -> Ref<Player> {
        const auto& seen = Player::onlinePlayers(host.peer);
        const auto found = seen.find("山间的小石头");
        return found == seen.end() ? Ref<Player>{} : found->second;
    };
    ASSERT_TRUE(RunUntil([&] { return seenByHost() != nullptr; }, 5));
    HoldKey(guest, Key::D, [&] { return friendThere->position().x > me->position().x + 1.45f; });
    Run(1);
    const Ref<Player> friendHere = seenByHost();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (me->target.get() != friendHere.get()) {
                ClickAt(host, Camera::main(host.peer)->WorldToScreen(friendHere->position()));
            }
            return me->target.get() == friendHere.get();
        },
        5));
    Frames(3);
    ASSERT_TRUE(host.Shown("Hud/Target/Panel/Frame/PartyInvite"));
    ASSERT_TRUE(RunUntil([&] { return host.Ui<Button>("Hud/Target/Panel/Frame/PartyInvite").interactable; }, 5));
    host.Shoot("target");

    Click(host, "Hud/Target/Panel/Frame/PartyInvite");
    ASSERT_TRUE(RunUntil([&] { return guest.Shown("Windows/PartyInvite/Panel"); }, 5));
    EXPECT_EQ(guest.TextAt("Windows/PartyInvite/Panel/Name"), "青岚侠");
    guest.Shoot("invitation");

    Click(guest, "Windows/PartyInvite/Panel/Buttons/Accept");
    ASSERT_TRUE(RunUntil([&] { return me->party->InParty() && host.Shown("Hud/Party/Members"); }, 5));
    Frames(3);
    EXPECT_FALSE(guest.Shown("Windows/PartyInvite/Panel"));
    ASSERT_TRUE(guest.Shown("Hud/Party/Members"));
    EXPECT_EQ(host.TextAt("Hud/Party/Members/PartyHudMember/Name"), "山间的小石头");
    EXPECT_EQ(guest.TextAt("Hud/Party/Members/PartyHudMember/Name"), "青岚侠");
    EXPECT_TRUE(guest.Shown("Hud/Party/Members/PartyHudMember/Master"));
    EXPECT_FALSE(host.Shown("Hud/Party/Members/PartyHudMember/Master"));
    // A step aside, so that the two names over their heads stand apart.
    HoldKey(guest, Key::D, [&] { return friendThere->position().x > me->position().x + 2.6f; });
    // The pointer leaves the invite button, and its hint goes after its while.
    host.input().MoveMouse({640, 460});
    Run(UIShowToolTip::lingerTime + 0.5);
    host.Shoot("hud");
    guest.Shoot("hud");

    // P opens the party window: the host, master, may dismiss the party or send the friend away.
    host.input().PressKey(Key::P);
    Frames();
    host.input().ReleaseKey(Key::P);
    Frames(2);
    ASSERT_TRUE(host.Shown("Windows/Party/Panel"));
    EXPECT_EQ(host.TextAt("Windows/Party/Panel/Count/Current"), "2");
    const Object& rows = host.Ui("Windows/Party/Panel/Members");
    ASSERT_EQ(rows.children().size(), 2u);
    EXPECT_EQ(rows.children()[0]->Find("Action/Text")->Get<Text>()->text, "解散");
    EXPECT_EQ(rows.children()[1]->Find("Action/Text")->Get<Text>()->text, "踢出");
    host.Shoot("window");
    Click(host, "Windows/Party/Panel/Close");
    EXPECT_FALSE(host.Shown("Windows/Party/Panel"));

    // A line on the party channel reaches the friend.
    TypeInto(host, "Hud/Chat/Panel/Input", "/p 跟我来");
    Click(host, "Hud/Chat/Panel/Send");
    ASSERT_TRUE(RunUntil([&] { return History(guest).find("跟我来") != std::string::npos; }, 5));
    Frames(3);
    EXPECT_THAT(History(host), testing::HasSubstr("跟我来"));
    EXPECT_EQ(host.Ui<InputField>("Hud/Chat/Panel/Input").text(), "/p ");
    host.Shoot("chat");
    guest.Shoot("chat");
}

}  // namespace
}  // namespace qinglan
