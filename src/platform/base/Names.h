// The names of types and enumerators, as content files and log lines spell them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace qinglan {

// Without the game's namespace: "Monster", "match3::Level".
std::string TypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string name = TypeName(typeid(T));
    return name;
}

template <class Enum>
struct Named {
    Enum value;
    std::string_view name;
};

template <class Enum>
Named(Enum, const char*) -> Named<Enum>;

// An enumeration gets its names from a function beside it:
//     constexpr auto NamesOf(Shape) { return std::array{Named{Shape::circle, "circle"}, Named{Shape::box, "box"}}; }
template <class Enum>
concept NamedEnum = requires(Enum value) {
    NamesOf(value);
};

// Empty for a value that has no name.
template <NamedEnum Enum>
constexpr std::string_view NameOf(Enum value) {
    for (const auto& entry : NamesOf(value)) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

template <NamedEnum Enum>
constexpr std::optional<Enum> EnumNamed(std::string_view name) {
    for (const auto& entry : NamesOf(Enum{})) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace qinglan
