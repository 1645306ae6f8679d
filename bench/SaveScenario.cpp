// `save`: the periodic save of many characters, which blocks the frame, against the floor that SQLite itself sets:
// the same deletes and inserts of the same rows through bare prepared statements, in one transaction.
#include <sqlite3.h>
#include <CLI/CLI.hpp>

#include <array>
#include <stdexcept>

#include "Report.h"
#include "Scenarios.h"
#include "Setup.h"
#include "core/entity/Player.h"
#include "net/NetworkManagerMMO.h"

namespace qinglan::bench {
namespace {

struct SaveOptions {
    int players = 1000;
    int rounds = 5;
};

// The file as the floor sees it: a connection of its own, and statements prepared once.
class BareStore {
public:
    explicit BareStore(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK) Fail("open");
        Run("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
    }
    BareStore(const BareStore&) = delete;
    BareStore& operator=(const BareStore&) = delete;
    ~BareStore() {
        for (sqlite3_stmt* statement : _prepared) sqlite3_finalize(statement);
        sqlite3_close(_db);
    }

    void Run(const std::string& sql) {
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
    }

    sqlite3_stmt* Prepare(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            Fail(sql);
        _prepared.push_back(statement);
        return statement;
    }

    void Finish(sqlite3_stmt* statement) {
        if (sqlite3_step(statement) != SQLITE_DONE) Fail(sqlite3_sql(statement));
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }

    std::vector<std::string> Column(const std::string& sql) {
        sqlite3_stmt* statement = Prepare(sql);
        std::vector<std::string> values;
        while (sqlite3_step(statement) == SQLITE_ROW)
            values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_reset(statement);
        return values;
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(fmt::format("floor: {}: {}", what, sqlite3_errmsg(_db)));
    }

private:
    sqlite3* _db = nullptr;
    std::vector<sqlite3_stmt*> _prepared;
};

// One stored row, its values kept as SQLite gave them.
struct Values {
    std::vector<sqlite3_value*> columns;

    Values() = default;
    Values(const Values&) = delete;
    Values(Values&& other) noexcept : columns(std::move(other.columns)) {}
    ~Values() {
        for (sqlite3_value* value : columns) sqlite3_value_free(value);
    }
};

// A table that the save writes for each character, how it writes it, its rows of the benchmark's characters as the
// save left them, and the statements that write them again.
struct SavedTable {
    enum class Way { DeleteThenInsert, Replace };

