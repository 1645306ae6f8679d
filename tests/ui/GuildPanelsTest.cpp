// The shipped guild windows on the stage: each client draws them from its own player's synchronised guild, and what
// their buttons send reaches the server as real commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/Npc.h"
#include "core/movement/Movement.h"
#include "core/vitals/Energy.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "social/guild/GuildFixture.h"
#include "ui/UiFixture.h"
#include "ui/guild/UIGuild.h"
#include "ui/guild/UINpcGuildManagement.h"
#include "ui/hud/UITarget.h"

namespace qinglan::guildtest {
namespace {

// The scene holds just the target frame and the three guild windows, so a test can find each by
// its type. It is loaded once and shared, while guilds and players belong to each test's own
// Stage.
std::shared_ptr<const Content> HallContent() {
    static const std::shared_ptr<const Content> content = ShippedContentWith(R"(
name: GuildHall
NetworkManager: { visRange: 30 }
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
  Start: { position: [0, 0], NetworkStartPosition: }
  Screen:
    base: ScreenCanvas
    children:
      Target: { base: HudTarget }
      Management: { base: GuildManagement }
      Guild: { base: GuildWindow }
      Invite: { base: GuildInvite }
)");
    return content;
}

// Each test starts with two warriors and their clients, neither in a guild. Changes go in through
// the server's players and the registry, and are read back from the windows on the clients. stage
// comes first because the other members are made from it.
class GuildPanels : public testing::Test {
protected:
    Stage stage{HallContent(), "GuildHall"};
    Npc& manager = stage.Spawn<Npc>("GuildManager", {0, 1.5f});
    GuildSystem& registry = GuildSystem::Of(stage.server);

    // The name is set before the client joins, and it matters: guild members are listed by name,
    // so "Ann" in a roster means this player. The result pairs the server's player with the client
    // that plays it.
    Joined Join(std::string name, Vec2 position) {
        Player& player = stage.server.Make<Player>("Warrior", position);
        player.object().name = std::move(name);
        player.health->SetCurrent(player.health->max());
        Peer& client = stage.Join(player.object());
        return {player, client};
    }

    Joined ann = Join("Ann", {0, 0});
    Joined bob = Join("Bob", {0.8f, 0});

    // Takes the first window of the type on that client. There must be one, since front() on an
    // empty list is undefined.
    template <class T>
    static T& On(Peer& client) {
        return *client.FindAll<T>().front();
    }

    // A member line's buttons that may be pressed: P(romote), D(emote), K(ick), "-" for each that may not.
    static std::string Usable(const UIGuildMemberSlot& slot) {
        // A line reading "-DK" is one whose member can be demoted and kicked but not promoted.
        return std::string{slot.promoteButton->interactable ? 'P' : '-'} +
               (slot.demoteButton->interactable ? 'D' : '-') + (slot.kickButton->interactable ? 'K' : '-');
    }

