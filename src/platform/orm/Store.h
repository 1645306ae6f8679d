// An open database file, read and written in rows (see Column.h). A statement that fails throws std::runtime_error.
#pragma once

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "platform/orm/Cursor.h"

namespace qinglan {

// A statement's text. Only a constant will do, so a value can get in only as a `?` parameter, and the text's address
// finds the prepared statement. Where a row type is given, `{table}` stands for its table.
struct Sql {
    consteval Sql(const char* text) : text(text) {}

    const char* text;
};

class Store {
public:
    static constexpr auto inMemory = ":memory:";

    // Creates a missing file. One that cannot be written, or is no database, is left as it is and named in the error.
    // Others write the file too: a statement waits for them for `busyTimeout` before it fails.
    explicit Store(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout = std::chrono::seconds(5));
    ~Store();

    // Creates the table, or adds the columns that it lacks.
    template <class Row>
    void CreateTable() {
        CreateTable(SchemaOf<Row>());
    }

    // The index is named after the table and the columns, joined by "_".
    template <class Row>
    void CreateIndex(std::initializer_list<const char*> columns) {
        CreateIndex(SchemaOf<Row>(), columns);
    }

    // Returns the new row's number, which is its key when that is an integer.
    template <class Row>
    int64_t Insert(const Row& row) {
        return Write(insertRow, row);
    }

    template <class Row>
    void InsertOrReplace(const Row& row) {
        Write(replaceRow, row);
    }

    // Fields are filled by column name; one that the result lacks keeps its default.
    template <class Row>
    std::vector<Row> Query(Sql sql, const auto&... values) {
        Cursor cursor(Prepared(sql, &SchemaOf<Row>()), sizeof...(values));
        (cursor.Bind(values), ...);
        std::vector<Row> rows;
        if (!cursor.Step()) return rows;

        const std::vector<int> places = cursor.Locate(SchemaOf<Row>());
        do {
            rows.push_back(cursor.ReadRow<Row>(places));
        } while (cursor.Step());
        return rows;
    }

    template <class Row>
    std::optional<Row> QueryFirst(Sql sql, const auto&... values) {
        Cursor cursor(Prepared(sql, &SchemaOf<Row>()), sizeof...(values));
        (cursor.Bind(values), ...);
        if (!cursor.Step()) return std::nullopt;
        return cursor.ReadRow<Row>(cursor.Locate(SchemaOf<Row>()));
    }

    // The first column of the first row. No row reads like NULL.
    template <class T>
    T Scalar(Sql sql, const auto&... values) {
        Cursor cursor(Prepared(sql, nullptr), sizeof...(values));
        (cursor.Bind(values), ...);
        return cursor.Step() ? cursor.Read<T>(0) : T{};
    }

    // Returns how many rows an INSERT, UPDATE or DELETE changed.
    template <class Row = void>
    int Execute(Sql sql, const auto&... values) {
        const Schema* schema = nullptr;
        if constexpr (!std::is_void_v<Row>) schema = &SchemaOf<Row>();
        Cursor cursor(Prepared(sql, schema), sizeof...(values));
        (cursor.Bind(values), ...);
        return cursor.Finish();
    }

private:
    friend class Transaction;
    struct Connection;

    static constexpr Sql insertRow = "INSERT INTO {table} {row}";
    static constexpr Sql replaceRow = "INSERT OR REPLACE INTO {table} {row}";

    template <class Row>
    int64_t Write(Sql sql, const Row& row) {
        Cursor cursor(Prepared(sql, &SchemaOf<Row>()), std::tuple_size_v<decltype(Row::columns)>);
        std::apply([&](const auto&... column) { (cursor.Bind(row.*column.field), ...); }, Row::columns);
        cursor.Finish();
        return LastRowNumber();
    }

    void CreateTable(const Schema& schema);
    void CreateIndex(const Schema& schema, std::initializer_list<const char*> columns);
    SQLite::Statement& Prepared(Sql sql, const Schema* schema);
    int64_t LastRowNumber() const;

    void Begin();
    void Commit();
    void RollBack() noexcept;
    void RequireLiveTransaction() const;

    std::unique_ptr<Connection> _connection;
    int _openTransactions = 0;
};

// All or nothing: what is written during its life is undone unless Commit succeeds. The outermost one takes the
// file's write lock at once. One inside another can be undone alone, and lasts only if the outer one commits too.
class Transaction {
public:
    explicit Transaction(Store& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // When this throws, the transaction has been undone.
    void Commit();

private:
    Store& _store;
    int _depth;
    bool _open = true;
};

}  // namespace qinglan
