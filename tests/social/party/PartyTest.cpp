// Parties on the stage: a server and the clients of its players, every step a real command through the real codec.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "core/combat/Combat.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/EconomyTypes.h"
#include "items/ItemTypes.h"
#include "items/PlayerInventory.h"
#include "items/PlayerLooting.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "social/SocialTypes.h"
#include "social/chat/ChatLog.h"
#include "social/chat/PlayerChat.h"
#include "social/party/PlayerParty.h"
#include "social/quests/PlayerQuests.h"
#include "social/quests/ScriptableQuest.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A meadow wider than one player's sight, and a boss wolf whose level the test sets.
std::shared_ptr<const Content> MeadowContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NavSurface, NavAgent, CircleCollider>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    return ContentOf(types, R"(
name: Meadow
NetworkManager: { visRange: 15 }
children:
  Ground: { position: [-100, -20], NavSurface: { size: [200, 40] } }
---
name: Hunter
NetworkIdentity:
NetworkName:
Level: { current: 4, max: 20 }
Health: { baseHealth: 100, spawnFull: false, onEmpty: [Player.OnDeath] }
Mana: { spawnFull: false }
CircleCollider: { radius: 0.5 }
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
PlayerSkills:
PlayerExperience:
Combat:
  basePATK: 10
  onKilledEnemy: [PlayerExperience.OnKilledEnemy, PlayerQuests.OnKilledEnemy, PlayerParty.OnKilledEnemy]
PlayerInventory: { size: 4 }
PlayerLooting:
PlayerItemMall:
PlayerChat:
PlayerQuests:
PlayerParty:
Player: { interactionRange: 3 }
---
name: Wolf
NetworkIdentity:
Level: { max: 10 }
Health: { baseHealth: 50, onEmpty: [Monster.OnDeath] }
CircleCollider: { radius: 0.5 }
Combat:
MonsterInventory:
Monster: { monsterType: boss, moveProbability: 0, entitieName: 狼 }
---
name: WolfHunt
kind: KillQuest
killTarget: Wolf
killAmount: 5
)");
}

class Parties : public testing::Test {
protected:
    Stage stage{MeadowContent(), "Meadow"};

    struct Member {
        Player& player;
        Peer& client;

        PlayerParty& own() const { return *client.See(*player.party); }
        const Party& party() const { return player.party->party.value(); }
        // What the member's own client was last told of its party.
        const Party& seen() const { return own().party.value(); }
        std::vector<std::string> Told() const { return ChatLog::Of(client).Messages(ChatChannel::GameInfo); }
    };

    Member Join(std::string name, Vec2 position = {}) {
        Player& player = stage.server.Make<Player>("Hunter", position);
        player.object().name = std::move(name);
        player.health->SetCurrent(player.health->max());
        Peer& client = stage.Join(player.object());
        stage.Settle();
        return {player, client};
    }

    // The invitation and its acceptance, each by its own client; then the inviter's pause runs out.
    void Invites(const Member& inviter, const Member& invitee) {
        inviter.own().CmdInvite(invitee.player.name());
        stage.Settle();
        invitee.own().CmdAcceptInvite();
        stage.Settle();
        stage.Run(inviter.player.party->inviteWaitSeconds);
    }

    const std::map<int32_t, Party>& registry() { return PartySystem::Of(stage.server).parties; }
};

TEST_F(Parties, AnInvitationFormsAPartyThatAnyMemberCanGrow) {
    Member ann = Join("Ann");
    Member bob = Join("Bob", {1, 0});
    Member cid = Join("Cid", {0, 1});

    ann.own().CmdInvite("Bob");
    stage.Settle();
    EXPECT_EQ(bob.own().inviteFrom.value(), "Ann");
    EXPECT_EQ(stage.server.logged.Take("Ann invited Bob to party"), 1);
    bob.own().CmdAcceptInvite();
    stage.Settle();

    EXPECT_EQ(bob.own().inviteFrom.value(), "");
    for (const Member* member : {&ann, &bob}) {
        EXPECT_EQ(member->seen().partyId, 1);
        EXPECT_THAT(member->seen().members, ElementsAre("Ann", "Bob"));
        EXPECT_TRUE(member->seen().shareExperience);
        EXPECT_FALSE(member->seen().shareGold);
    }
    EXPECT_EQ(stage.server.logged.Take("Ann formed a new party with Bob"), 1);

    // Bob is no master, but his invitation brings Cid into Ann's party.
    bob.own().CmdInvite("Cid");
    stage.Settle();
    cid.own().CmdAcceptInvite();
    stage.Settle();
    for (const Member* member : {&ann, &bob, &cid}) {
        EXPECT_THAT(member->seen().members, ElementsAre("Ann", "Bob", "Cid")) << member->player.name();
    }
    EXPECT_EQ(stage.server.logged.Take("Cid was added to party 1"), 1);
    EXPECT_EQ(registry().at(1), ann.party());
}

