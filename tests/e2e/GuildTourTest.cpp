// Two friends found a guild in the shipped village, played only through the mouse and the keys at the places where
// the widgets are drawn: the host walks to the guild manager and founds it through her window, a friend's client
// joins, the host invites it from the target frame, the friend accepts and opens the guild window with G, and the
// host opens it from the shortcut bar.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/Npc.h"
#include "social/guild/GuildSystem.h"
#include "social/guild/PlayerGuild.h"
#include "support/Tour.h"

namespace qinglan {
namespace {

class GuildTour : public Tour {
protected:
    static bool Usable(Screenful& screen, std::string_view path) {
        return screen.Shown(path) && screen.Ui<Button>(path).interactable;
    }
};

TEST_F(GuildTour, AGuildIsFoundedAtTheManagerAndAFriendJoinsFromTheTargetFrame) {
    Screenful& host = Open(hostData.path(), "guild-host");
    HostAs(host, "walter_1");
    EnterAs(host, "青岚侠");
    const Ref<Player> me = Player::localPlayer(host.peer);
    ASSERT_TRUE(me);
    me->SetGold(GuildSystem::CreationPrice);

    // To the guild manager, and through her dialogue to her window.
    const Npc* manager = nullptr;
    for (const Npc* npc : host.peer.FindAll<Npc>()) {
        if (npc->entitieName == "公会管理员") manager = npc;
    }
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(ClickUntil(host, *manager, [&] { return host.Shown("Windows/NpcDialogue/Window"); }));
    host.Shoot("manager-dialogue");
    Object* offer = nullptr;
    for (Object* button : host.Ui("Windows/NpcDialogue/Window/Offers").children()) {
        if (button->GetInChildren<Text>()->text == "公会") offer = button;
    }
    ASSERT_NE(offer, nullptr);
    ClickAt(host, host.CentreOf(*offer));
    ASSERT_TRUE(host.Shown("Windows/GuildManagement/Window"));
    EXPECT_FALSE(host.Shown("Windows/NpcDialogue/Window"));
    EXPECT_EQ(host.TextAt("Windows/GuildManagement/Window/Price/Amount"), "1000000");
    EXPECT_FALSE(Usable(host, "Windows/GuildManagement/Window/Terminate"));
    TypeInto(host, "Windows/GuildManagement/Window/Name", "青岚阁");
    Frames(2);
    host.Shoot("guild-management");
    Click(host, "Windows/GuildManagement/Window/Create");
    ASSERT_TRUE(RunUntil([&] { return me->guild->InGuild(); }, 5));
    Frames(2);
    EXPECT_EQ(me->gold(), 0);
    EXPECT_EQ(me->guild->guild->name, "青岚阁");
    EXPECT_TRUE(Usable(host, "Windows/GuildManagement/Window/Terminate")) << "a lone master may dissolve it";
    host.Shoot("guild-founded");
    Click(host, "Windows/GuildManagement/Window/Close");

    // A friend's client joins and walks in.
    const TemporaryFolder friendData;
    Screenful& guest = Open(friendData.path(), "guild-guest");
    JoinAs(guest, "jesse_2");
    EnterAs(guest, "小石头");
    const Ref<Player> friendOwn = Player::localPlayer(guest.peer);
    ASSERT_TRUE(friendOwn);
    const auto hostsCopyOfFriend = [&]() -> Player* {
        for (Player* player : host.peer.FindAll<Player>()) {
            if (player->name() == "小石头") return player;
        }
        return nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return hostsCopyOfFriend() != nullptr; }, 5));

    // The host walks to just below the friend, whichever start point it came in at, so that the friend is drawn
    // above the middle of the screen, clear of the chat window and the quest tracker at its sides; it chooses the
    // friend, walks up, and invites from the target frame.
    const Vec2 friendAt = hostsCopyOfFriend()->position();
    ASSERT_TRUE(WalkTo(host, {friendAt.x, friendAt.y - 1.5f}));
    const std::string invite = "Hud/Target/Panel/Frame/GuildInvite";
    const bool reached = ClickUntil(host, *hostsCopyOfFriend(), [&] { return Usable(host, invite); });
    host.Shoot("target-invite");
    ASSERT_TRUE(reached);
    host.Shoot("target-invite");
    Click(host, invite);

    ASSERT_TRUE(RunUntil([&] { return guest.Shown("Windows/GuildInvite/Window"); }, 5));
    EXPECT_EQ(guest.TextAt("Windows/GuildInvite/Window/Inviter"), "青岚侠");
    guest.Shoot("guild-invitation");
    Click(guest, "Windows/GuildInvite/Window/Accept");
    ASSERT_TRUE(RunUntil([&] { return friendOwn->guild->InGuild(); }, 5));
    Frames(2);
    EXPECT_FALSE(guest.Shown("Windows/GuildInvite/Window"));

    // Both wear the guild's name over their heads while the name display is on.
    const Ref<Player> friendSeen = hostsCopyOfFriend();
    ASSERT_TRUE(RunUntil([&] { return friendSeen->guildNameOverlay; }, 6));
    Frames(2);
    EXPECT_EQ(friendSeen->object().Find("Guild")->Get<TextLabel>()->text, "[青岚阁]");
    host.Shoot("guild-names");
    guest.Shoot("guild-names");

    // G opens the guild window: the friend sees the master and itself, and may only leave.
    guest.input().PressKey(Key::G);
    Frames(2);
    guest.input().ReleaseKey(Key::G);
    Frames(2);
    ASSERT_TRUE(guest.Shown("Windows/Guild/Window"));
    EXPECT_EQ(guest.TextAt("Windows/Guild/Window/Header/Name/Value"), "青岚阁");
    EXPECT_EQ(guest.TextAt("Windows/Guild/Window/Header/Master/Value"), "青岚侠");
    EXPECT_EQ(guest.TextAt("Windows/Guild/Window/Header/Count/Current"), "2");
    EXPECT_EQ(guest.Ui("Windows/Guild/Window/Members/Content").children().size(), 2u);
    EXPECT_TRUE(Usable(guest, "Windows/Guild/Window/Leave"));
    EXPECT_FALSE(Usable(guest, "Windows/Guild/Window/Edit"));
    guest.Shoot("guild-window-member");

    // The master opens it from the shortcut bar, as a finger would: it offers the rank actions on the friend's line.
    host.Shoot("shortcut-bar");
    Click(host, "Hud/Shortcuts/Bar/Guild");
    ASSERT_TRUE(host.Shown("Windows/Guild/Window"));
    const Object& friendsLine = *host.Ui("Windows/Guild/Window/Members/Content").children().at(1);
    EXPECT_TRUE(friendsLine.Find("Promote")->Get<Button>()->interactable);
    EXPECT_TRUE(friendsLine.Find("Kick")->Get<Button>()->interactable);
    EXPECT_FALSE(Usable(host, "Windows/Guild/Window/Leave"));
    Click(host, "Windows/Guild/Window/Edit");
    host.input().TypeText("周六村口集合");
    Frames(2);
    EXPECT_EQ(host.Ui<InputField>("Windows/Guild/Window/Notice").text(), "周六村口集合");
    ASSERT_TRUE(RunUntil([&] { return Usable(host, "Windows/Guild/Window/Set"); }, 5))
        << "once the invitation's pause is over";
    Click(host, "Windows/Guild/Window/Set");
    ASSERT_TRUE(RunUntil([&] { return friendOwn->guild->guild->notice == "周六村口集合"; }, 5));
    Frames(2);
    host.Shoot("guild-window-master");
    guest.Shoot("guild-window-notice");
}

}  // namespace
}  // namespace qinglan
