/*
 * Runs the account store against a real SQLite file in a temporary folder. The fixture builds a
 * world over that folder and adds the scene whose Database component the tests fetch as a
 * singleton. A test must call Connect, directly or through Open, before it uses the store. Results
 * are read back through the component's own loaders or by SQL on connection(), so the stored rows
 * are checked as well as the return values. Time comes from the world's clock, which a test can
 * move by hand.
 */
#include "net/database/Database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/orm/Store.h"
#include "platform/scene/content/TypeRegistry.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

// The order of the onConnected entries shows in the file: the first test expects the auction,
// daily rewards, gathering skills and storage tables last, in this same order.
std::shared_ptr<const Content> StoreContent() {
    return ContentOf(TypeRegistry{}.Add<Database>(), R"(
name: Keeper
Database:
  onConnected: [Database.Connect_Auction, Database.Connect_DailyRewards, Database.Connect_GatheringSkills,
                Database.Connect_Storage]
)");
}

// Members are built in the order they are declared: the world needs the folder's path, and the
// scene needs the world. Destruction runs backwards, so the folder outlives the world that keeps
// its database file there.
struct GameStore : testing::Test {
    Database& Open() {
        Database& database = *Database::singleton(world);
        database.Connect();
        return database;
    }

    // A test may write this file before it connects, to stand for what an earlier run left behind.
    std::filesystem::path file() const { return folder.path() / "Database.sqlite"; }

    // Lists schema entries of one kind, "table" or "index", in the order they were created. The
    // guild_info row type is borrowed just for its name column. The NOT LIKE filter drops what
    // SQLite adds by itself, such as sqlite_sequence for autoincrement and the automatic indexes
    // behind text primary keys.
    std::vector<std::string> Names(Store& store, const char* kind) {
        std::vector<std::string> names;
        for (const auto& row : store.Query<guild_info>(
                 "SELECT name FROM sqlite_schema WHERE type = ? AND name NOT LIKE 'sqlite%' ORDER BY rowid", kind)) {
            names.push_back(row.name);
        }
        return names;
    }

    TemporaryFolder folder;
    TestWorld world{StoreContent(), folder.path()};
    Object& keeper = world.AddScene("Keeper");
};

TEST_F(GameStore, ConnectMakesEveryTableAndIndexOnceAndAgainFindsThemThere) {
    int connected = 0;
    Database& database = *Database::singleton(world);
    // This listener joins the ones named in the content, so the count shows that the event was
    // raised without replacing them.
    database.onConnected.AddListener([&] { ++connected; });
    database.Connect();
    // The second call meets a file that already has its tables. It must raise the event again, and
    // the lists below would show anything made twice.
    database.Connect();

    EXPECT_EQ(connected, 2);
    EXPECT_TRUE(std::filesystem::exists(file()));
    Store& store = database.connection();
    // ElementsAre also checks the order, so a new table has to be entered here at the place where
    // it is created.
    EXPECT_THAT(Names(store, "table"),
                ElementsAre("accounts", "characters", "character_inventory", "character_equipment", "character_gem",
                            "character_jewelry", "character_itemcooldowns", "character_skills", "character_buffs",
                            "character_quests", "character_pet", "character_potence", "character_orders", "coupon",
                            "character_guild", "guild_info", "auction", "character_dailyRewards",
                            "character_gatheringSkills", "character_storage"));
    // The order of the indexes is left open. The explicit std::string makes the matcher hold
    // strings instead of char pointers.
    EXPECT_THAT(
        Names(store, "index"),
        UnorderedElementsAreArray<std::string>(
            {"characters_account", "character_inventory_character_slot", "character_equipment_character_slot",
             "character_gem_character_slot", "character_jewelry_character_slot", "character_skills_character_name",
             "character_buffs_character_name", "character_quests_character_name", "character_potence_character_slot",
             "character_guild_guild", "character_dailyRewards_account_day", "character_storage_account_slot"}));

    // SQLite keeps the text of a CREATE statement as it was written. Removing the backticks leaves
    // names, types, spacing and column order to be compared exactly.
    const auto declaration = [&](const char* name) {
        return store.Scalar<std::string>("SELECT replace(sql, '`', '') FROM sqlite_schema WHERE name = ?", name);
    };
    EXPECT_EQ(declaration("auction"),
              "CREATE TABLE auction (Id integer primary key autoincrement not null, owner varchar, price integer, "
              "buyer varchar, item varchar, amount integer, summonedHealth integer, itemLevel integer, itemRarity "
              "integer, summonedExperience integer, itemModifier integer, itemQuality integer)");
    EXPECT_EQ(declaration("character_gem"),
              "CREATE TABLE character_gem (character varchar, slot integer, name varchar, amount integer, "
              "summonedHealth integer, itemLevel integer, itemRarity integer, summonedExperience integer, itemModifier "
              "integer, itemQuality integer, islock integer)");
    // Just the start is fixed, so later columns may change freely. The NOCASE collation on the key
    // is what the next test relies on.
    EXPECT_THAT(declaration("characters"), testing::StartsWith("CREATE TABLE characters (name varchar primary key "
                                                               "not null collate NOCASE, account varchar"));
}