TEST_F(Parties, AnInvitationIsRefusedInOrderAndEveryTryStartsThePause) {
    Member ann = Join("Ann");
    Member bob = Join("Bob", {1, 0});
    Member cid = Join("Cid", {0, 1});
    Invites(ann, bob);
    stage.server.logged.Take("invited");

    const auto triesAt = [&](const std::string& name) {
        const double before = stage.server.time().elapsed;
        cid.own().CmdInvite(name);
        stage.Settle();
        EXPECT_GE(cid.player.nextRiskyActionTime.value(), before + 3) << name;
        EXPECT_EQ(stage.server.logged.Take("invited"), 0) << name;
        stage.Run(3);
    };
    triesAt("Cid");  // oneself
    triesAt("Nobody");  // not in the world
    triesAt("Bob");  // already in a party
    EXPECT_EQ(ann.own().inviteFrom.value(), "");
    EXPECT_EQ(bob.own().inviteFrom.value(), "");

    // Asked too soon after a refusal, Cid is refused again, and must wait longer still.
    cid.own().CmdInvite("Nobody");
    stage.Settle();
    const double pause = cid.player.nextRiskyActionTime.value();
    ann.own().CmdInvite("Cid");  // Ann's own pause ran out long ago
    cid.own().CmdInvite("Ann");
    stage.Settle();
    EXPECT_GT(cid.player.nextRiskyActionTime.value(), pause);
    EXPECT_EQ(ann.own().inviteFrom.value(), "");
    EXPECT_EQ(cid.own().inviteFrom.value(), "Ann");

    // Declining clears the invitation and changes nothing else.
    cid.own().CmdDeclineInvite();
    stage.Settle();
    EXPECT_EQ(cid.own().inviteFrom.value(), "");
    EXPECT_EQ(cid.seen(), Party::Empty());
}

TEST_F(Parties, AFullPartyTakesNoOneAndALateAcceptanceOnlyClearsTheInvitation) {
    std::vector<Member> members;
    for (const char* name : {"Ann", "Bob", "Cid", "Dot", "Eve", "Fay"}) {
        members.push_back(Join(name, {static_cast<float>(members.size()), 0}));
    }
    const Member& ann = members[0];
    const Member& fay = members[5];
    for (int i = 1; i <= 3; ++i) Invites(ann, members[i]);
    // Two invitations out at once: Eve's acceptance fills the party, Fay's comes too late.
    ann.own().CmdInvite("Eve");
    members[1].own().CmdInvite("Fay");
    stage.Settle();
    members[4].own().CmdAcceptInvite();
    stage.Settle();
    ASSERT_TRUE(ann.party().IsFull());
    fay.own().CmdAcceptInvite();
    stage.Settle();
    EXPECT_EQ(fay.own().inviteFrom.value(), "");
    EXPECT_EQ(fay.seen(), Party::Empty());
    EXPECT_EQ(ann.party().members.size(), 5u);

    stage.Run(3);
    members[2].own().CmdInvite("Fay");  // no member of a full party may invite
    stage.Settle();
    EXPECT_EQ(fay.own().inviteFrom.value(), "");
}

TEST_F(Parties, TheNextMemberTakesOverFromALeavingMasterAndAPartyOfOneDissolves) {
    Member ann = Join("Ann");
    Member bob = Join("Bob", {1, 0});
    Member cid = Join("Cid", {0, 1});
    Invites(ann, bob);
    Invites(ann, cid);

    ann.own().CmdLeave();
    stage.Settle();
    EXPECT_EQ(ann.seen(), Party::Empty());
    for (const Member* member : {&bob, &cid}) {
        EXPECT_THAT(member->seen().members, ElementsAre("Bob", "Cid"));
        EXPECT_EQ(member->seen().master(), "Bob");
    }
    EXPECT_EQ(stage.server.logged.Take("Ann left the party"), 1);

    // Bob, now master, kicks Cid: one member is no party.
    bob.own().CmdKick("Cid");
    stage.Settle();
    EXPECT_EQ(bob.seen(), Party::Empty());
    EXPECT_EQ(cid.seen(), Party::Empty());
    EXPECT_THAT(registry(), IsEmpty());
    EXPECT_EQ(stage.server.logged.Take("Cid left the party"), 1);

    // The next party takes a new id, though the first is gone.
    Invites(cid, ann);
    EXPECT_EQ(ann.seen().partyId, 2);
    EXPECT_THAT(ann.seen().members, ElementsAre("Cid", "Ann"));
}

