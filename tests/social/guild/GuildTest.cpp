/*
 * Checks the guild registry and what reaches its members, with players placed straight on a stage
 * beside a guild manager. A test sends commands as a player, lets the stage settle so that they
 * and their results arrive, then compares the registry with what members see. Guilds come about by
 * founding and inviting, or by seating a ready-made value that replaces any guild of that name. A
 * step that depends on a target must set it and settle first, and the pauses between invitations
 * and between notices have to be waited out before the next one can succeed.
 */
#include "social/guild/GuildFixture.h"

namespace qinglan::guildtest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Members are built in the order they are declared, and all the later ones draw on the stage, so
// it has to stay first. The order of the three joins matters too: it decides whose arrival each
// client hears.
class Guilds : public testing::Test {
protected:
    Stage stage{GuildContent(), "Square"};
    Npc& manager = stage.Spawn<Npc>("Manager", {0, 2});
    GuildSystem& registry = GuildSystem::Of(stage.server);

    // Does not settle, so whoever calls it must let the stage settle before relying on the join.
    // The name is set before the client comes in, because arrival lines and rosters identify a
    // player by it.
    Joined Join(std::string name, Vec2 position) {
        Player& player = stage.server.Make<Player>("Member", position);
        player.object().name = std::move(name);
        Peer& client = stage.Join(player.object());
        return {player, client};
    }

    // Ann and Bob stand by the manager; Carol stands apart.
    Joined ann = Join("Ann", {0, 0});
    Joined bob = Join("Bob", {1, 0});
    // Twelve units off, so the tests that want her invited first move her to (1, 1).
    Joined carol = Join("Carol", {12, 0});

    void SetUp() override { stage.Settle(); }

    // The client goes, and its player with it.
    void Leave(const Joined& joined) {
        // Taken while the player still exists and tested again before Destroy, so a player that
        // went along with its client is not destroyed a second time. After Leave, the player
        // reference in the passed Joined must no longer be used.
        const Ref<Object> player{&joined.player.object()};
        stage.Remove(joined.client);
        stage.Settle();
        if (player) player->Destroy();
        stage.Settle();
    }

    // Picks arrivals by their ending, because the Info channel also carries other lines, such as
    // the refusal of a guild name.
    static std::vector<std::string> Arrivals(Peer& client) {
        std::vector<std::string> arrivals;
        for (const std::string& line : ChatLog::Of(client).Messages(ChatChannel::Info)) {
            if (line.ends_with("加入了游戏")) arrivals.push_back(line);
        }
        return arrivals;
    }

    // Sets the gold to exactly the price, whatever the founder had, so a successful founding
    // leaves 0. The ASSERT ends only this helper and not the calling test, which goes on with the
    // failure recorded.
    void Found(const Joined& founder, const std::string& name) {
        founder.player.SetGold(GuildSystem::CreationPrice);
        founder.player.target = Ref<Entity>{&manager};
        stage.Settle();
        founder.own().CmdCreate(name);
        stage.Settle();
        ASSERT_EQ(founder.guild().guild->name, name);
    }

    // The inviter targets the other, invites, and the other accepts; the pause of the invitation is waited out.
    void Enlist(const Joined& inviter, const Joined& other) {
        // The target stays on the invited player afterwards, so an inviter who next needs the
        // guild manager must target it again.
        inviter.player.target = Ref<Entity>{&other.player};
        stage.Settle();
        inviter.own().CmdInviteTarget();
        stage.Settle();
        other.own().CmdInviteAccept();
        stage.Run(inviter.guild().inviteWaitSeconds);
    }

    // A guild entered straight into the registry: its members need not be online.
    void Seat(const Guild& guild) {
        // Replaces the whole member list if the name is already seated: a guild grown to 25 is
        // back at 24 after being seated anew with 24.
        registry.BroadcastChanges(guild);
        stage.Settle();
    }
};