TEST_F(GameStore, CharacterNamesIgnoreLetterCaseAndAccountNamesDoNot) {
    Store& store = Open().connection();
    store.Insert(characters{.name = "Ann"});
    // Under NOCASE "Ann" and "aNN" are the same primary key, so the second insert breaks
    // uniqueness and throws.
    EXPECT_THROW(store.Insert(characters{.name = "aNN"}), std::runtime_error);
    store.Insert(accounts{.name = "ann"});
    // The account key has no such collation, so "ann" and "ANN" are two keys and the count below
    // is 2.
    store.Insert(accounts{.name = "ANN"});
    EXPECT_EQ(store.Scalar<int>("SELECT count(*) FROM accounts"), 2);
}

TEST_F(GameStore, AnOlderFileGainsTheColumnsItLacksAndKeepsItsRows) {
    {
        // The inner scope closes this store before Open connects to the same file.
        Store old(file());
        old.Execute("CREATE TABLE accounts (name varchar primary key not null, password varchar)");
        // The row has two values because the old table has two columns. The rest must be added on
        // connect without touching this row.
        old.Execute("INSERT INTO accounts VALUES ('ann', 'HASH')");
    }
    const std::optional<accounts> ann = Open().LoadAccount("ann");
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->password, "HASH");
    // Columns the old row never had read back as empty values: no text, false and a default
    // DateTime.
    EXPECT_EQ(ann->email, "");
    EXPECT_FALSE(ann->banned);
    EXPECT_EQ(ann->vipEndTime, DateTime{});
}

TEST_F(GameStore, AFileThatIsNoDatabaseStopsTheConnectAndIsLeftAsItWas) {
    const std::string garbage = "these are the notes of an operator, not a database, and must survive";
    // The temporary stream is flushed and closed at the end of this statement, so Connect finds
    // the whole text on disk.
    std::ofstream(file()) << garbage;
    Database& database = *Database::singleton(world);
    EXPECT_THROW(database.Connect(), std::runtime_error);
    EXPECT_FALSE(database.isConnected());
    std::ifstream kept(file());
    // Comparing the full content catches a connect that truncates, replaces or partly overwrites
    // the file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
}

