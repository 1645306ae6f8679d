// The party's panels on three clients: the target frame's invitation, the invitation window, the party window and
// the members beside the vitals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/vitals/Energy.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Slider.h"
#include "platform/view/widgets/Text.h"
#include "platform/view/widgets/Toggle.h"
#include "social/SocialTypes.h"
#include "social/party/PlayerParty.h"
#include "support/Stage.h"
#include "ui/UiTypes.h"
#include "ui/hud/UITarget.h"
#include "ui/party/UIParty.h"
#include "ui/party/UIPartyHUD.h"

namespace qinglan::uitest {
namespace {

using testing::ElementsAre;

// Builds a scene with the four party panels and seats three players in it, each with a client of
// their own. The tests act as the players would, by pressing buttons in one client's panels, and
// then check the panels on the other clients or the party on the server. Every step that crosses
// the network is followed by a Settle or Run before anything is read. Ann sends the invitations in
// the shared helper, so she is the master of each party it forms. Distances matter throughout: the
// scene shows objects up to 10 away, and a player can interact up to 3 away.
std::shared_ptr<const Content> PartyContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NavSurface, NavAgent, CircleCollider>();
    // Slider is registered here because the health bars in the Row and Member templates are
    // sliders.
    types.Add<Image, Text, Button, Toggle, Slider>();
    AddCoreTypes(types);
    AddSocialTypes(types);
    AddUiTypes(types);
    return ContentOf(types, R"(
name: Camp
NetworkManager: { visRange: 10 }
children:
  Ground: { position: [-100, -20], NavSurface: { size: [200, 40] } }
  Target:
    UITarget: { panel: Panel, nameText: Panel/Name, partyInviteButton: Panel/Invite }
    children:
      Panel: { children: { Name: { Text: }, Invite: { Image: , Button: } } }
  Invitation:
    UIPartyInvite: { panel: Panel, nameText: Panel/Name, acceptButton: Panel/Accept, declineButton: Panel/Decline }
    children:
      Panel: { active: false, children: { Name: { Text: }, Accept: { Image: , Button: }, Decline: { Image: , Button: } } }
  Window:
    UIParty:
      panel: Panel
      currentCapacityText: Panel/Count
      maximumCapacityText: Panel/Maximum
      slotTemplate: Row
      memberContent: Panel/Rows
      experienceShareToggle: Panel/Experience
      goldShareToggle: Panel/Gold
    children:
      Panel:
        active: false
        children:
          { Count: { Text: }, Maximum: { Text: }, Rows: {}, Experience: { Image: , Toggle: }, Gold: { Image: , Toggle: } }
  Members:
    UIPartyHUD:
      panel: Panel
      slotPrefab: Member
      memberContent: Panel
      alphaCurve: { keys: [[0, 1], [0.5, 1], [1, 0.25]] }
    children:
      Panel: { active: false }
---
name: Row
UIPartyMemberSlot:
  icon: Icon
  nameText: Name
  masterIndicatorText: Master
  levelText: Level
  actionButton: Action
  actionButtonText: Action/Text
  healthSlider: Health
children:
  { Icon: { Image: }, Name: { Text: }, Master: { Text: }, Level: { Text: }, Health: { Slider: },
    Action: { Image: , Button: , children: { Text: { Text: } } } }
---
name: Member
Image:
Button:
UIPartyHUDMemberSlot:
  backgroundButton: .
  icon: Icon
  nameText: Name
  masterIndicatorText: Master
  healthSlider: Health
children:
  { Icon: { Image: }, Name: { Text: }, Master: { Text: }, Health: { Slider: , children: { Fill: { Image: } } } }
---
name: Hunter
NetworkIdentity:
NetworkName:
Level: { max: 40 }
Health: { baseHealth: 100, spawnFull: false }
Mana: { baseMana: 50, spawnFull: false }
CircleCollider: { radius: 0.5 }
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
PlayerParty:
Player: { interactionRange: 3 }
)");
}

// Fixture with three players and three clients. The stage is declared before the seats because
// Enter builds each seat from it, and it is destroyed after them.
class PartyPanels : public testing::Test {
protected:
    Stage stage{PartyContent(), "Camp"};

    // A player on the server together with the client that plays them. Both are references into
    // the stage, so a Seat can be returned and passed around freely as long as the stage lives.
    struct Seat {
        Player& player;
        Peer& client;

