#include "platform/orm/Store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <map>
#include <stdexcept>

namespace qinglan {
namespace {

// Backticks, because SQLite takes an unknown name in double quotes for a text.
std::string Quoted(const char* name) {
    return fmt::format("`{}`", name);
}

// A key cannot be given to a table that exists, so a column that is added later goes without.
std::string Declaration(const Schema::Entry& column, bool withKey) {
    std::string text = fmt::format("{} {}", Quoted(column.name), column.type);
    if (withKey && column.Is(Trait::Key)) {
        text += column.Is(Trait::AutoIncrement) ? " primary key autoincrement not null" : " primary key not null";
    }
    if (column.Is(Trait::NoCase)) text += " collate NOCASE";
    return text;
}

std::string NamesAndParameters(const Schema& schema) {
    std::vector<std::string> names;
    std::vector<std::string> parameters;
    for (const Schema::Entry& column : schema.columns) {
        names.push_back(Quoted(column.name));
        parameters.emplace_back(column.Is(Trait::AutoIncrement) ? "nullif(?, 0)" : "?");
    }
    return fmt::format("({}) VALUES ({})", fmt::join(names, ", "), fmt::join(parameters, ", "));
}

void Replace(std::string& text, std::string_view mark, const std::string& with) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size())) {
        text.replace(at, mark.size(), with);
    }
}

}  // namespace

struct Store::Connection {
    Connection(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout)
        : database(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX,
                   static_cast<int>(busyTimeout.count())) {
        if (sqlite3_db_readonly(database.getHandle(), "main") == 1) throw std::runtime_error("the file is read-only");

        // SQLite would take a file of one byte for an empty one, and overwrite it.
        std::error_code noFile;
        if (std::filesystem::file_size(file, noFile) == 1) throw std::runtime_error("file is not a database");

        database.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
    }

    SQLite::Database database;
    std::map<std::pair<const void*, const void*>, SQLite::Statement> statements;  // by text and row type
};

Store::Store(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout) {
    try {
        _connection = std::make_unique<Connection>(file, busyTimeout);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("Cannot open the database {}: {}.", file.string(), error.what()));
    }
}

Store::~Store() = default;

void Store::CreateTable(const Schema& schema) {
    std::vector<std::string> declarations;
    declarations.reserve(schema.columns.size());
    for (const Schema::Entry& column : schema.columns) declarations.push_back(Declaration(column, true));

    Transaction transaction(*this);
    SQLite::Database& database = _connection->database;
    const std::string table = Quoted(schema.table);
    database.exec(fmt::format("CREATE TABLE IF NOT EXISTS {} ({})", table, fmt::join(declarations, ", ")));
    for (const Schema::Entry& column : schema.columns) {
        if (Scalar<bool>("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE", schema.table,
                         column.name)) {
            continue;
        }
        database.exec(fmt::format("ALTER TABLE {} ADD COLUMN {}", table, Declaration(column, false)));
        // A prepared SELECT * remembers how many columns it had.
        _connection->statements.clear();
    }
    transaction.Commit();
}

void Store::CreateIndex(const Schema& schema, std::initializer_list<const char*> columns) {
    RequireLiveTransaction();
    _connection->database.exec(fmt::format("CREATE INDEX IF NOT EXISTS `{0}_{1}` ON `{0}` (`{2}`)", schema.table,
                                           fmt::join(columns, "_"), fmt::join(columns, "`, `")));
}

SQLite::Statement& Store::Prepared(Sql sql, const Schema* schema) {
    RequireLiveTransaction();
    auto& statements = _connection->statements;
    if (const auto found = statements.find({sql.text, schema}); found != statements.end()) return found->second;

    std::string text = sql.text;
    if (schema) {
        Replace(text, "{table}", Quoted(schema->table));
        Replace(text, "{row}", NamesAndParameters(*schema));
    }
    return statements.try_emplace({sql.text, schema}, _connection->database, text).first->second;
}

int64_t Store::LastRowNumber() const {
    return _connection->database.getLastInsertRowid();
}

void Store::Begin() {
    // A transaction that began by reading could not wait for the write lock later on: it would fail at once.
    _openTransactions == 0 ? Execute("BEGIN IMMEDIATE") : Execute("SAVEPOINT nested");
    ++_openTransactions;
}

void Store::Commit() {
    _openTransactions == 1 ? Execute("COMMIT") : Execute("RELEASE nested");
    --_openTransactions;
}

void Store::RollBack() noexcept {
    SQLite::Database& database = _connection->database;
    if (--_openTransactions > 0 && database.tryExec("ROLLBACK TO nested; RELEASE nested") == SQLITE_OK) return;

    // Fails, and does no harm, when SQLite has rolled back already.
    database.tryExec("ROLLBACK");
}

// After some errors, a full disk among them, SQLite undoes the whole transaction by itself. A caller that caught the
// error and went on would have each later statement committed alone.
void Store::RequireLiveTransaction() const {
    if (_openTransactions > 0 && sqlite3_get_autocommit(_connection->database.getHandle()) != 0) {
        throw std::runtime_error("the transaction was rolled back after an earlier error");
    }
}

Transaction::Transaction(Store& store) : _store(store), _depth(store._openTransactions + 1) {
    _store.Begin();
}

Transaction::~Transaction() {
    if (_open) _store.RollBack();
}

void Transaction::Commit() {
    if (!_open || _depth != _store._openTransactions) {
        throw std::logic_error("only the innermost open transaction can commit");
    }
    _open = false;
    try {
        _store.Commit();
    } catch (...) {
        _store.RollBack();
        throw;
    }
}

}  // namespace qinglan