TEST_F(Parties, OnlyTheMasterKicksDismissesAndSetsTheShares) {
    Member ann = Join("Ann");
    Member bob = Join("Bob", {1, 0});
    Member cid = Join("Cid", {0, 1});
    Invites(ann, bob);
    Invites(ann, cid);
    const Party before = ann.party();

    bob.own().CmdKick("Cid");
    bob.own().CmdDismiss();
    bob.own().CmdSetExperienceShare(false);
    bob.own().CmdSetGoldShare(true);
    ann.own().CmdKick("Ann");  // not oneself
    ann.own().CmdKick("Nobody");
    stage.Settle();
    for (const Member* member : {&ann, &bob, &cid}) EXPECT_EQ(member->seen(), before) << member->player.name();
    EXPECT_EQ(registry().at(1), before);

    ann.own().CmdSetExperienceShare(false);
    ann.own().CmdSetGoldShare(true);
    stage.Settle();
    for (const Member* member : {&ann, &bob, &cid}) {
        EXPECT_FALSE(member->seen().shareExperience);
        EXPECT_TRUE(member->seen().shareGold);
    }

    ann.own().CmdDismiss();
    stage.Settle();
    for (const Member* member : {&ann, &bob, &cid}) EXPECT_EQ(member->seen(), Party::Empty());
    EXPECT_THAT(registry(), IsEmpty());
    EXPECT_EQ(stage.server.logged.Take("Ann dismissed the party"), 1);
}

TEST_F(Parties, APlayerWhoLeavesTheWorldLeavesItsParty) {
    Member ann = Join("Ann");
    Member bob = Join("Bob", {1, 0});
    Member cid = Join("Cid", {0, 1});
    Invites(ann, bob);
    Invites(ann, cid);

    ann.player.object().Destroy();
    stage.Settle();
    for (const Member* member : {&bob, &cid}) EXPECT_THAT(member->seen().members, ElementsAre("Bob", "Cid"));
    EXPECT_THAT(registry().at(1).members, ElementsAre("Bob", "Cid"));

    // An invitation from a player who has gone since is only cleared.
    Member dot = Join("Dot", {1, 1});
    cid.own().CmdInvite("Dot");
    stage.Settle();
    cid.player.object().Destroy();
    stage.Settle();
    EXPECT_THAT(registry(), IsEmpty());
    dot.own().CmdAcceptInvite();
    stage.Settle();
    EXPECT_EQ(dot.own().inviteFrom.value(), "");
    EXPECT_EQ(dot.seen(), Party::Empty());
    EXPECT_THAT(registry(), IsEmpty());
}

// Ann, Bob and Cid hunt together; Dan, of the same party, is far out of their sight.
class PartyHunt : public Parties {
protected:
    Member ann = Join("Ann");
    Member bob = Join("Bob", {1, 0});
    Member cid = Join("Cid", {0, 1});
    Member dan = Join("Dan", {80, 0});
    Monster& wolf = stage.Spawn<Monster>("Wolf", {1, 1});

    void SetUp() override {
        for (const Member* member : {&bob, &cid, &dan}) Invites(ann, *member);
        const auto& hunt = *stage.server.content().Find<ScriptableQuest>("WolfHunt");
        for (const Member* member : {&ann, &bob, &cid, &dan}) member->player.quests->quests.Add(Quest(hunt));
        wolf.level->current = 4;  // reward: 10 × (4 + 4 × 9 / 2 + 10) = 320
        stage.Settle();
    }

    // How many kills each member's wolf hunt counts.
    std::vector<int32_t> HuntedBy() const {
        std::vector<int32_t> kills;
        for (const Member* member : {&ann, &bob, &cid, &dan})
            kills.push_back(member->player.quests->quests[0].progress);
        return kills;
    }

