// The types that content can spell, and how each is read:
//
//     bool, int, int64_t, float, double, std::string    true, 3, 0.5, any text
//     Vec2, Color                                       [1, 2]; [1, 0.5, 0], [1, 0.5, 0, 1] or "#FF8000"
//     an enumeration with NamesOf                       its name
//     std::vector, std::map by text, std::optional      a list, a map, a value or ~
//     a record with Describe                            a map of its fields
//     const SomeAsset*, Prefab<T>                       the asset's or the template's name, or ~
//     Ref<T>                                            a path from the component's object, or ~
//     Event<...>                                        a list of listeners
//
// Another type joins by a ReadValue overload beside it, and by a RelinkValue overload if it holds links.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/Names.h"
#include "platform/scene/Content.h"
#include "platform/scene/content/ContentReader.h"

namespace qinglan {

template <class T>
concept Described = requires(T& value, Fields& fields) {
    value.Describe(fields);
};

void ReadValue(ContentReader& reader, const ContentNode& node, bool& value);
void ReadValue(ContentReader& reader, const ContentNode& node, int& value);
void ReadValue(ContentReader& reader, const ContentNode& node, int64_t& value);
void ReadValue(ContentReader& reader, const ContentNode& node, float& value);
void ReadValue(ContentReader& reader, const ContentNode& node, double& value);
void ReadValue(ContentReader& reader, const ContentNode& node, std::string& value);
void ReadValue(ContentReader& reader, const ContentNode& node, Vec2& value);
void ReadValue(ContentReader& reader, const ContentNode& node, Color& value);
void ReadValue(ContentReader& reader, const ContentNode& node, Layer& value);

template <NamedEnum Enum>
void ReadValue(ContentReader& reader, const ContentNode& node, Enum& value) {
    if (const std::optional<Enum> named = EnumNamed<Enum>(node.text)) {
        value = *named;
        return;
    }
    std::string names;
    for (const auto& entry : NamesOf(value)) names.append(names.empty() ? "one of " : ", ").append(entry.name);
    reader.Expected(node, names);
}

template <Described T>
void ReadValue(ContentReader& reader, const ContentNode& node, T& record) {
    reader.ReadFields(node, [&](Fields& f) { record.Describe(f); });
}

template <class T>
void ReadValue(ContentReader& reader, const ContentNode& node, std::vector<T>& list) {
    if (node.kind != ContentNode::Kind::List) return reader.Expected(node, "a list");
    list.assign(node.children.size(), T{});
    for (size_t i = 0; i < list.size(); ++i) ReadValue(reader, node.children[i], list[i]);
}

template <class T, class Order>
void ReadValue(ContentReader& reader, const ContentNode& node, std::map<std::string, T, Order>& map) {
    if (node.kind != ContentNode::Kind::Map) return reader.Expected(node, "a map");
    map.clear();
    for (const ContentNode& child : node.children) ReadValue(reader, child, map[child.key]);
}

template <class T>
void ReadValue(ContentReader& reader, const ContentNode& node, std::optional<T>& value) {
    value.reset();
    if (node.kind != ContentNode::Kind::Empty) ReadValue(reader, node, value.emplace());
}

template <std::derived_from<Asset> T>
void ReadValue(ContentReader& reader, const ContentNode& node, const T*& asset) {
    asset = reader.content().Find<T>(node.text);
    if (!asset && node.kind != ContentNode::Kind::Empty) reader.Expected(node, "the name of a " + TypeName<T>());
}

template <class T>
void ReadValue(ContentReader& reader, const ContentNode& node, Prefab<T>& prefab) {
    prefab = reader.content().FindPrefab<T>(node.text);
    if (!prefab && node.kind != ContentNode::Kind::Empty) {
        reader.Expected(
            node, "the name of an object template" + (std::is_same_v<T, Object> ? "" : " with a " + TypeName<T>()));
    }
}

template <class T>
void ReadValue(ContentReader& reader, const ContentNode& node, Ref<T>& link) {
    if constexpr (std::is_same_v<T, Object>) {
        link = Ref<T>::Trusting(reader.ReadObjectLink(node));
    } else {
        link = Ref<T>::Trusting(reader.ReadComponentLink(node, IsA<T>, typeid(T)));
    }
}

template <class... Args>
void ReadValue(ContentReader& reader, const ContentNode& node, Event<Args...>& event) {
    reader.ReadListeners(node, event, SignatureOf<Args...>());
}

// Leads a link that was copied from a template to the matching object of the new instance.
struct Relinker : std::function<void(AnyRef&)> {
    using function::function;
};

void RelinkFields(const std::function<void(Fields&)>& describe, const Relinker& relink);

template <class T>
void RelinkValue(T& value, const Relinker& relink) {
    if constexpr (std::derived_from<T, AnyRef>) {
        relink(value);
    } else if constexpr (std::derived_from<T, AnyEvent>) {
        value.RedirectOwners(relink);
    } else if constexpr (Described<T>) {
        RelinkFields([&](Fields& f) { value.Describe(f); }, relink);
    }
}

template <class T>
void RelinkValue(std::vector<T>& list, const Relinker& relink) {
    for (T& value : list) RelinkValue(value, relink);
}

template <class T, class Order>
void RelinkValue(std::map<std::string, T, Order>& map, const Relinker& relink) {
    for (auto& [key, value] : map) RelinkValue(value, relink);
}

template <class T>
void RelinkValue(std::optional<T>& value, const Relinker& relink) {
    if (value) RelinkValue(*value, relink);
}

}  // namespace qinglan