TEST_F(Guilds, FoundingCostsAMillionAtTheManagerAndARefusedNameCostsNothing) {
    ann.player.SetGold(GuildSystem::CreationPrice - 1);
    ann.own().CmdCreate("青岚");
    stage.Settle();
    EXPECT_FALSE(ann.guild().InGuild()) << "no manager in reach";

    ann.player.target = Ref<Entity>{&manager};
    stage.Settle();
    ann.own().CmdCreate("青岚");
    stage.Settle();
    EXPECT_FALSE(ann.guild().InGuild()) << "a coin short";
    EXPECT_EQ(ann.player.gold(), GuildSystem::CreationPrice - 1);

    ann.player.SetGold(GuildSystem::CreationPrice);
    // Eight characters, two over the limit for a name with Chinese in it. The gold and the manager
    // are in order by now, so only the name can be the cause of the refusal.
    ann.own().CmdCreate("青岚公会名字太长");
    stage.Settle();
    EXPECT_FALSE(ann.guild().InGuild());
    EXPECT_EQ(ann.player.gold(), GuildSystem::CreationPrice);
    EXPECT_EQ(ann.Said(ChatChannel::Info).back(), "公会名称不符合规则!");

    ann.own().CmdCreate("青岚");
    stage.Settle();
    EXPECT_EQ(ann.player.gold(), 0);
    EXPECT_EQ(ann.seen().name, "青岚");
    EXPECT_THAT(Roster(ann.seen()), ElementsAre("Ann:会长"));
    EXPECT_TRUE(ann.seen().members[0].online);
    EXPECT_EQ(ann.seen().members[0].lastLogin, "2030/6/15");
    EXPECT_EQ(stage.server.logged.Take("Ann created guild: 青岚"), 1);

    // The name is the registry's now, though no save has stored it yet; and a dead player founds nothing.
    bob.player.SetGold(GuildSystem::CreationPrice);
    bob.player.target = Ref<Entity>{&manager};
    stage.Settle();
    bob.own().CmdCreate("青岚");
    stage.Settle();
    EXPECT_FALSE(bob.guild().InGuild());
    EXPECT_EQ(bob.Said(ChatChannel::Info).back(), "公会名称不符合规则!");
    bob.player.health->SetCurrent(0);
    // A valid name that nobody holds, asked with enough gold and the manager targeted, which
    // leaves Bob's death as the reason for the refusal.
    bob.own().CmdCreate("白鹭");
    stage.Settle();
    EXPECT_FALSE(bob.guild().InGuild());
    EXPECT_EQ(bob.player.gold(), GuildSystem::CreationPrice);
}

TEST_F(Guilds, TheNameRuleTakesTwelveLettersOrSixCharactersWithChinese) {
    // A single Chinese character brings the limit for the whole name down from twelve to six:
    // 青abcde has six characters and passes, 青abcdef has seven and fails, although seven plain
    // letters would do. The last case catches a pattern whose end anchor also matches just before
    // a final newline.
    const std::pair<const char*, bool> cases[] = {
        {"abcdefghijkl", true}, {"abcdefghijklm", false}, {"青岚青岚青岚", true}, {"青岚青岚青岚青", false},
        {"青abcde", true},      {"青abcdef", false},      {"a_1", true},          {"", false},
        {"青 岚", false},       {"青岚!", false},         {"ｱ", false},           {"abc\n", false},
    };
    for (const auto& [name, valid] : cases) EXPECT_EQ(GuildSystem::IsValidGuildName(name), valid) << name;
}

