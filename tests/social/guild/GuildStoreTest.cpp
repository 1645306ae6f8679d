// Guilds kept in the store: players log in through the lobby, and the server stops and starts again on the same data.
#include <SQLiteCpp/Database.h>

#include <functional>

#include "social/guild/GuildFixture.h"
#include "support/Logins.h"

namespace qinglan::guildtest {
namespace {

using testing::ElementsAre;

class StoredGuilds : public testing::Test {
protected:
    std::unique_ptr<Stage> stage = std::make_unique<Stage>(GuildContent(), "Hall");

    Peer& server() { return stage->server; }
    NetworkManagerMMO& manager() { return static_cast<NetworkManagerMMO&>(server().manager()); }
    Database& database() { return *Database::singleton(server()); }
    GuildSystem& registry() { return GuildSystem::Of(server()); }

    // The account's one character, made on its first visit, enters the world.
    Joined Enter(const std::string& name) {
        const LoggedIn in = LogIn(*stage, name, name);
        return {in.player, in.client};
    }

    // The client closes the game, and its player is saved and leaves.
    void Leave(const Joined& joined) { LogOut(*stage, {joined.player, joined.client}); }

    // The server stops, which saves whoever is in the world, and another process starts on the same data.
    void Restart() {
        manager().StopServer();
        database().Close();
        auto next = std::make_unique<Stage>(GuildContent(), "Hall", Stage::Start::Nothing);
        for (const auto& file : std::filesystem::directory_iterator(stage->dataFolder.path())) {
            std::filesystem::copy(file.path(), next->dataFolder.path() / file.path().filename());
        }
        stage = std::move(next);
        manager().StartServer();
        stage->Settle();
    }

    Npc& Manager() { return stage->Spawn<Npc>("Manager", {0, 1.5f}); }

    void Found(const Joined& founder, const std::string& name) {
        founder.player.SetGold(GuildSystem::CreationPrice);
        founder.player.target = Ref<Entity>{&Manager()};
        stage->Settle();
        founder.own().CmdCreate(name);
        stage->Settle();
        ASSERT_TRUE(founder.guild().InGuild());
    }

    void Enlist(const Joined& inviter, const Joined& other) {
        inviter.player.target = Ref<Entity>{&other.player};
        stage->Settle();
        inviter.own().CmdInviteTarget();
        stage->Settle();
        other.own().CmdInviteAccept();
        stage->Run(inviter.guild().inviteWaitSeconds + 0.2);
    }

