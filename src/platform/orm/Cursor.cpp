/*
 * Binds values to a prepared statement, steps through its rows and reads them by column index. The
 * statement is only borrowed and must outlive the cursor. Parameters are bound in order before the
 * first step, and the reset at the end lets the next cursor run the same statement again.
 */
#include "platform/orm/Cursor.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace qinglan {

Cursor::Cursor(SQLite::Statement& statement, size_t parameterCount) : _statement(statement) {
    // A parameter left out would silently keep its value from the statement's last run.
    if (std::cmp_not_equal(statement.getBindParameterCount(), parameterCount)) {
        throw std::logic_error(
            fmt::format("{} values do not fit the statement {}", parameterCount, statement.getQuery()));
    }
}

Cursor::~Cursor() {
    // Unlike reset, this does not throw, which a destructor must not do.
    _statement.tryReset();
}

void Cursor::Bind(const std::string& text) {
    // SQLite counts parameters from 1, hence the increment first. The text is copied, so a
    // temporary string will do.
    _statement.bind(++_bound, text);
}

void Cursor::Bind(std::nullopt_t) {
    _statement.bind(++_bound);
}

void Cursor::BindInteger(int64_t number) {
    _statement.bind(++_bound, number);
}

void Cursor::BindReal(double number) {
    _statement.bind(++_bound, number);
}

bool Cursor::Step() {
    return _statement.executeStep();
}

// The count is that of the last insert, update or delete on the connection, so it means nothing
// after a SELECT.
int Cursor::Finish() {
    while (Step()) {
    }
    return _statement.getChanges();
}

// Maps schema order to result order, so the columns of a query may come in any order. For a schema
// of name and notice, a result of notice and id gives {absent, 0}: id is ignored. If a name occurs
// twice in the result, the later one counts.
std::vector<int> Cursor::Locate(const Schema& schema) const {
    std::vector<int> places(schema.columns.size(), absent);
    for (int index = 0; index < _statement.getColumnCount(); ++index) {
        const char* name = _statement.getColumnName(index);
        const auto column = std::ranges::find_if(
            schema.columns, [&](const Schema::Entry& entry) { return sqlite3_stricmp(entry.name, name) == 0; });
        if (column != schema.columns.end()) places[column - schema.columns.begin()] = index;
    }
    return places;
}

bool Cursor::IsNull(int index) const {
    return _statement.isColumnNull(index);
}

int64_t Cursor::ReadInteger(int index) const {
    return _statement.getColumn(index).getInt64();
}

double Cursor::ReadReal(int index) const {
    return _statement.getColumn(index).getDouble();
}

std::string Cursor::ReadText(int index) const {
    return IsNull(index) ? std::string() : _statement.getColumn(index).getString();
}

}  // namespace qinglan