TEST_F(Guilds, AnInvitationJoinsARankIsRaisedAndLoweredAndANoticeReachesEveryMember) {
    Found(ann, "青岚");
    ann.player.target = Ref<Entity>{&bob.player};
    stage.Settle();
    ann.own().CmdInviteTarget();
    stage.Settle();
    EXPECT_EQ(bob.own().inviteFrom, "Ann");
    EXPECT_EQ(stage.server.logged.Take("Ann invited Bob to guild"), 1);
    bob.own().CmdInviteAccept();
    stage.Settle();
    EXPECT_EQ(bob.own().inviteFrom, "");
    EXPECT_EQ(stage.server.logged.Take("Ann added Bob to guild: 青岚"), 1);
    for (const Joined* member : {&ann, &bob}) {
        EXPECT_THAT(Roster(member->seen()), ElementsAre("Ann:会长", "Bob:成员")) << member->name();
    }
    EXPECT_FALSE(carol.own().InGuild());

    // The lambdas capture nothing, so they convert to plain function pointers and get the master
    // as an argument. Each step builds on the rank left by the one before, starting from 成员.
    const std::pair<void (*)(const Joined&), const char*> steps[] = {
        {[](const Joined& master) { master.own().CmdPromote("Bob"); }, "Bob:精英"},
        {[](const Joined& master) { master.own().CmdPromote("Bob"); }, "Bob:副会长"},
        {[](const Joined& master) { master.own().CmdPromote("Bob"); }, "Bob:副会长"},  // nobody becomes master
        {[](const Joined& master) { master.own().CmdDemote("Bob"); }, "Bob:精英"},
    };
    for (const auto& [step, expected] : steps) {
        step(ann);
        stage.Settle();
        EXPECT_THAT(Roster(bob.seen()), ElementsAre("Ann:会长", expected));
    }
    // Three promotions were sent but two are logged, since the refused third one leaves no such
    // line.
    EXPECT_EQ(stage.server.logged.Take("Ann promoted Bob in guild: 青岚"), 2);
    EXPECT_EQ(stage.server.logged.Take("Ann demoted Bob in guild: 青岚"), 1);

    // Thirty characters, which is 90 bytes in UTF-8: the limit counts characters here and not
    // bytes.
    const std::string longest = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    ann.own().CmdSetNotice(longest + "!");
    // The refused notice starts the pause as well, so without this wait the valid notice below
    // would be turned down for coming too soon.
    stage.Run(GuildSystem::NoticeWaitSeconds + 0.2);
    EXPECT_EQ(bob.seen().notice, "") << "31 units are one too many";
    ann.own().CmdSetNotice(longest);
    stage.Settle();
    EXPECT_EQ(bob.seen().notice, longest);
    EXPECT_EQ(stage.server.logged.Take("Ann changed guild notice to: " + longest), 1);
    EXPECT_EQ(registry.guilds.at("青岚"), bob.guild().guild.value()) << "the registry and the copies agree";
}

TEST_F(Guilds, InvitationsAndNoticesHoldTheirPauseWhetherOrNotTheyWent) {
    Found(ann, "青岚");
    Enlist(ann, bob);
    ann.player.target = Ref<Entity>{&bob.player};
    stage.Settle();
    ann.own().CmdInviteTarget();  // already a member: nothing goes out, yet the pause starts
    stage.Settle();
    EXPECT_EQ(bob.own().inviteFrom, "");
    EXPECT_GT(ann.player.nextRiskyActionTime - stage.server.now(), 2.5);

    carol.player.object().SetPosition({1, 1});
    ann.player.target = Ref<Entity>{&carol.player};
    stage.Settle();
    ann.own().CmdInviteTarget();  // within the pause
    stage.Settle();
    EXPECT_EQ(carol.own().inviteFrom, "");
    // Counted from the refused try, so the wait is long enough even if that try started the pause
    // anew.
    stage.Run(3);
    ann.own().CmdInviteTarget();
    stage.Settle();
    EXPECT_EQ(carol.own().inviteFrom, "Ann");

    // A notice within ten seconds of the last is refused, and starts the ten seconds again.
    stage.Run(ann.guild().inviteWaitSeconds + 0.2);
    ann.own().CmdSetNotice("集合");
    stage.Run(5);
    ann.own().CmdSetNotice("解散");
    stage.Run(8);
    // About thirteen seconds after the accepted notice but only eight after the refused one. It
    // would pass if accepted notices alone started the wait; being refused, it starts another ten
    // seconds, which the longer run below sits out.
    ann.own().CmdSetNotice("解散");
    stage.Settle();
    EXPECT_EQ(bob.seen().notice, "集合");
    stage.Run(GuildSystem::NoticeWaitSeconds + 0.2);
    ann.own().CmdSetNotice("解散");
    stage.Settle();
    EXPECT_EQ(bob.seen().notice, "解散");

    // An invitation outlives its inviter's stay; accepting it then only clears it.
    Leave(ann);
    carol.own().CmdInviteAccept();
    stage.Settle();
    EXPECT_EQ(carol.own().inviteFrom, "");
    EXPECT_FALSE(carol.own().InGuild());
}