        // The client's copy of this player's party component. Commands called on it take the path
        // from the client to the server, unlike a call on player.party, which already is the
        // server's side.
        PlayerParty& own() const { return *client.See(*player.party); }
        template <class T>
        T& On() const {
            // Takes the first match without checking that there is one, so the type must be in the
            // scene. The window components sit above their panels and not inside them, so a hidden
            // panel does not switch its component off.
            return *client.FindAll<T>().front();
        }
        // The party window's lines as "name:button", the button "" when hidden.
        std::vector<std::string> Rows() const {
            std::vector<std::string> rows;
            for (const Object* row : On<UIParty>().memberContent->children()) {
                const auto& slot = *row->Get<UIPartyMemberSlot>();
                // Whether the button is shown decides the result, not its text, so a label left in
                // a hidden button cannot pass for a usable one. A row for Ann reads "Ann:解散" with
                // the button and "Ann:" without it.
                const bool acts = slot.actionButton->object().activeSelf();
                rows.push_back(slot.nameText->text + ":" + (acts ? slot.actionButtonText->text : ""));
            }
            return rows;
        }
    };

    Seat Enter(std::string name, Vec2 at) {
        Player& player = stage.server.Make<Player>("Hunter", at);
        // The name is set before the client joins, so nobody is ever seen under the template's
        // name. Players are also looked up by it later, as with "Cid" in onlinePlayers.
        player.object().name = std::move(name);
        // Health does not spawn full in this template. With 100 as the base, later values such as
        // 40 read directly as parts of a full bar.
        player.health->SetCurrent(player.health->max());
        Peer& client = stage.Join(player.object());
        stage.Settle();
        return {player, client};
    }

    // Bob and Cid each stand 1 away from Ann, inside the interaction range of 3, so invitations
    // work without anyone moving first.
    Seat ann = Enter("Ann", {0, 0});
    Seat bob = Enter("Bob", {1, 0});
    Seat cid = Enter("Cid", {0, 1});

    // Sets the target on the server, as if the player had already selected it, and waits until the
    // player's target frame has followed.
    void Target(const Seat& who, const Seat& whom) {
        who.player.target = Ref<Entity>{&whom.player};
        stage.Settle();
    }