    // Puts a guild in place without founding it or paying. Afterwards the registry holds it under
    // its name, and Settle lets the members' clients catch up before a test looks at a window.
    void Seat(const Guild& guild) {
        registry.BroadcastChanges(guild);
        stage.Settle();
    }
};

TEST_F(GuildPanels, TheGuildWindowOffersEachRankWhatItMayDo) {
    UIGuild& window = On<UIGuild>(bob.client);
    // The key is held over the frames so that the client sees it pressed, and then released so
    // that it does not stay down for the rest of the test.
    Input::Of(bob.client).PressKey(Key::G);
    stage.Frames(2);
    Input::Of(bob.client).ReleaseKey(Key::G);
    ASSERT_TRUE(window.IsShown());
    EXPECT_EQ(window.nameText->text, "");
    EXPECT_EQ(window.currentCapacityText->text, "0") << "outside a guild the window is empty";
    EXPECT_FALSE(window.leaveButton->interactable);

    struct Case {
        GuildRank rank;  // Bob's
        std::vector<std::string> lines;  // Ann, Bob, Vic, Eli, Mia
        bool notice;
        bool leave;
    };
    // Each row gives what Bob may do at one rank. A vice-master may kick only those below his own
    // rank, so Ann and Vic stay out of his reach. The master may not promote a vice-master
    // further, demote a plain member, act on himself or leave the guild.
    const Case cases[] = {
        {GuildRank::成员, {"---", "---", "---", "---", "---"}, false, true},
        {GuildRank::精英, {"---", "---", "---", "---", "---"}, false, true},
        {GuildRank::副会长, {"---", "---", "---", "--K", "--K"}, true, true},
        {GuildRank::会长, {"-DK", "---", "-DK", "PDK", "P-K"}, true, false},
    };
    for (const Case& c : cases) {
        // Ann is master unless Bob is: then she is a vice-master.
        const GuildRank annRank = c.rank == GuildRank::会长 ? GuildRank::副会长 : GuildRank::会长;
        // Each round seats a whole new guild under the same name in place of the last, so no rank
        // carries over from one case to the next.
        Guild guild = GuildOf("青岚", {{"Ann", annRank},
                                       {"Bob", c.rank},
                                       {"Vic", GuildRank::副会长},
                                       {"Eli", GuildRank::精英},
                                       {"Mia", GuildRank::成员}});
        // Index 1 is Bob. He alone is marked online, which the colour checks after the loop rely
        // on: his line against Vic's.
        guild.members[1].online = true;
        Seat(guild);
        const std::string title{RankTitle(c.rank)};
        // Fatal on purpose: the expected lines match the members by position, so a wrong count
        // would make the comparison below meaningless.
        ASSERT_EQ(window.memberContent->children().size(), 5u);
        std::vector<std::string> lines;
        for (const Object* line : window.memberContent->children())
            lines.push_back(Usable(*line->Get<UIGuildMemberSlot>()));
        EXPECT_EQ(lines, c.lines) << title;
        EXPECT_EQ(window.noticeEditButton->interactable, c.notice) << title;
        // Even a rank that may change the notice cannot set it yet, because editing has not been
        // started.
        EXPECT_FALSE(window.noticeSetButton->interactable) << title;
        EXPECT_EQ(window.leaveButton->interactable, c.leave) << title;
        EXPECT_EQ(window.masterText->text, c.rank == GuildRank::会长 ? "Bob" : "Ann") << title;
    }

    // The guild of the last case is still seated, so from here on Bob is the master and Ann a
    // vice-master.
    const auto& bobsLine = *window.memberContent->children()[1]->Get<UIGuildMemberSlot>();
    EXPECT_EQ(bobsLine.rankText->text, "会长");
    EXPECT_EQ(bobsLine.onlineStatusImage->color, window.onlineColor);
    EXPECT_EQ(window.memberContent->children()[2]->Get<UIGuildMemberSlot>()->onlineStatusImage->color,
              window.offlineColor);
    EXPECT_EQ(window.currentCapacityText->text, "5");
    EXPECT_EQ(window.maximumCapacityText->text, "25");

    // The master's buttons reach the server: Eli rises to vice-master, Mia is kicked.
    window.memberContent->children()[3]->Get<UIGuildMemberSlot>()->promoteButton->onClick.Invoke();
    // Both buttons are pressed before the stage settles, so they belong to the same drawn list and
    // index 4 is still Mia's line.
    window.memberContent->children()[4]->Get<UIGuildMemberSlot>()->kickButton->onClick.Invoke();
    stage.Settle();
    // One promotion lifts Eli a single rank, and the other members keep their order and ranks.
    EXPECT_THAT(Roster(registry.guilds.at("青岚")),
                testing::ElementsAre("Ann:副会长", "Bob:会长", "Vic:副会长", "Eli:副会长"));
    EXPECT_EQ(window.memberContent->children().size(), 4u);
}

TEST_F(GuildPanels, TheNoticeIsEditedThenSetAndAnUnchangedOneSendsNothing) {
    // Bob is a vice-master, the lowest rank that may edit the notice.
    Guild guild = GuildOf("青岚", {{"Ann", GuildRank::会长}, {"Bob", GuildRank::副会长}});
    guild.notice = "集合";
    Seat(guild);
    UIGuild& window = On<UIGuild>(bob.client);
    // Opened directly, since the key has its own check in the test above.
    window.Show();
    stage.Frames(2);
    InputField& notice = *window.noticeInput;
    EXPECT_EQ(notice.text(), "集合");
    EXPECT_FALSE(notice.interactable) << "shown, not typed into";

    window.noticeEditButton->onClick.Invoke();
    stage.Frames(2);
    EXPECT_TRUE(notice.interactable);
    EXPECT_FALSE(window.noticeEditButton->interactable);
    ASSERT_TRUE(window.noticeSetButton->interactable);
    window.noticeSetButton->onClick.Invoke();  // unchanged
    stage.Settle();
    // Setting an unchanged text still ends the editing, although no command goes out.
    EXPECT_FALSE(window.IsEditingNotice());
    // The proof is taken on the server's player: this time would have moved on if a command had
    // been accepted.
    EXPECT_EQ(bob.player.nextRiskyActionTime, 0) << "nothing was sent";

    window.noticeEditButton->onClick.Invoke();
    stage.Frames(2);
    notice.SetText("周六攻城");
    window.noticeSetButton->onClick.Invoke();
    stage.Settle();
    // Checked on the server first and then in the field, so the new text is known to have made the
    // whole way there and back.
    EXPECT_EQ(registry.guilds.at("青岚").notice, "周六攻城");
    EXPECT_EQ(notice.text(), "周六攻城");
    EXPECT_EQ(notice.characterLimit, 30);

    window.noticeEditButton->onClick.Invoke();
    stage.Frames(2);
    // Editing can start again at once; only the set button waits. It comes free without another
    // click once the wait has run out.
    EXPECT_FALSE(window.noticeSetButton->interactable) << "within ten seconds of the last notice";
    stage.Run(GuildSystem::NoticeWaitSeconds);
    EXPECT_TRUE(window.noticeSetButton->interactable);
}

TEST_F(GuildPanels, TheTargetFrameInvitesAndTheInvitationIsAnsweredInItsWindow) {
    UITarget& frame = On<UITarget>(ann.client);
    // The reference is taken once and kept: the button is switched on and off, not made anew, so
    // it stays good for the whole test.
    const Object& inviteButton = frame.guildInviteButton->object();
    // The target is set on the server's player, and Settle brings it to the client whose frame is
    // being watched.
    ann.player.target = Ref<Entity>{&bob.player};
    stage.Settle();
    EXPECT_FALSE(inviteButton.activeSelf()) << "only a member may invite";

    Seat(GuildOf("青岚", {{"Ann", GuildRank::会长}}));
    EXPECT_TRUE(inviteButton.activeSelf());
    EXPECT_TRUE(frame.guildInviteButton->interactable);
    UIGuildInvite& invitation = On<UIGuildInvite>(bob.client);
    // Checked before the invitation is sent, so that its appearance below can only come from the
    // invitation.
    EXPECT_FALSE(invitation.panel->activeSelf());

    frame.guildInviteButton->onClick.Invoke();
    stage.Settle();
    EXPECT_FALSE(frame.guildInviteButton->interactable) << "the pause after an invitation";
    EXPECT_TRUE(invitation.panel->activeSelf()) << "with the guild window closed";
    EXPECT_EQ(invitation.nameText->text, "Ann");
    invitation.acceptButton->onClick.Invoke();
    stage.Settle();
    EXPECT_FALSE(invitation.panel->activeSelf());
    // Read from Bob's client, not the registry. Accepting gives him the lowest rank, and he stands
    // after Ann.
    EXPECT_THAT(Roster(bob.seen()), testing::ElementsAre("Ann:会长", "Bob:成员"));
    // Time passes before the next check so that the pause after the invitation is not taken for
    // the rule about members.
    stage.Run(3);
    EXPECT_FALSE(frame.guildInviteButton->interactable) << "a member already";

    // The manager is an Npc. Here the button goes away altogether, whereas for a player who is
    // already a member it stays visible and is only barred.
    ann.player.target = Ref<Entity>{&manager};
    stage.Settle();
    EXPECT_FALSE(inviteButton.activeSelf()) << "not for a character that is no player";
}

TEST_F(GuildPanels, TheManagerFoundsForThoseWhoCanPayAndDissolvesForALoneMaster) {
    UINpcGuildManagement& window = On<UINpcGuildManagement>(ann.client);
    // The window deals with the targeted manager, so the target is in place before it is shown.
    ann.player.target = Ref<Entity>{&manager};
    stage.Settle();
    window.Show();
    stage.Frames(2);
    ASSERT_TRUE(window.IsShown());
    EXPECT_EQ(window.createPriceText->text, "1000000");
    EXPECT_FALSE(window.createNameInput->interactable) << "too poor to type a name";
    EXPECT_FALSE(window.terminateButton->interactable);

    // Exactly the price, which tests the limit: this much is enough, and founding leaves 1000000 -
    // 1000000 = 0.
    ann.player.SetGold(GuildSystem::CreationPrice);
    stage.Settle();
    EXPECT_TRUE(window.createNameInput->interactable);
    EXPECT_EQ(window.createNameInput->characterLimit, 12);
    // The space in the middle breaks the rule. The same name without it is accepted a few lines
    // below.
    window.createNameInput->SetText("青岚 公会");
    stage.Frames(2);
    EXPECT_FALSE(window.createButton->interactable) << "a name the rule refuses";
    window.createNameInput->SetText("青岚");
    stage.Frames(2);
    ASSERT_TRUE(window.createButton->interactable);
    window.createButton->onClick.Invoke();
    stage.Settle();
    // The field is emptied once the guild is founded, so the old name does not stand ready for
    // another.
    EXPECT_EQ(window.createNameInput->text(), "");
    EXPECT_EQ(ann.seen().name, "青岚");
    EXPECT_EQ(ann.player.gold(), 0);
    // Two conditions now bar a second founding: Ann is in a guild and her gold is spent.
    EXPECT_FALSE(window.createButton->interactable);
    EXPECT_FALSE(window.createNameInput->interactable);

    // She may dissolve it because she is its master and its only member.
    ASSERT_TRUE(window.terminateButton->interactable);
    window.terminateButton->onClick.Invoke();
    stage.Settle();
    EXPECT_FALSE(ann.own().InGuild());

    // The manager stands at (0, 1.5), so this puts Ann about 10 units away from him.
    ann.player.movement->Warp({10, 0});
    stage.Settle();
    EXPECT_FALSE(window.IsShown()) << "walking away closes it";
}

}  // namespace
}  // namespace qinglan::guildtest
