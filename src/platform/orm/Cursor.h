// One run of a prepared statement: values in, rows out. Its end resets the statement, which releases the file's lock.
#pragma once

#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/orm/Column.h"

namespace SQLite {
class Statement;
}

namespace qinglan {

class Cursor {
public:
    // Throws unless the statement has exactly that many parameters.
    Cursor(SQLite::Statement& statement, size_t parameterCount);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Each binds the next parameter.
    void Bind(const std::string& text);
    void Bind(const char* text) { Bind(std::string(text)); }
    void Bind(std::string_view text) { Bind(std::string(text)); }
    void Bind(const std::optional<std::string>& text) { text ? Bind(*text) : Bind(std::nullopt); }
    void Bind(std::nullopt_t);
    void Bind(DateTime moment) { BindInteger(moment.ticks); }
    void Bind(StoredAsInteger auto number) { BindInteger(static_cast<int64_t>(number)); }
    void Bind(std::floating_point auto number) { BindReal(number); }

    // Moves to the next row; false when there is none.
    bool Step();

    // Runs the statement to its end and returns how many rows it changed.
    int Finish();

    // Where each of the schema's columns is in the result, or `absent`.
    static constexpr int absent = -1;
    std::vector<int> Locate(const Schema& schema) const;

    // NULL reads as 0, false or "". A number that is too large for its field reads as the nearest that fits.
    template <class T>
    T Read(int index) const {
        if constexpr (std::same_as<T, std::optional<std::string>>) {
            return IsNull(index) ? T{} : T{ReadText(index)};
        } else if constexpr (std::same_as<T, std::string>) {
            return ReadText(index);
        } else if constexpr (std::same_as<T, DateTime>) {
            return DateTime{ReadInteger(index)};
        } else if constexpr (std::same_as<T, bool>) {
            return ReadInteger(index) != 0;
        } else if constexpr (std::floating_point<T>) {
            return static_cast<T>(ReadReal(index));
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(Read<std::underlying_type_t<T>>(index));
        } else {
            using Limits = std::numeric_limits<T>;
            static_assert(Limits::digits <= std::numeric_limits<int64_t>::digits);
            return static_cast<T>(std::clamp<int64_t>(ReadInteger(index), Limits::min(), Limits::max()));
        }
    }

    template <class Row>
    Row ReadRow(const std::vector<int>& places) const {
        Row row{};
        auto place = places.begin();
        std::apply([&](const auto&... column) { (Fill(row.*column.field, *place++), ...); }, Row::columns);
        return row;
    }

private:
    template <class T>
    void Fill(T& field, int place) const {
        if (place != absent) field = Read<T>(place);
    }

    void BindInteger(int64_t number);
    void BindReal(double number);
    bool IsNull(int index) const;
    int64_t ReadInteger(int index) const;
    double ReadReal(int index) const;
    std::string ReadText(int index) const;

    SQLite::Statement& _statement;
    int _bound = 0;
};

}  // namespace qinglan