    // Ann invites from her target frame, and the other accepts in the invitation window.
    void Joins(const Seat& invitee) {
        Target(ann, invitee);
        // After an invitation the button is locked for a pause. Waiting it out first lets Joins be
        // called twice in a row, or after an invitation that was declined.
        stage.Run(3);
        ann.On<UITarget>().partyInviteButton->onClick.Invoke();
        stage.Settle();
        invitee.On<UIPartyInvite>().acceptButton->onClick.Invoke();
        // The second Settle takes the acceptance to the server and the changed party back to the
        // clients, so the caller can check the panels straight away.
        stage.Settle();
    }
};

// Follows an invitation through being declined and accepted, then checks the two other reasons for
// a locked button: a target who already has a party, and a target too far away.
TEST_F(PartyPanels, TheTargetFramesInvitationOpensTheInviteesWindowUntilItIsAnswered) {
    // The button belongs to the scene's own panel and is not made anew for each target, so this
    // one reference serves the whole test.
    const Button& invite = *ann.On<UITarget>().partyInviteButton;
    Target(ann, bob);
    EXPECT_TRUE(invite.object().activeSelf());
    EXPECT_TRUE(invite.interactable);

    invite.onClick.Invoke();
    stage.Settle();
    const UIPartyInvite& window = bob.On<UIPartyInvite>();
    ASSERT_TRUE(window.panel->activeSelf());
    EXPECT_EQ(window.nameText->text, "Ann");
    EXPECT_FALSE(invite.interactable) << "until the pause is over";
    EXPECT_FALSE(cid.On<UIPartyInvite>().panel->activeSelf());

    window.declineButton->onClick.Invoke();
    stage.Settle();
    EXPECT_FALSE(window.panel->activeSelf());
    EXPECT_FALSE(bob.player.party->InParty());

    // Out of reach, the button waits; a player already in a party cannot be asked, whoever asks.
    Joins(bob);
    EXPECT_TRUE(bob.player.party->InParty());
    EXPECT_FALSE(window.panel->activeSelf());
    // Cid at (0, 1) and Bob at (1, 0) are about 1.4 apart, well within 3, so Bob's party is what
    // locks the button and not the distance.
    Target(cid, bob);
    EXPECT_TRUE(cid.On<UITarget>().partyInviteButton->object().activeSelf());
    EXPECT_FALSE(cid.On<UITarget>().partyInviteButton->interactable);
    // At 6 away Cid is beyond the interaction range of 3 but still within the 10 at which Ann sees
    // him, so he can stay her target.
    cid.player.movement->Warp({6, 0});
    Target(ann, cid);
    // The pause from inviting Bob must be over by now; otherwise the button would be locked for
    // that reason and the check on distance would prove nothing.
    stage.Run(3);
    EXPECT_FALSE(invite.interactable);
    cid.player.movement->Warp({0, 1});
    stage.Settle();
    EXPECT_TRUE(invite.interactable);
}

// Checks the buttons in each member's row from both sides: the master gets one on every row, a
// member only on their own. Then it presses a kick, a leave and a dismissal in turn.
TEST_F(PartyPanels, TheMasterDismissesAndKicksWhileAMemberOnlyLeaves) {
    UIParty& mine = ann.On<UIParty>();
    UIParty& bobs = bob.On<UIParty>();
    // Both windows are open before the party exists, so the checks after Joins show that an open
    // window redraws itself as members come and go.
    mine.Show();
    bobs.Show();
    stage.Frames();
    EXPECT_EQ(mine.currentCapacityText->text, "0");
    EXPECT_EQ(mine.maximumCapacityText->text, "5");
    EXPECT_TRUE(mine.memberContent->children().empty());
    EXPECT_FALSE(mine.experienceShareToggle->interactable);

    Joins(bob);
    Joins(cid);
    EXPECT_EQ(mine.currentCapacityText->text, "3");
    EXPECT_THAT(ann.Rows(), ElementsAre("Ann:解散", "Bob:踢出", "Cid:踢出"));
    EXPECT_THAT(bob.Rows(), ElementsAre("Ann:", "Bob:离开", "Cid:"));
    // Collects, row by row, whether the master's mark is switched on. The mark is shown by its
    // object being active, so there is no text to compare.
    const auto masterShown = [](const UIParty& window) {
        std::vector<bool> shown;
        for (const Object* row : window.memberContent->children()) {
            shown.push_back(row->Get<UIPartyMemberSlot>()->masterIndicatorText->activeSelf());
        }
        return shown;
    };
    EXPECT_THAT(masterShown(bobs), ElementsAre(true, false, false));

    // A kick from the master's window; then the member leaves from its own.
    mine.memberContent->children()[2]->Get<UIPartyMemberSlot>()->actionButton->onClick.Invoke();
    // The row pressed was index 2, Cid's. Ann and Bob are left, and two members still make a
    // party.
    stage.Settle();
    EXPECT_THAT(ann.Rows(), ElementsAre("Ann:解散", "Bob:踢出"));
    Joins(cid);
    // In Bob's window index 1 is his own row, the only one there with a button.
    bobs.memberContent->children()[1]->Get<UIPartyMemberSlot>()->actionButton->onClick.Invoke();
    stage.Settle();
    EXPECT_THAT(ann.Rows(), ElementsAre("Ann:解散", "Cid:踢出"));
    EXPECT_THAT(bob.Rows(), testing::IsEmpty());

    // Index 0 is Ann's own row, whose button dismisses the party, so Cid is without one too
    // although he pressed nothing.
    mine.memberContent->children()[0]->Get<UIPartyMemberSlot>()->actionButton->onClick.Invoke();
    stage.Settle();
    EXPECT_FALSE(ann.player.party->InParty());
    EXPECT_FALSE(cid.player.party->InParty());
}

// Checks that only the master can use the share switches, and that switches redrawn from the
// server's settings do not send those settings as if they had been clicked.
TEST_F(PartyPanels, TheShareSwitchesSendOnlyTheMastersClicks) {
    Joins(bob);
    UIParty& mine = ann.On<UIParty>();
    UIParty& bobs = bob.On<UIParty>();
    mine.Show();
    bobs.Show();
    stage.Frames();
    EXPECT_TRUE(mine.experienceShareToggle->interactable);
    EXPECT_TRUE(mine.experienceShareToggle->isOn());
    EXPECT_FALSE(bobs.experienceShareToggle->interactable);
    EXPECT_FALSE(bobs.goldShareToggle->interactable);

    // Ann turns experience off and gold on. Her window, still showing the old values until the server answers, must
    // not send them back, or the clicks would be undone.
    mine.experienceShareToggle->SetIsOn(false);
    // Both switches are turned before the stage advances, so the second click is made while the
    // server knows of neither. Each has to survive the other.
    mine.goldShareToggle->SetIsOn(true);
    stage.Settle();
    // The extra time would bring out a late message carrying the old values, which a check right
    // after Settle could miss.
    stage.Run(1);
    EXPECT_FALSE(ann.player.party->party.value().shareExperience);
    EXPECT_TRUE(ann.player.party->party.value().shareGold);
    EXPECT_FALSE(mine.experienceShareToggle->isOn());
    EXPECT_TRUE(mine.goldShareToggle->isOn());
    // Bob's switches follow the master's settings.
    EXPECT_FALSE(bobs.experienceShareToggle->isOn());
    EXPECT_TRUE(bobs.goldShareToggle->isOn());
}

// Follows Cid as he walks from near to far and then out of sight, and checks the opacity and
// health bar beside Ann's vitals at each stage.
TEST_F(PartyPanels, TheMembersBesideTheVitalsFadeOutOfSightAndKeepTheirLastBars) {
    Joins(bob);
    Joins(cid);
    const UIPartyHUD& hud = ann.On<UIPartyHUD>();
    ASSERT_TRUE(hud.panel->activeSelf());
    // The party has three members, but a player's own row is left out, so Ann sees two.
    ASSERT_EQ(hud.memberContent->children().size(), 2u);
    // Looks the row up again on each call, so it holds no pointer to a row that a redraw might
    // replace.
    const auto member = [&](int i) { return hud.memberContent->children()[i]->Get<UIPartyHUDMemberSlot>(); };
    EXPECT_EQ(member(0)->nameText->text, "Bob");
    EXPECT_EQ(member(1)->nameText->text, "Cid");
    EXPECT_FALSE(member(0)->masterIndicatorText->activeSelf());
    // Bob sees Ann as the master.
    const UIPartyHUD& bobs = bob.On<UIPartyHUD>();
    EXPECT_EQ(bobs.memberContent->children()[0]->Get<UIPartyHUDMemberSlot>()->nameText->text, "Ann");
    EXPECT_TRUE(bobs.memberContent->children()[0]->Get<UIPartyHUDMemberSlot>()->masterIndicatorText->activeSelf());

    cid.player.health->SetCurrent(40);
    // The icon is set on Ann's client's copy of Cid and not on the server, since that copy is what
    // her panel draws from.
    ann.client.See(cid.player)->classIcon = Sprite{"archer.svg"};
    stage.Settle();
    EXPECT_EQ(member(1)->icon->sprite.path(), "archer.svg");
    EXPECT_FLOAT_EQ(member(1)->healthSlider->value(), 0.4f);
    // Cid is 1 away out of 10, or 0.1 on the curve, which stays at 1 up to 0.5.
    EXPECT_FLOAT_EQ(member(1)->icon->color.a, 1);

    // Seven tenths of the way to the edge of sight: fading.
    cid.player.movement->Warp({7, 0});
    stage.Settle();
    // 7 out of 10 is 0.7 on the curve. That is 0.4 of the way from 0.5 to 1, where opacity falls
    // by 0.75 from 1 to 0.25, so the result is 1 - 0.3 = 0.7.
    EXPECT_NEAR(member(1)->icon->color.a, 1 - 0.75f * 0.4f, 0.01f);

    // Out of sight: the last bars stay, at the far end's opacity, the bar's images too.
    cid.player.movement->Warp({60, 0});
    // At 60 Cid is far past the 10 that Ann can see, yet still on the ground, which reaches to
    // 100. The time lets her client drop him, and the next line makes sure it has.
    stage.Run(1);
    ASSERT_FALSE(Player::onlinePlayers(ann.client).contains("Cid"));
    // The server's value changes while Ann cannot see Cid. Her bar must stay at the 0.4 she last
    // saw and not jump to 0.9.
    cid.player.health->SetCurrent(90);
    stage.Run(1);
    EXPECT_FLOAT_EQ(member(1)->healthSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(member(1)->icon->color.a, 0.25f);
    EXPECT_FLOAT_EQ(member(1)->healthSlider->object().Find("Fill")->Get<Image>()->color.a, 0.25f);

    // A press on a member targets it.
    member(0)->backgroundButton->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(ann.player.target.get(), &bob.player);

    // Sent from Ann's client like a real request. Once she has no party, the whole panel hides and
    // not just its rows.
    ann.own().CmdLeave();
    stage.Settle();
    EXPECT_FALSE(hud.panel->activeSelf());
}

}  // namespace
}  // namespace qinglan::uitest