    std::vector<int64_t> ExperienceOf() const {
        std::vector<int64_t> experience;
        for (const Member* member : {&ann, &bob, &cid, &dan})
            experience.push_back(member->player.experience->current());
        return experience;
    }
};

TEST_F(PartyHunt, TheMembersNearTheKillerShareItsCreditAndABonus) {
    ASSERT_EQ(wolf.rewardExperience(), 320);
    ann.player.combat->DealDamageAt(wolf, 1000);
    ASSERT_EQ(wolf.health->current(), 0);
    stage.Settle();

    // Three near: 12 percent of 320 is 38.4 each; Ann has her own 320 too. Dan, out of sight, gets nothing.
    EXPECT_THAT(ExperienceOf(), ElementsAre(320 + 38, 38, 38, 0));
    for (const Member* member : {&ann, &bob, &cid}) {
        EXPECT_EQ(member->Told().back(), "(组队加成)获得38经验") << member->player.name();
    }
    EXPECT_THAT(dan.Told(), IsEmpty());
    // The killer's quests count the kill for themselves, once; the party gives it to the others near.
    EXPECT_THAT(HuntedBy(), ElementsAre(1, 1, 1, 0));

    // With sharing off the kill still counts for the others' quests, but brings no bonus.
    ann.own().CmdSetExperienceShare(false);
    stage.Settle();
    wolf.Revive(1);
    wolf.level->current = 4;
    stage.Settle();
    bob.player.combat->DealDamageAt(wolf, 1000);
    stage.Settle();
    EXPECT_THAT(ExperienceOf(), ElementsAre(358, 38 + 320, 38, 0));
    EXPECT_THAT(HuntedBy(), ElementsAre(2, 2, 2, 0));

    // A player is no monster, even one who goes by the wolf's name: credit, and no bonus even while sharing is on.
    ann.own().CmdSetExperienceShare(true);
    stage.Settle();
    dan.player.entitieName = "狼";
    cid.player.combat->onKilledEnemy.Invoke(&dan.player);
    stage.Settle();
    EXPECT_THAT(ExperienceOf(), ElementsAre(358, 358, 38, 0));
    EXPECT_THAT(HuntedBy(), ElementsAre(3, 3, 3, 0));
}

TEST_F(PartyHunt, TheGoldOfAKillIsSharedAmongTheMembersNearTheTakerWhileTheMasterSaysSo) {
    const auto killWithGold = [&](int64_t gold) {
        if (wolf.health->current() == 0) wolf.Revive(1);
        ann.player.combat->DealDamageAt(wolf, 1000);
        wolf.SetGold(gold);
        ann.player.target = Ref<Entity>{&wolf};
        stage.Settle();
        ann.client.See(*ann.player.object().Get<PlayerLooting>())->CmdTakeGold();
        stage.Settle();
    };
    killWithGold(100);
    EXPECT_EQ(ann.player.gold(), 100);  // not shared until the master turns it on
    EXPECT_EQ(bob.player.gold(), 0);

    ann.own().CmdSetGoldShare(true);
    stage.Settle();
    killWithGold(100);
    EXPECT_EQ(ann.player.gold(), 100 + 34);
    EXPECT_EQ(bob.player.gold(), 34);
    EXPECT_EQ(cid.player.gold(), 34);
    EXPECT_EQ(dan.player.gold(), 0);
}

TEST(PartyExperience, TheBonusIsTheBalancedRewardTimesTheShareRoundedHalfToEven) {
    struct Case {
        int64_t reward;
        float share;
        int32_t memberLevel;
        int32_t killedLevel;
        int32_t bonus;
    };
    const Case cases[] = {
        {1000, 0.12f, 10, 10, 120},  // three near
        {50, 0.09f, 10, 10, 4},  // 4.5: halves go to the even side
        {50, 0.05f, 10, 10, 2},  // 2.5
        {1000, 0.05f, 10, 15, 50},  // five levels apart still pays in full
        {1000, 0.05f, 20, 10, 45},  // ten apart: 90 percent of the reward
        {1000, 0.15f, 1, 40, 0},  // too far apart for any
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerParty::CalculateExperienceShare(c.reward, c.share, c.memberLevel, c.killedLevel), c.bonus)
            << c.reward << " × " << c.share << " at " << c.memberLevel << "/" << c.killedLevel;
    }
}

}  // namespace
}  // namespace qinglan