TEST_F(GameStore, TryLoginMakesAnUnknownAccountAndThenAcceptsOnlyItsHash) {
    Database& database = Open();
    const DateTime firstLogin = world.clock->utc;
    EXPECT_TRUE(database.TryLogin("ann", "HASH1"));
    EXPECT_EQ(database.LoadAccount("ann")->lastlogin, firstLogin);
    // Moving the clock by 60 seconds tells the two logins apart: the wrong hash must leave the
    // first time in place, and the right one must store the new time.
    world.clock->utc = firstLogin.AddSeconds(60);
    EXPECT_FALSE(database.TryLogin("ann", "HASH2"));
    EXPECT_EQ(database.LoadAccount("ann")->lastlogin, firstLogin);
    EXPECT_TRUE(database.TryLogin("ann", "HASH1"));
    EXPECT_EQ(database.LoadAccount("ann")->lastlogin, world.clock->utc);

    // An account without a password takes the first that logs in.
    database.connection().Insert(accounts{.name = "bob"});
    EXPECT_TRUE(database.TryLogin("bob", "HASH3"));
    EXPECT_EQ(database.LoadAccount("bob")->password, "HASH3");

    // A ban refuses even the right hash, and the login leaves no trace.
    database.connection().Insert(accounts{.name = "cid", .password = "HASH4", .banned = true});
    EXPECT_FALSE(database.TryLogin("cid", "HASH4"));
    EXPECT_EQ(database.LoadAccount("cid")->lastlogin, DateTime{});

    // An account or hash that is empty or only blanks is refused before a row is made. That is why
    // "dan" is missing from the count of 3 below, which covers ann, bob and cid.
    for (const auto& [account, hash] : {std::pair{" \t", "HASH"}, {"dan", " "}, {"", "HASH"}}) {
        EXPECT_FALSE(database.TryLogin(account, hash)) << '"' << account << "\" \"" << hash << '"';
    }
    EXPECT_EQ(database.connection().Scalar<int>("SELECT count(*) FROM accounts"), 3);
}

TEST_F(GameStore, RegistrationKeepsTheHashAndWhereTheAccountCameFrom) {
    Database& database = Open();
    database.Registration("ann", "HASH", "ann@mail.example", 52417, "10.0.0.1");
    const accounts ann = database.LoadAccount("ann").value();
    EXPECT_EQ(ann.password, "HASH");
    EXPECT_EQ(ann.created, world.clock->utc);
    EXPECT_EQ(ann.lastlogin, world.clock->utc);
    EXPECT_EQ(ann.verification, 52417);
    EXPECT_EQ(ann.createFromIP, "10.0.0.1");
    EXPECT_FALSE(ann.banned);
    // The name is the primary key, so registering it again throws, even from another address.
    EXPECT_THROW(database.Registration("ann", "HASH", "", 0, "10.0.0.2"), std::runtime_error);

    // True here means that the account exists, not that the name is free. Letter case counts, so
    // "Ann" is not found.
    EXPECT_TRUE(database.CheckAccountAvailable("ann"));
    EXPECT_FALSE(database.CheckAccountAvailable("Ann"));
    EXPECT_TRUE(database.CheckEmailAvailable("ann@mail.example"));
    EXPECT_FALSE(database.CheckEmailAvailable("bob@mail.example"));

    database.Registration("bob", "HASH", "ann@mail.example", 0, "10.0.0.1");
    // Two accounts now share the address, and the lookup returns one of them, ann.
    EXPECT_EQ(database.LoadAccountByEmail("ann@mail.example")->name, "ann");
    EXPECT_EQ(database.LoadAccountByEmail("nobody@mail.example"), std::nullopt);
    EXPECT_TRUE(database.CheckIPAvailable("10.0.0.1"));
    database.Registration("cid", "HASH", "", 0, "10.0.0.1");
    EXPECT_FALSE(database.CheckIPAvailable("10.0.0.1"));

    database.UpdateVerification("ann", 0);
    EXPECT_EQ(database.LoadAccount("ann")->verification, 0);
}

