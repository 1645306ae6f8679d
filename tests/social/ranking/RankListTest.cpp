/*
 * Tests the ranking by combat effectiveness at two levels. The table of cases feeds rows straight
 * into a CombatEffectivenessSystem through tryAdd and compares the names left in rankList, with no
 * stage or network. The fixture then builds a small hall, stores characters in its database and
 * logs them in one by one, so that the server's list and the copy each client received can be
 * compared after an arrival. The order of logins matters there, since a client's copy shows the
 * list as it stood when its own character loaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "core/entity/Player.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "core/vitals/Level.h"
#include "items/ItemTypes.h"
#include "net/NetTypes.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/orm/Store.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/content/TypeRegistry.h"
#include "social/SocialTypes.h"
#include "social/ranking/CombatEffectivenessSystem.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Only name and power vary. Class, guild and level are the same in every row, so the order can
// come from nothing but power and order of entry.
CombatEffectiveness Row(std::string name, int32_t power) {
    return {
        .playername = std::move(name), .className = "战士", .guild = "-", .combatEffectiveness = power, .level = 30};
}

// A full list: "P0" strongest at 5,099 down to "P99" at 5,000.
CombatEffectivenessRankList FullDownTo5000() {
    CombatEffectivenessRankList rows;
    // Pushed strongest first, because the test puts these rows into rankList as they are, without
    // passing them through tryAdd.
    for (int i = 0; i < 100; ++i) rows.push_back(Row(fmt::format("P{}", i), 5099 - i));
    return rows;
}

// Keeps the order of the list, so that comparing names compares ranks.
std::vector<std::string> Names(const CombatEffectivenessRankList& rows) {
    std::vector<std::string> names;
    for (const CombatEffectiveness& row : rows) names.push_back(row.playername);
    return names;
}

// What the list holds after each entry, by name, strongest first; "…" stands for the untouched rows of a full list.
TEST(RankList, RowsStandByPowerAndAFullListTakesOnlyWhatBeatsItsLast) {
    // The rows of before go into the list as given and so must already stand strongest first;
    // those of entered then pass through tryAdd in turn. top and bottom are held against the two
    // ends of the result only, and size guards what lies between. An empty bottom checks nothing,
    // which suits short lists that top names in full.
    struct Case {
        const char* story;
        CombatEffectivenessRankList before;
        std::vector<CombatEffectiveness> entered;
        std::vector<std::string> top;  // the first names
        std::vector<std::string> bottom;  // the last names
        size_t size;
    };
    // The cases at the edge of a full list differ by one point. With P99 last at 5000, a newcomer
    // of 5000 is turned away. One of 5001 gets in, but P98 has 5099 - 98 = 5001 as well, so the
    // newcomer stands below its equal P98 and P99 falls off, which leaves "P98", "New" at the end.
    const Case cases[] = {
        {"the first row", {}, {Row("Ann", 10)}, {"Ann"}, {}, 1},
        {"equal powers keep the order of entry",
         {},
         {Row("Ann", 500), Row("Bob", 500), Row("Cid", 500)},
         {"Ann", "Bob", "Cid"},
         {},
         3},
        {"stronger goes above, weaker below, equal below its equals",
         {Row("Ann", 500), Row("Bob", 300)},
         {Row("Cid", 900), Row("Dan", 100), Row("Eve", 300)},
         {"Cid", "Ann", "Bob", "Eve", "Dan"},
         {},
         5},
        {"a reload with lower power moves down and leaves no old row",
         {Row("Ann", 900), Row("Bob", 800), Row("Cid", 700)},
         {Row("Ann", 750)},
         {"Bob", "Ann", "Cid"},
         {},
         3},
        {"a reload with equal power goes below the others of that power",
         {Row("Ann", 800), Row("Bob", 800)},
         {Row("Ann", 800)},
         {"Bob", "Ann"},
         {},
         2},
        {"a full list refuses the power of its last row",
         FullDownTo5000(),
         {Row("New", 5000)},
         {"P0"},
         {"P98", "P99"},
         100},
        {"one more displaces the last row", FullDownTo5000(), {Row("New", 5001)}, {"P0"}, {"P98", "New"}, 100},
        {"the strongest yet takes the top of a full list",
         FullDownTo5000(),
         {Row("New", 9999)},
         {"New", "P0"},
         {"P97", "P98"},
         100},
        // Its own row leaves first, so the list has room again.
        {"a member of a full list reloaded weaker than the last stays, at the bottom",
         FullDownTo5000(),
         {Row("P3", 10)},
         {"P0", "P1", "P2", "P4"},
         {"P99", "P3"},
         100},
    };
    for (const Case& c : cases) {
        // A new system for each case, so that no row is carried over from the one before.
        CombatEffectivenessSystem system;
        system.rankList = c.before;
        for (const CombatEffectiveness& row : c.entered) system.tryAdd(row);
        const std::vector<std::string> names = Names(system.rankList);
        // The size must hold before the ends are cut out: the iterators below go top.size()
        // forward and bottom.size() back, and would leave a list shorter than that.
        ASSERT_EQ(names.size(), c.size) << c.story;
        EXPECT_THAT(std::vector(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(c.top.size())),
                    ElementsAreArray(c.top))
            << c.story;
        EXPECT_THAT(std::vector(names.end() - static_cast<std::ptrdiff_t>(c.bottom.size()), names.end()),
                    ElementsAreArray(c.bottom))
            << c.story;
    }
}

// Two entries make up the content, the scene Hall and the character template Warrior. The store
// keeps the template's name as the classname, while the ranking rows show its entitieName, 战士, as
// their className. The registry has to know every component named in the text before ContentOf
// gets it.
std::shared_ptr<const Content> RankContent() {
    TypeRegistry types;
    types.Add<NetworkIdentity, NetworkStartPosition, NavSurface, NavAgent, CircleCollider>();
    AddSocialTypes(types);
    AddCoreTypes(types);
    AddItemTypes(types);
    AddNetTypes(types);
    return ContentOf(types, R"(
name: Hall
NetworkManagerMMO: { playerClasses: [Warrior] }
NetworkAuthenticatorMMO:
LoginExtended:
Database:
children:
  Floor: { position: [-50, -50], NavSurface: { size: [100, 100] } }
  Gate: { NetworkStartPosition: }
---
name: Warrior
NetworkIdentity:
Level: { max: 60 }
Health: { baseHealth: 100, spawnFull: false }
Mana: { baseMana: 50, spawnFull: false }
Combat: { basePATK: 10, baseDefense: 5 }
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
CircleCollider: { radius: 0.5 }
PlayerOwnerSyncVar: { ownerOnly: true }
Player: { entitieName: 战士 }
)");
}

// Characters stored at their levels, loaded through the store as the lobby and the world load them.
class RankListLoads : public testing::Test {
protected:
    Stage stage{RankContent(), "Hall"};

    Database& database() { return *Database::singleton(stage.server); }
    // The cast holds because the Hall scene has a NetworkManagerMMO as its manager, for the server
    // and for each client alike.
    NetworkManagerMMO& ManagerOf(Peer& peer) { return static_cast<NetworkManagerMMO&>(peer.manager()); }
    const CombatEffectivenessRankList& ServerList() { return CombatEffectivenessSystem::Of(stage.server).rankList; }

    // An account with one character of that level.
    void Store(const std::string& name, int32_t level) {
        // Play builds the account name in the same way, so the two must change together.
        const std::string account = name + "_acc";
        // The hash is made from the same account name and password that Play types in later; with
        // any other the login would be refused.
        database().Registration(account, ManagerOf(stage.server).auth->PasswordHash(account, "secret"), "", 0,
                                "192.0.2.1");
        // The row goes straight into the store, past the creation of characters in the lobby,
        // which is how it can begin at level 35 or 29.
        database().connection().Insert(
            characters{.name = name, .account = account, .classname = "Warrior", .level = level, .health = 100});
    }

    // Logs the character's account in, which shows its preview in the lobby, and enters the world with it.
    Peer& Play(const std::string& name) {
        Peer& client = stage.AddPeer();
        auto& auth = *ManagerOf(client).auth;
        auth.loginAccount = name + "_acc";
        auth.loginPassword = "secret";
        client.manager().StartClient();
        // The login must be answered before the client reports ready and picks a character, and
        // the choice must be handled before the caller looks at the world, hence a Settle after
        // each step.
        stage.Settle();
        client.network().client.Ready();
        // Index 0 is the account's only character, as Store makes just one for each.
        client.network().client.Send(CharacterSelectMsg{0});
        stage.Settle();
        // The client stays connected, so later steps can still look at what it holds.
        return client;
    }

    // Reads the copy held by the client's own player, which is there only once Play has brought
    // the character into the world.
    static const CombatEffectivenessRankList& ClientList(Peer& client) {
        return Player::localPlayer(client)->ownerSyncVar->CeRankList.value();
    }
};

TEST_F(RankListLoads, ACharacterOfLevelThirtyReachesTheClientsOfThoseLoadedAfterIt) {
    // Storing alone enters nobody in the list: after Ann's login it holds only her, though Cid
    // waits in the store at level 50.
    Store("Ann", 35);
    Store("Bob", 29);
    Store("Cid", 50);

    Peer& ann = Play("Ann");
    ASSERT_THAT(Names(ServerList()), ElementsAre("Ann"));
    // The reference holds through the whole test because Ann never logs out.
    const Player& annOnServer = *Player::onlinePlayers(stage.server).at("Ann");
    // The stored row names no power, so a value above 0 must have been computed while the
    // character loaded.
    EXPECT_GT(annOnServer.combatEffectiveness, 0) << "worked out anew at the load";
    EXPECT_THAT(Names(ClientList(ann)), ElementsAre("Ann"));

    // Level 29 stays off the list, yet takes it home.
    Peer& bob = Play("Bob");
    EXPECT_THAT(Names(ServerList()), ElementsAre("Ann"));
    // Compares the whole row, not just the name. The power is read from Ann's player on the server
    // instead of written as a number, so the check survives a change of the formula or of the
    // template's values.
    ASSERT_THAT(ClientList(bob), ElementsAre(CombatEffectiveness{.playername = "Ann",
                                                                 .className = "战士",
                                                                 .guild = "-",
                                                                 .combatEffectiveness = annOnServer.combatEffectiveness,
                                                                 .level = 35}));

    // A stronger character goes above; those already in the world keep the copy they came with.
    Peer& cid = Play("Cid");
    EXPECT_THAT(Names(ServerList()), ElementsAre("Cid", "Ann"));
    EXPECT_THAT(Names(ClientList(cid)), ElementsAre("Cid", "Ann"));
    // One more Settle gives any late update the time to arrive, so that the unchanged lists below
    // mean none was sent, not that it was still on its way.
    stage.Settle();
    EXPECT_THAT(Names(ClientList(bob)), ElementsAre("Ann"));
    EXPECT_THAT(Names(ClientList(ann)), ElementsAre("Ann"));
}

}  // namespace
}  // namespace qinglan