TEST_F(Guilds, AGuildOfTwentyFiveTakesNobodyMoreEvenOnAnInvitationSentBeforeItFilled) {
    // Ann comes on top of the number given: 23 away make a guild of 24 with one place left, and 24
    // away make a full one.
    const auto seatWith = [&](int away) {
        Guild guild = GuildOf("青岚", {{"Ann", GuildRank::会长}});
        for (int i = 0; i < away; ++i)
            guild.members.emplace_back(fmt::format("Away{}", i), 1, false, GuildRank::成员, "");
        Seat(guild);
    };
    seatWith(23);
    ann.player.target = Ref<Entity>{&bob.player};
    stage.Settle();
    ann.own().CmdInviteTarget();
    stage.Settle();
    bob.own().CmdInviteAccept();
    stage.Settle();
    EXPECT_EQ(registry.guilds.at("青岚").members.size(), 25u) << "the twenty-fifth is taken";

    seatWith(24);
    carol.player.object().SetPosition({1, 1});
    ann.player.target = Ref<Entity>{&carol.player};
    // The pause from Bob's invitation must be over, or the next one would be refused for its
    // timing and not for the full guild.
    stage.Run(ann.guild().inviteWaitSeconds);
    ann.own().CmdInviteTarget();
    stage.Settle();
    EXPECT_EQ(carol.own().inviteFrom, "") << "no invitation into a full guild";

    // Invited at 24, accepted after another has filled the last place.
    seatWith(23);
    stage.Run(ann.guild().inviteWaitSeconds);
    ann.own().CmdInviteTarget();
    stage.Settle();
    ASSERT_EQ(carol.own().inviteFrom, "Ann");
    // Away23 takes the last place while Carol's invitation is still open, so room has to be
    // checked at acceptance too.
    seatWith(24);
    carol.own().CmdInviteAccept();
    stage.Settle();
    EXPECT_FALSE(carol.own().InGuild());
    EXPECT_EQ(registry.guilds.at("青岚").members.size(), 25u);
}