    std::vector<std::string> StoredMembers(const std::string& guild) {
        std::vector<std::string> rows;
        for (const character_guild& row : database().connection().Query<character_guild>(
                 "SELECT * FROM character_guild WHERE guild = ? ORDER BY rowid", guild)) {
            rows.push_back(row.character + ":" + std::to_string(row.rank));
        }
        return rows;
    }
};

TEST_F(StoredGuilds, AGuildComesBackAfterARestartWithItsRanksItsNoticeAndWhoIsOnline) {
    Joined ann = Enter("Ann");
    Joined bob = Enter("Bob");
    Found(ann, "青岚");
    Enlist(ann, bob);
    ann.own().CmdPromote("Bob");
    ann.own().CmdSetNotice("周六攻城");
    stage->Settle();
    bob.player.level->current = 7;
    Leave(bob);
    EXPECT_THAT(StoredMembers("青岚"), ElementsAre("Ann:3", "Bob:1"));

    Restart();
    EXPECT_TRUE(registry().guilds.empty());
    Joined bobAgain = Enter("Bob");
    ASSERT_TRUE(bobAgain.own().InGuild());
    EXPECT_EQ(bobAgain.seen().notice, "周六攻城");
    EXPECT_THAT(Roster(bobAgain.seen()), ElementsAre("Ann:会长", "Bob:精英"));
    EXPECT_FALSE(bobAgain.seen().members[0].online);
    EXPECT_EQ(bobAgain.seen().members[0].lastLogin, "") << "not seen since the restart";
    EXPECT_TRUE(bobAgain.seen().members[1].online);
    EXPECT_EQ(bobAgain.seen().members[1].level, 7);
    EXPECT_EQ(bobAgain.player.gold(), 0);

    Joined annAgain = Enter("Ann");
    EXPECT_EQ(annAgain.player.gold(), 0) << "the founding was paid for good";
    const std::vector<std::string> heard = bobAgain.Said(ChatChannel::Info);
    EXPECT_EQ(std::ranges::count(heard, "Ann加入了游戏"), 1) << "her lobby's preview never entered the world";
    EXPECT_TRUE(bobAgain.seen().members[0].online);
    EXPECT_EQ(annAgain.seen(), bobAgain.seen());
}

TEST_F(StoredGuilds, WhoLeavesOrIsKickedIsNoMemberAtTheNextLoginAndADissolvedGuildLeavesNoRows) {
    Joined ann = Enter("Ann");
    Joined bob = Enter("Bob");
    Joined carol = Enter("Carol");
    Found(ann, "青岚");
    Enlist(ann, bob);
    Enlist(ann, carol);
    ann.own().CmdPromote("Bob");
    ann.own().CmdPromote("Bob");
    stage->Settle();
    Leave(ann);
    Leave(carol);
    EXPECT_THAT(StoredMembers("青岚"), ElementsAre("Ann:3", "Bob:2", "Carol:0"));

    // With nobody else online to save the guild, the rows follow the kick and the leave at once.
    bob.own().CmdKick("Carol");
    stage->Settle();
    EXPECT_THAT(StoredMembers("青岚"), ElementsAre("Ann:3", "Bob:2"));
    bob.own().CmdLeave();
    stage->Settle();
    EXPECT_THAT(StoredMembers("青岚"), ElementsAre("Ann:3"));
    Leave(bob);

    Restart();
    for (const char* away : {"Bob", "Carol"}) {
        Joined again = Enter(away);
        EXPECT_FALSE(again.own().InGuild()) << away;
        Leave(again);
    }
    Joined master = Enter("Ann");
    EXPECT_THAT(Roster(master.seen()), ElementsAre("Ann:会长"));
    master.player.target = Ref<Entity>{&Manager()};
    stage->Settle();
    master.own().CmdTerminate();
    stage->Settle();
    EXPECT_FALSE(master.own().InGuild());
    EXPECT_TRUE(StoredMembers("青岚").empty());
    EXPECT_FALSE(database().GuildExists("青岚"));
    Leave(master);

    Restart();
    Joined after = Enter("Ann");
    EXPECT_FALSE(after.own().InGuild());
    Found(after, "青岚");  // the name is free again
}

// Another program holds the file's write lock: a kick, a leave or an end that the store cannot take changes nothing,
// whoever asked is told and stays, and the same request passes once the file is free.
TEST_F(StoredGuilds, AChangeTheStoreCannotTakeLeavesTheGuildAsItWasAndPassesOnceTheFileIsFree) {
    Joined ann = Enter("Ann");
    Joined bob = Enter("Bob");
    Found(ann, "青岚");
    Enlist(ann, bob);
    manager().SavePlayers();
    const std::vector<std::string> roster = Roster(*registry().Find("青岚"));
    std::vector<std::string> stored = StoredMembers("青岚");
    ASSERT_THAT(stored, ElementsAre("Ann:3", "Bob:0"));
    ann.player.target = Ref<Entity>{&Manager()};
    stage->Settle();
    database().connection().Scalar<int64_t>("PRAGMA busy_timeout = 50");

    SQLite::Database other((stage->dataFolder.path() / "Database.sqlite").string(), SQLite::OPEN_READWRITE);
    const auto refused = [&](const Joined& asker, const std::function<void()>& send) {
        other.exec("BEGIN IMMEDIATE");
        send();
        stage->Settle();
        other.exec("ROLLBACK");
        EXPECT_EQ(server().logged.Take("guild 青岚 for " + asker.name() + " not stored: database is locked"), 1);
        EXPECT_EQ(asker.Said(ChatChannel::Info).back(), storeFailedText) << asker.name();
        EXPECT_EQ(server().logged.Take("closing"), 0);
        EXPECT_TRUE(asker.client.network().client.isConnected());
        ASSERT_NE(registry().Find("青岚"), nullptr);
        EXPECT_EQ(Roster(*registry().Find("青岚")), Roster(ann.seen())) << "what the store has not, the world has not";
        EXPECT_EQ(StoredMembers("青岚"), stored);
    };
    refused(ann, [&] { ann.own().CmdKick("Bob"); });
    refused(bob, [&] { bob.own().CmdLeave(); });
    EXPECT_EQ(Roster(bob.seen()), roster);

    bob.own().CmdLeave();
    stage->Settle();
    EXPECT_FALSE(bob.own().InGuild());
    stored = StoredMembers("青岚");
    EXPECT_THAT(stored, ElementsAre("Ann:3"));
    refused(ann, [&] { ann.own().CmdTerminate(); });  // a guild may end once its master is alone in it
    EXPECT_TRUE(database().GuildExists("青岚"));

    ann.own().CmdTerminate();
    stage->Settle();
    EXPECT_FALSE(ann.own().InGuild());
    EXPECT_FALSE(database().GuildExists("青岚"));
}

TEST_F(StoredGuilds, ANameHeldOnlyInTheStoreCannotBeFoundedAgain) {
    Joined ann = Enter("Ann");
    Found(ann, "青岚");
    Leave(ann);
    Restart();

    Joined bob = Enter("Bob");
    bob.player.SetGold(GuildSystem::CreationPrice);
    bob.player.target = Ref<Entity>{&Manager()};
    stage->Settle();
    bob.own().CmdCreate("青岚");
    stage->Settle();
    EXPECT_FALSE(bob.own().InGuild());
    EXPECT_EQ(bob.player.gold(), GuildSystem::CreationPrice);
    EXPECT_EQ(bob.Said(ChatChannel::Info).back(), "公会名称不符合规则!");
}

// The store's guild rows follow the guild's own list: a row it does not back makes nobody a member, is dropped at
// that character's next save, and a purged character leaves the list in memory too, so no fellow's save or new
// character of the same name brings the membership back.
TEST_F(StoredGuilds, OnlyTheGuildsOwnListMakesAMemberAndAPurgedCharacterLeavesIt) {
    Joined ann = Enter("Ann");
    Joined bob = Enter("Bob");
    Found(ann, "青岚");
    Enlist(ann, bob);
    Leave(bob);
    Leave(Enter("Carol"));
    database().connection().Execute("INSERT INTO character_guild (character, guild, rank) VALUES (?, ?, ?)", "Carol",
                                    "青岚", 0);

    Joined carol = Enter("Carol");
    EXPECT_FALSE(carol.own().InGuild());
    Leave(carol);
    EXPECT_THAT(StoredMembers("青岚"), ElementsAre("Ann:3", "Bob:0"));

    database().connection().Execute("UPDATE characters SET deleted = 1 WHERE name = ?", "Bob");
    database().DeleteDeleteCharacter(true);
    EXPECT_THAT(Roster(*registry().Find("青岚")), ElementsAre("Ann:会长"));
    database().CharacterSave(ann.player, true);
    EXPECT_THAT(StoredMembers("青岚"), ElementsAre("Ann:3"));
    Joined newBob = Enter("Bob");
    EXPECT_FALSE(newBob.own().InGuild());
}

}  // namespace
}  // namespace qinglan::guildtest
