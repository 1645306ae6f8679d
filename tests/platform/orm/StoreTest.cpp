/*
 * Exercises Store on a real SQLite file in a folder of its own for each test. The row types carry
 * their table name and column list as static members, from which Store declares tables, writes
 * rows and reads them back. Tests write through the fixture's store and often look at the file
 * through a second Store, which sees only what has been committed.
 */
#include "platform/orm/Store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace qinglan {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Rank : uint8_t { Member, Master };

// One field for each kind of value a column can hold. The defaulted comparison covers them all, so
// a field lost on the way to the file or back fails a test.
struct Hero {
    std::string name;
    std::optional<std::string> buyer;
    bool online = false;
    int level = 0;
    int64_t gold = 0;
    Rank rank = Rank::Member;
    float x = 0;
    DateTime saved;

    bool operator==(const Hero&) const = default;

    static constexpr auto table = "heroes";
    // The order here is the order of the columns in the declared table. The key ignores case, so
    // Ann and ANN are the same hero.
    static constexpr auto columns = std::tuple{Column{"name", &Hero::name, Trait::Key | Trait::NoCase},
                                               Column{"buyer", &Hero::buyer},
                                               Column{"online", &Hero::online},
                                               Column{"level", &Hero::level},
                                               Column{"gold", &Hero::gold},
                                               Column{"rank", &Hero::rank},
                                               Column{"x", &Hero::x},
                                               Column{"saved", &Hero::saved}};
};

// There is no key, so equal rows may repeat. A column called order is an SQL keyword and works
// only because the store quotes names.
struct Bag {
    std::string item;
    int order = 0;

    static constexpr auto table = "bag";
    static constexpr auto columns = std::tuple{Column{"item", &Bag::item}, Column{"order", &Bag::order}};
};

// Only the table's name is replaced. The columns are inherited, and their member pointers into Bag
// serve a Belt as well.
struct Belt : Bag {
    static constexpr auto table = "belt";
};

// The Id is put before the inherited columns in the table, though in an initialiser the Bag part
// comes first, as in Listing{{"d", 4}}.
struct Listing : Bag {
    int Id = 0;

    static constexpr auto table = "listings";
    static constexpr auto columns =
        std::tuple_cat(std::tuple{Column{"Id", &Listing::Id, Trait::Key | Trait::AutoIncrement}}, Bag::columns);
};

struct TemporaryFolder {
    TemporaryFolder() {
        std::string name = testing::TempDir() + "qinglan-store-XXXXXX";
        // mkdtemp writes the folder's real name over the X's, so it needs the string's own
        // writable buffer.
        path = mkdtemp(name.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }

    std::filesystem::path path;
};

struct StoreFile : testing::Test {
    StoreFile() { store.CreateTable<Bag>(); }

    // What has really been committed.
    std::string ItemsSeenOutside() { return Store(file).Scalar<std::string>("SELECT group_concat(item, '') FROM bag"); }