    const char* name;
    const char* key;  // the column that names the character or its account, which are the same here
    Way way;
};

struct RewrittenTable {
    std::vector<Values> rows;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* insert = nullptr;
};

// What the save writes per character. It also updates the account's row, which the benchmark's characters, never
// registered, do not have: the floor leaves that statement out, so that it is if anything the lower.
constexpr auto savedTables = [] {
    using enum SavedTable::Way;
    return std::array<SavedTable, 14>{{
        {"characters", "name", Replace},
        {"character_inventory", "character", DeleteThenInsert},
        {"character_equipment", "character", DeleteThenInsert},
        {"character_gem", "character", DeleteThenInsert},
        {"character_jewelry", "character", DeleteThenInsert},
        {"character_itemcooldowns", "character", DeleteThenInsert},
        {"character_skills", "character", DeleteThenInsert},
        {"character_potence", "character", DeleteThenInsert},
        {"character_buffs", "character", DeleteThenInsert},
        {"character_quests", "character", DeleteThenInsert},
        {"character_pet", "character", Replace},
        {"character_gatheringSkills", "character", Replace},
        {"character_storage", "account", DeleteThenInsert},
        {"character_dailyRewards", "account", DeleteThenInsert},
    }};
}();

std::vector<RewrittenTable> ReadRewrittenTables(BareStore& store) {
    std::vector<RewrittenTable> tables;
    for (const SavedTable& saved : savedTables) {
        RewrittenTable& table = tables.emplace_back();
        const size_t columns = store.Column(fmt::format("SELECT name FROM pragma_table_info('{}')", saved.name)).size();
        if (columns == 0) throw std::runtime_error(fmt::format("the store has no table {}", saved.name));
        const std::string places = fmt::format("?{}", fmt::join(std::vector<std::string>(columns - 1, ", ?"), ""));
        const bool replaces = saved.way == SavedTable::Way::Replace;
        table.insert = store.Prepare(
            fmt::format("INSERT {}INTO \"{}\" VALUES ({})", replaces ? "OR REPLACE " : "", saved.name, places));
        if (!replaces)
            table.remove = store.Prepare(fmt::format("DELETE FROM \"{}\" WHERE \"{}\" = ?", saved.name, saved.key));

        sqlite3_stmt* read =
            store.Prepare(fmt::format("SELECT * FROM \"{}\" ORDER BY \"{}\", rowid", saved.name, saved.key));
        while (sqlite3_step(read) == SQLITE_ROW) {
            Values row;
            for (int i = 0; i < sqlite3_column_count(read); ++i)
                row.columns.push_back(sqlite3_value_dup(sqlite3_column_value(read, i)));
            table.rows.push_back(std::move(row));
        }
        sqlite3_reset(read);
    }
    return tables;
}

// The save's own work, done bare: per character, its row replaced and every other row of it deleted and inserted.
double FloorMilliseconds(BareStore& store, const std::vector<RewrittenTable>& tables,
                         const std::vector<std::string>& characters) {
    const auto start = std::chrono::steady_clock::now();
    store.Run("BEGIN IMMEDIATE");
    for (const std::string& character : characters) {
        for (const RewrittenTable& table : tables) {
            if (table.remove) {
                sqlite3_bind_text(table.remove, 1, character.c_str(), -1, SQLITE_STATIC);
                store.Finish(table.remove);
            }
        }
    }
    // The rows come in character order, so each character's rows follow its deletes as in the save.
    for (const RewrittenTable& table : tables) {
        for (const Values& row : table.rows) {
            for (size_t i = 0; i < row.columns.size(); ++i)
                sqlite3_bind_value(table.insert, static_cast<int>(i) + 1, row.columns[i]);
            store.Finish(table.insert);
        }
    }
    store.Run("COMMIT");
    return MillisecondsSince(start);
}

size_t RowCount(const std::vector<RewrittenTable>& tables) {
    size_t rows = 0;
    for (const RewrittenTable& table : tables) rows += table.rows.size();
    return rows;
}

void RunSave(const SaveOptions& options) {
    const ScratchFolder folder;
    int errors = 0;
    const std::unique_ptr<World> world =
        MakeServerWorld(LoadShippedContent(), folder.path(), [&](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) ++errors;
            QuietLog()(level, line);
        });
    const std::vector<Player*> players = MakeCharacters(*world, options.players, "saver");
    world->Step(FrameTime::fixedDelta);  // the first frame lists them among the players online

    NetworkManagerMMO& manager = *NetworkManagerMMO::singleton(*world);
    manager.SavePlayers();  // rows to replace from the first timed save on, as on a server that has run a while
    std::vector<double> saves;
    for (int round = 0; round < options.rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        manager.SavePlayers();
        saves.push_back(MillisecondsSince(start));
    }
    if (errors > 0) throw std::runtime_error("the save failed (see above)");

    BareStore bare(folder.path() / "Database.sqlite");
    const std::vector<RewrittenTable> tables = ReadRewrittenTables(bare);
    std::vector<std::string> characters;
    for (const Player* player : players) characters.push_back(player->name());
    std::vector<double> floors;
    for (int round = 0; round < options.rounds; ++round) floors.push_back(FloorMilliseconds(bare, tables, characters));

    const double save = Percentile(saves, 0.5);
    const double floor = Percentile(floors, 0.5);
    Report()
        .Add("scenario", "save")
        .Add("players", options.players)
        .Add("rounds", options.rounds)
        .AddMilliseconds("save_ms", save)
        .Add("rows", RowCount(tables))
        .AddMilliseconds("floor_ms", floor)
        .Add("save_over_floor", std::round(save / floor * 100) / 100)
        .Print();
}

}  // namespace

void AddSaveScenario(CLI::App& bench) {
    auto options = std::make_shared<SaveOptions>();
    CLI::App* save = bench.add_subcommand("save", "The periodic save of N outfitted characters, against bare SQLite");
    save->add_option("--players", options->players, "Characters saved (1000)")->check(CLI::PositiveNumber);
    save->add_option("--rounds", options->rounds, "Saves timed; the median is reported (5)")
        ->check(CLI::PositiveNumber);
    save->callback([options] { RunSave(*options); });
}

}  // namespace qinglan::bench