// What each rank may not do, asked of the registry through the commands of a player of that rank. The guild is
// seated afresh for every case; its other members are away.
TEST_F(Guilds, EachRankIsRefusedWhatItsRankMayNotDo) {
    enum class Act { Kick, Promote, Demote, Notice, Leave, Terminate };
    struct Case {
        GuildRank rank;  // Bob's
        Act act;
        const char* target;
        bool done;
    };
    // A vice-master may kick ranks below his own, but not his equal Vic or the master. The
    // master's refusals mark the ends of the ladder: Vic cannot rise to master, and Mia is already
    // at the bottom.
    const Case cases[] = {
        {GuildRank::成员, Act::Kick, "Mia", false},      {GuildRank::成员, Act::Notice, "", false},
        {GuildRank::成员, Act::Leave, "", true},         {GuildRank::精英, Act::Kick, "Mia", false},
        {GuildRank::精英, Act::Notice, "", false},       {GuildRank::精英, Act::Promote, "Mia", false},
        {GuildRank::副会长, Act::Kick, "Mia", true},     {GuildRank::副会长, Act::Kick, "Eli", true},
        {GuildRank::副会长, Act::Kick, "Vic", false},    {GuildRank::副会长, Act::Kick, "Ann", false},
        {GuildRank::副会长, Act::Promote, "Mia", false}, {GuildRank::副会长, Act::Demote, "Eli", false},
        {GuildRank::副会长, Act::Notice, "", true},      {GuildRank::副会长, Act::Terminate, "", false},
        {GuildRank::会长, Act::Kick, "Vic", true},       {GuildRank::会长, Act::Promote, "Eli", true},
        {GuildRank::会长, Act::Promote, "Vic", false},   {GuildRank::会长, Act::Demote, "Mia", false},
        {GuildRank::会长, Act::Demote, "Vic", true},     {GuildRank::会长, Act::Leave, "", false},
        {GuildRank::会长, Act::Terminate, "", false},  // not alone
    };
    // Ending a guild needs a manager as target, so with this set the refusals of Terminate come
    // from the rank or from the members still there.
    bob.player.target = Ref<Entity>{&manager};
    for (const Case& c : cases) {
        // Ann is master unless Bob is; Vic vice-master, Eli elite, Mia member.
        const GuildRank annRank = c.rank == GuildRank::会长 ? GuildRank::副会长 : GuildRank::会长;
        const Guild seated = GuildOf("青岚", {{"Ann", annRank},
                                              {"Bob", c.rank},
                                              {"Vic", GuildRank::副会长},
                                              {"Eli", GuildRank::精英},
                                              {"Mia", GuildRank::成员}});
        // Undoes whatever the previous case did, including putting Bob back after he has left.
        Seat(seated);
        PlayerGuild& own = bob.own();
        switch (c.act) {
            case Act::Kick: own.CmdKick(c.target); break;
            case Act::Promote: own.CmdPromote(c.target); break;
            case Act::Demote: own.CmdDemote(c.target); break;
            case Act::Notice: own.CmdSetNotice("集合"); break;
            case Act::Leave: own.CmdLeave(); break;
            case Act::Terminate: own.CmdTerminate(); break;
        }
        // A notice starts its pause even when refused, so each is waited out in full; otherwise
        // the vice-master's permitted notice would fail because of the two refused before it. The
        // other acts only need time to arrive.
        stage.Run(c.act == Act::Notice ? GuildSystem::NoticeWaitSeconds : 0.2);
        const auto kept = registry.guilds.find("青岚");
        // A guild that is gone counts as changed, and testing for that first keeps the end
        // iterator from being dereferenced.
        const bool changed = kept == registry.guilds.end() || !(kept->second == seated);
        EXPECT_EQ(changed, c.done) << RankTitle(c.rank) << " act " << static_cast<int>(c.act) << " " << c.target;
    }
}

TEST_F(Guilds, TheMasterAloneDissolvesItAtTheManagerAndTheNameIsFreeAgain) {
    Found(ann, "青岚");
    Enlist(ann, bob);
    ann.own().CmdTerminate();
    stage.Settle();
    EXPECT_TRUE(registry.guilds.contains("青岚")) << "not while a member stays";
    bob.own().CmdLeave();
    stage.Settle();
    EXPECT_FALSE(bob.own().InGuild());
    EXPECT_THAT(Roster(ann.seen()), ElementsAre("Ann:会长"));

    // Ann is alone in the guild now, so the wrong target is what stands in the way of ending it.
    ann.player.target = Ref<Entity>{&bob.player};
    stage.Settle();
    ann.own().CmdTerminate();
    stage.Settle();
    EXPECT_TRUE(ann.own().InGuild()) << "only beside a guild manager";
    ann.player.target = Ref<Entity>{&manager};
    stage.Settle();
    ann.own().CmdTerminate();
    stage.Settle();
    EXPECT_FALSE(ann.own().InGuild());
    EXPECT_FALSE(registry.guilds.contains("青岚"));
    Found(bob, "青岚");
}