TEST_F(GameStore, AccountValuesEndTheVipOnTimeAndResetTheAdvertsEachDay) {
    Database& database = Open();
    const DateTime now = world.clock->LocalNow();
    struct Case {
        const char* what;
        DateTime vipEnd;
        DateTime refreshed;
        int32_t vip;
        int32_t adverts;
        DateTime refreshAfter;
    };
    // A late day of the previous year catches a comparison by day of the year alone, where 31
    // December would seem to lie after today.
    const DateTime lastNewYearsEve = DateTime::Of(now.year() - 1, 12, 31, 23);
    // An end time equal to now already counts as expired, while one second later keeps VIP 2. The
    // 4 adverts survive when the last refresh has today's full date. Otherwise they drop to 0 and
    // the refresh time becomes now. The last row has the same month and day, so only the year
    // tells it apart.
    const Case cases[] = {
        {"VIP running, refreshed today", now.AddSeconds(1), now.date(), 2, 4, now.date()},
        {"VIP ending now", now, now.date(), 0, 4, now.date()},
        {"refreshed yesterday", {}, now.AddDays(-1), 0, 0, now},
        {"refreshed last New Year's Eve", {}, lastNewYearsEve, 0, 0, now},
        {"refreshed on this day a year ago", {}, DateTime::Of(now.year() - 1, now.month(), now.day()), 0, 0, now},
    };
    for (const Case& c : cases) {
        // Each case reuses the name "ann", so the row must be replaced; a plain insert would fail
        // on the second round.
        database.connection().InsertOrReplace(accounts{
            .name = "ann", .vip = 2, .vipEndTime = c.vipEnd, .adsNumber = 4, .lastAccountRefresh = c.refreshed});
        const Database::AccountValues values = database.LoadAccountValues("ann");
        EXPECT_EQ(values.vip, c.vip) << c.what;
        // An expired VIP loses its end time as well, and the text form must follow the value
        // returned, not the one stored.
        EXPECT_EQ(values.vipEndTime, c.vip != 0 ? c.vipEnd : DateTime{}) << c.what;
        EXPECT_EQ(values.vipEndTime_, values.vipEndTime.ShortDateText()) << c.what;
        EXPECT_EQ(values.adsNumber, c.adverts) << c.what;
        EXPECT_EQ(values.lastAccountRefresh, c.refreshAfter) << c.what;
    }
}

TEST_F(GameStore, SavingAccountValuesBansForThePresenceChecksAndNeverLiftsABan) {
    Database& database = Open();
    database.connection().Insert(accounts{.name = "ann", .vip = 1});
    // The values leave lastAccountRefresh at its default, which marks them as never loaded. Saving
    // them would overwrite the stored VIP 1 with 5.
    database.SaveAccountValues("ann", {.vip = 5}, 20);
    EXPECT_EQ(database.LoadAccount("ann")->vip, 1) << "values never loaded are not saved";

    const Database::AccountValues loaded{.vip = 3, .adsNumber = 2, .lastAccountRefresh = world.clock->LocalNow()};
    // A last argument of 11 bans the account in the same save that stores the values.
    database.SaveAccountValues("ann", loaded, 11);
    accounts ann = database.LoadAccount("ann").value();
    EXPECT_TRUE(ann.banned);
    EXPECT_EQ(ann.vip, 3);
    EXPECT_EQ(ann.adsNumber, 2);
    EXPECT_EQ(ann.lastAccountRefresh, loaded.lastAccountRefresh);
    database.SaveAccountValues("ann", loaded, 10);
    EXPECT_TRUE(database.LoadAccount("ann")->banned) << "a save never lifts a ban";

    // The operator's ban, set while a character plays, outlasts that character's next save.
    database.connection().Insert(accounts{.name = "walter"});
    // Plain SQL changes the row behind the component's back, and the loaded values know nothing of
    // it. The save must therefore leave the stored ban alone.
    database.connection().Execute("UPDATE accounts SET banned = 1 WHERE name = ?", std::string{"walter"});
    database.SaveAccountValues("walter", loaded, 0);
    EXPECT_TRUE(database.LoadAccount("walter")->banned);
}

}  // namespace
}  // namespace qinglan