    // Members are destroyed from the last to the first, so the store closes its file before the
    // folder is deleted.
    TemporaryFolder folder;
    std::filesystem::path file = folder.path / "test.sqlite";
    Store store{file};
};

TEST_F(StoreFile, EveryKindOfFieldComesBackAsItWasWritten) {
    // The explicit length carries the text on past its zero byte, and the quote in it would end an
    // SQL string that was pasted together. The empty buyer here and the absent one of Ann must
    // stay different.
    const std::vector<Hero> heroes = {{std::string("青'; DROP--\0岚", 15), "", true, INT32_MIN, INT64_MAX, Rank::Master,
                                       0.1f, DateTime::Of(2026, 3, 9)},
                                      {"Ann", std::nullopt}};
    store.CreateTable<Hero>();
    for (const Hero& hero : heroes) store.Insert(hero);

    EXPECT_EQ(Store(file).Query<Hero>("SELECT * FROM heroes"), heroes);
    EXPECT_EQ(store.QueryFirst<Hero>("SELECT * FROM heroes WHERE saved = ? AND x = ? AND rank = ? AND online = ?",
                                     heroes[0].saved, 0.1f, Rank::Master, true),
              heroes[0]);
    EXPECT_EQ(store.QueryFirst<Hero>("SELECT * FROM heroes WHERE name = ?", "Bob"), std::nullopt);
    // The largest 64-bit number read as an int is held at the int's limit; cutting off its upper
    // half would give -1.
    EXPECT_EQ(store.Scalar<int>("SELECT max(gold) FROM heroes"), INT32_MAX);
    // Only Ann has no buyer. The empty text of the other hero is not NULL, so one row changes.
    EXPECT_EQ(store.Execute("UPDATE heroes SET buyer = ? WHERE buyer IS NULL", "Bob"), 1);
    // A placeholder left without a value is an error of the caller, not of the database, hence the
    // other exception type.
    EXPECT_THROW(store.Execute("UPDATE heroes SET buyer = ?"), std::logic_error);
}

TEST_F(StoreFile, TablesAreDeclaredAsTheirRowsSay) {
    // The second pass checks that declaring what already exists does no harm.
    for (int pass = 0; pass < 2; ++pass) {
        store.CreateTable<Hero>();
        store.CreateIndex<Bag>({"item", "order"});
    }
    // The quotes round the names are stripped to keep the expected texts readable.
    const auto declaration = [&](const char* name) {
        return store.Scalar<std::string>("SELECT replace(sql, '`', '') FROM sqlite_schema WHERE name = ?", name);
    };
    EXPECT_EQ(declaration("heroes"),
              "CREATE TABLE heroes (name varchar primary key not null collate NOCASE, buyer varchar, online integer, "
              "level integer, gold integer, rank integer, x float, saved bigint)");
    EXPECT_EQ(declaration("bag_item_order"), "CREATE INDEX bag_item_order ON bag (item, order)");
    EXPECT_THROW(store.CreateIndex<Bag>({"misspelt"}), std::runtime_error);
    EXPECT_EQ(store.Scalar<std::string>("PRAGMA journal_mode"), "wal");
    // SQLite reports its FULL setting as 2.
    EXPECT_EQ(store.Scalar<int>("PRAGMA synchronous"), 2);
}

TEST_F(StoreFile, AnOlderTableGainsColumnsAndKeepsItsRows) {
    // This table has a column in other case, one that Hero does not know, and lacks most of
    // Hero's.
    store.Execute("CREATE TABLE heroes (LEVEL integer, retired varchar, name varchar)");
    store.Execute("INSERT INTO heroes VALUES (7, 'kept', NULL)");
    const auto all = [&] { return store.Query<Hero>("SELECT * FROM heroes"); };
    // Columns that are absent, and a NULL in the name, leave the field at its default.
    EXPECT_EQ(all(), std::vector{Hero{.level = 7}});

    // LEVEL must be recognised as level, since SQLite ignores case in column names and would
    // refuse to add it a second time.
    store.CreateTable<Hero>();
    store.Insert(Hero{.name = "Ann", .gold = 5});
    EXPECT_EQ(all(), (std::vector{Hero{.level = 7}, Hero{.name = "Ann", .gold = 5}}));
    EXPECT_EQ(store.Scalar<std::string>("SELECT retired FROM heroes"), "kept");
}

TEST_F(StoreFile, AKeyRefusesATwinAndAReplacedRowMovesToTheEnd) {
    store.CreateTable<Hero>();
    store.Insert(Hero{"Ann"});
    EXPECT_THROW(store.Insert(Hero{"ANN"}), std::runtime_error);
    store.Insert(Hero{"Bob"});
    // Replacing deletes the old row and inserts a new one with a higher rowid, so ann now comes
    // after Bob.
    store.InsertOrReplace(Hero{"ann"});
    EXPECT_EQ(store.Query<Hero>("SELECT * FROM heroes"), (std::vector{Hero{"Bob"}, Hero{"ann"}}));
}

// The row type supplies the name that stands in for {table}; the result is the number of rows
// deleted.
template <class Row>
int Clear(Store& store) {
    return store.Execute<Row>("DELETE FROM {table}");
}

TEST_F(StoreFile, RowTypesShareAndExtendColumns) {
    store.CreateTable<Belt>();
    store.CreateTable<Listing>();
    store.Insert(Bag{"a"});
    store.Insert(Belt{{"b"}});
    EXPECT_EQ(store.Insert(Listing{{"c"}}), 1);
    EXPECT_EQ(Clear<Belt>(store), 1);
    EXPECT_EQ(Clear<Listing>(store), 1);
    EXPECT_EQ(ItemsSeenOutside(), "a");

    store.Insert(Listing{{"d", 4}});
    const Listing listing = store.Query<Listing>("SELECT * FROM {table}").at(0);
    // The Id is 2 although the table had been emptied, because an AUTOINCREMENT key is not used
    // again.
    EXPECT_EQ(std::tie(listing.Id, listing.item, listing.order), std::tuple(2, "d", 4));
}

TEST_F(StoreFile, NestedTransactionsAreUndoneAloneOrWithTheOuterOne) {
    // The first pass leaves the outer transaction uncommitted and the second commits it, so one a
    // and one b remain at the end.
    for (const bool commits : {false, true}) {
        Transaction outer(store);
        store.Insert(Bag{"a"});
        {
            const Transaction abandoned(store);
            store.Insert(Bag{"x"});
            Transaction innermost(store);
            store.Insert(Bag{"y"});
            // This commit only hands y to the transaction around it, and y is undone with that one
            // at the end of the block.
            innermost.Commit();
        }
        Transaction inner(store);
        store.Insert(Bag{"b"});
        // The outer transaction cannot commit while an inner one is open. The refusal must leave
        // it usable, as it commits further down.
        EXPECT_THROW(outer.Commit(), std::logic_error);
        inner.Commit();
        // group_concat over no rows is NULL, which is read as an empty string.
        EXPECT_EQ(ItemsSeenOutside(), "");
        if (commits) outer.Commit();
    }
    EXPECT_EQ(ItemsSeenOutside(), "ab");
}

TEST_F(StoreFile, AFailedCommitLeavesNoTransactionOpen) {
    // SQLite ignores this setting inside a transaction, so it is made before one begins.
    store.Execute("PRAGMA foreign_keys = ON");
    store.Execute("CREATE TABLE tree (id integer primary key, parent REFERENCES tree DEFERRABLE INITIALLY DEFERRED)");
    Transaction transaction(store);
    store.Insert(Bag{"x"});
    // Row 1 names a parent 2 that does not exist. The deferred check lets the insert pass and
    // fails at the commit.
    store.Execute("INSERT INTO tree VALUES (1, 2)");
    EXPECT_THROW(transaction.Commit(), std::runtime_error);

    // SQLite keeps a transaction open after such a failure, so Commit has to roll it back.
    // Otherwise this row would join it and not be seen outside, though the Transaction object is
    // still alive.
    store.Insert(Bag{"a"});
    EXPECT_EQ(ItemsSeenOutside(), "a");
}

TEST_F(StoreFile, AfterAFullDiskNoPartOfTheTransactionIsKept) {
    store.Execute("PRAGMA max_page_count = 8");
    {
        Transaction outer(store);
        store.Insert(Bag{"x"});
        {
            const Transaction inner(store);
            // With SQLite's usual pages of 4096 bytes, eight hold 32,768, too few for this text. A
            // full disk can make SQLite roll back everything, the outer transaction included.
            EXPECT_THAT([&] { store.Insert(Bag{std::string(100'000, 'y')}); },
                        ThrowsMessage<std::runtime_error>(HasSubstr("full")));
        }
        // With that transaction gone, a row written now would be committed by itself, so writes
        // are refused until the outer object is gone too.
        EXPECT_THROW(store.Insert(Bag{"z"}), std::runtime_error);
        EXPECT_THROW(outer.Commit(), std::runtime_error);
    }
    Transaction next(store);
    store.Insert(Bag{"a"});
    next.Commit();
    EXPECT_EQ(ItemsSeenOutside(), "a");
}

TEST_F(StoreFile, WritersWaitForEachOther) {
    store.Insert(Bag{"a"});
    // A query that stopped at its first row must not hold on to an old view of the file.
    ASSERT_TRUE(store.QueryFirst<Bag>("SELECT * FROM bag"));

    Store outsider(file);
    Transaction held(outsider);
    Store impatient(file, 10ms);
    // The write lock is taken when a transaction begins, so the short wait runs out here and not
    // at a first insert.
    EXPECT_THROW(Transaction{impatient}, std::runtime_error);

    // Declared last, the thread is joined before the transaction and the store it uses are
    // destroyed.
    const std::jthread later([&] {
        std::this_thread::sleep_for(50ms);
        outsider.Insert(Bag{"b"});
        held.Commit();
    });
    // This insert has to wait until the other thread commits, which puts c after b.
    store.Insert(Bag{"c"});
    EXPECT_EQ(ItemsSeenOutside(), "abc");
}

TEST_F(StoreFile, AFileThatIsNoDatabaseIsNamedAndLeftAlone) {
    const std::filesystem::path notes = folder.path / "notes.txt";
    // The lengths lie on both sides of SQLite's 100-byte header, as a file too short to hold one
    // must be refused as well.
    for (const std::string& text : {std::string("n"), std::string("notes"), std::string(5000, 'n')}) {
        std::ofstream(notes) << text;
        EXPECT_THAT([&] { Store{notes}; },
                    ThrowsMessage<std::runtime_error>(HasSubstr("notes.txt: file is not a database")));
        std::ifstream stream(notes);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), {}), text);
    }
    // A folder that does not exist is reported along with the path.
    EXPECT_THAT([&] { Store{folder.path / "missing/a.sqlite"}; },
                ThrowsMessage<std::runtime_error>(HasSubstr("missing/a.sqlite")));
}

}  // namespace
}  // namespace qinglan