TEST_F(Guilds, TheGuildChannelReachesExactlyTheOnlineMembers) {
    Found(ann, "青岚");
    Enlist(ann, bob);
    // A copy of the guild with Dan added, who has no client: the message has to reach the others
    // with an absent member on the list.
    Guild withAway = ann.guild().guild;
    withAway.members.emplace_back("Dan", 5, false, GuildRank::成员, "");
    Seat(withAway);

    // The command takes the bare text, while a line typed into the chat needs the /g prefix, which
    // is gone from what the members read.
    ann.chat().CmdMsgGuild("今晚攻城");
    carol.chat().OnSubmit("/g 我也来");  // no guild: dropped
    stage.Settle();
    ann.chat().OnSubmit("/g 集合");
    bob.chat().CmdMsgGuild(std::string(71, 'a'));  // too long
    stage.Settle();
    for (const Joined* member : {&ann, &bob}) {
        EXPECT_THAT(member->Said(ChatChannel::Guild), ElementsAre("今晚攻城", "集合")) << member->name();
    }
    EXPECT_THAT(carol.Said(ChatChannel::Guild), IsEmpty());
    EXPECT_EQ(ChatLog::Of(bob.client).lines().back().Construct(), "(公会)Ann:集合");
}

TEST_F(Guilds, ArrivalsAreHeardByAllAndMembersSeeEachOtherComeAndGo) {
    Found(ann, "青岚");
    Enlist(ann, bob);
    // Ann joined first and hears all three; Carol joined last and hears only herself.
    EXPECT_THAT(Arrivals(ann.client), ElementsAre("Ann加入了游戏", "Bob加入了游戏", "Carol加入了游戏"));
    EXPECT_THAT(Arrivals(carol.client), ElementsAre("Carol加入了游戏")) << "each hears the arrivals after its own";

    Leave(bob);
    ASSERT_EQ(ann.seen().members.size(), 2u);
    EXPECT_FALSE(ann.seen().members[1].online);
    EXPECT_EQ(Arrivals(ann.client).size(), 3u) << "leaving is not announced";

    // Back again, loaded as a character load does it: with the registry's value of its guild.
    Player& back = stage.server.Make<Player>("Member", {1, 0});
    back.object().name = "Bob";
    // Level and guild have to be in place before the client joins, which the fixture's Join would
    // not allow. Coming in with them is what turns Bob's existing entry online at level 9 instead
    // of adding a second one.
    back.level->current = 9;
    back.guild->guild = registry.guilds.at("青岚");
    Peer& client = stage.Join(back.object());
    stage.Settle();
    ASSERT_EQ(ann.seen().members.size(), 2u);
    EXPECT_TRUE(ann.seen().members[1].online);
    EXPECT_EQ(ann.seen().members[1].level, 9);
    EXPECT_THAT(Arrivals(client), ElementsAre("Bob加入了游戏"));
    EXPECT_EQ(Arrivals(carol.client).back(), "Bob加入了游戏");
}

TEST_F(Guilds, TheGuildNameStandsOverAMembersHead) {
    Found(ann, "青岚");
    const auto label = [&](const Joined& viewer) {
        // Reads the label on the viewer's own copy of Ann, so each client is checked for what it
        // shows itself.
        return viewer.client.See(ann.player)->object().Find("Guild")->Get<TextLabel>()->text;
    };
    stage.Frames(2);
    EXPECT_EQ(label(bob), "[青岚]");
    EXPECT_EQ(label(ann), "[青岚]");
    EXPECT_EQ(bob.client.See(bob.player)->object().Find("Guild")->Get<TextLabel>()->text, "");
    // Called on Ann's copy in Bob's client, and it is that copy whose label goes empty.
    bob.client.See(ann.player)->SwitchNameOverlay();
    stage.Frames(2);
    EXPECT_EQ(label(bob), "") << "the display switch is off";
}

}  // namespace
}  // namespace qinglan::guildtest
