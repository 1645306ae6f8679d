// How a plain struct names its table and its columns, once and in order:
//
//     struct guild_info {
//         std::string name;
//         std::string notice;
//
//         static constexpr auto table = "guild_info";
//         static constexpr auto columns =
//             std::tuple{Column{"name", &guild_info::name, Trait::Key}, Column{"notice", &guild_info::notice}};
//     };
//
// A struct that derives from a row and names another `table` shares its columns; std::tuple_cat extends them.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/DateTime.h"

namespace qinglan {

enum class Trait : uint8_t {
    None = 0,
    Key = 1,
    AutoIncrement = 2,  // of a key: a row inserted with 0 gets the next number
    NoCase = 4,  // compared without regard to the case of ASCII letters
};

constexpr Trait operator|(Trait a, Trait b) {
    return static_cast<Trait>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

template <class T>
concept StoredAsText = std::same_as<T, std::string> || std::same_as<T, std::optional<std::string>>;

template <class T>
concept StoredAsInteger = std::integral<T> || std::is_enum_v<T>;

template <class Row, class T>
struct Column {
    constexpr Column(const char* name, T Row::*field, Trait traits = Trait::None)
        : name(name), field(field), traits(traits) {}

    static constexpr const char* DeclaredType() {
        if constexpr (StoredAsText<T>) {
            return "varchar";
        } else if constexpr (StoredAsInteger<T>) {
            return "integer";
        } else if constexpr (std::same_as<T, float>) {
            return "float";
        } else {
            static_assert(std::same_as<T, DateTime>, "a column cannot hold this type");
            return "bigint";
        }
    }

    const char* name;
    T Row::*field;
    Trait traits;
};

// A row type's declaration, without the type.
struct Schema {
    struct Entry {
        const char* name;
        const char* type;
        Trait traits;

        bool Is(Trait trait) const { return (traits | trait) == traits; }
    };

    const char* table;
    std::vector<Entry> columns;
};

// One object for each row type, so its address stands for the type.
template <class Row>
const Schema& SchemaOf() {
    static const Schema schema = std::apply(
        [](const auto&... column) {
            return Schema{Row::table, {{column.name, column.DeclaredType(), column.traits}...}};
        },
        Row::columns);
    return schema;
}

}  // namespace qinglan
