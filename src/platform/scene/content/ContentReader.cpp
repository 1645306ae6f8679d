/*
 * Fills typed fields from the map nodes of a content file. The caller's `describe` is handed a
 * visitor, and each field it visits is read from the node of the same name by the field's own
 * reader, which gets this reader for links and listeners. Fields without a node are filled with a
 * link or reported, as they ask. What does not fit is noted as a problem and reading goes on, so
 * one load can tell of many faults.
 */
#include "platform/scene/content/ContentReader.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

std::string Shown(const ContentNode& node) {
    switch (node.kind) {
        case ContentNode::Kind::Text: return "'" + node.text + "'";
        case ContentNode::Kind::List: return "a list";
        case ContentNode::Kind::Map: return "a map";
        case ContentNode::Kind::Empty: break;
    }
    return "empty";
}

// The test has to pass even when a type is named. An empty name takes the first component that
// passes.
Component* FirstThat(const Object& object, ComponentTest test, std::string_view typeName = {}) {
    for (Component* component : object.components()) {
        if (test(*component) && (typeName.empty() || component->type().name == typeName)) return component;
    }
    return nullptr;
}

}  // namespace

class ContentReader::MapFields final : public Fields {
public:
    MapFields(ContentReader& reader, const ContentNode& map) : _reader(reader), _map(map) {}

    std::vector<std::string_view> known;

private:
    void Visit(const FieldInfo& field) override {
        // A field whose kind has no reader does not become known, so a map that gives it is told
        // of an unknown key.
        if (!field.kind.read) return;
        known.push_back(field.name);
        if (const ContentNode* node = _map.Find(field.name)) {
            field.kind.read(_reader, *node, field.address);
        } else {
            _reader.FillUnset(_map, field);
        }
    }

    ContentReader& _reader;
    const ContentNode& _map;
};

void ContentReader::Expected(const ContentNode& node, std::string_view expectation) {
    const std::string subject = node.key.empty() ? "an entry" : "'" + node.key + "'";
    Fail(node, fmt::format("{} is {}, expected {}", subject, Shown(node), expectation));
}

void ContentReader::ReadFields(const ContentNode& node, const std::function<void(Fields&)>& describe,
                               std::initializer_list<std::string_view> handledKeys) {
    // An empty node passes as a map without entries, so that its unset fields are still filled or
    // reported.
    if (node.kind != ContentNode::Kind::Map && node.kind != ContentNode::Kind::Empty) {
        return Expected(node, "a map of fields");
    }
    MapFields fields{*this, node};
    describe(fields);

    // This has to follow `describe`, whose visits are what fill `known`.
    for (const ContentNode& child : node.children) {
        if (std::ranges::count(fields.known, child.key) + std::ranges::count(handledKeys, child.key) > 0) continue;
        const std::string known = fmt::format("one of {}", fmt::join(fields.known, ", "));
        Fail(child, fmt::format("unknown key '{}', expected {}", child.key, fields.known.empty() ? "none" : known));
    }
}

AnyRef ContentReader::ReadObjectLink(const ContentNode& node) {
    return node.kind == ContentNode::Kind::Empty ? AnyRef{} : AnyRef{FindObject(node, node.text)};
}

AnyRef ContentReader::ReadComponentLink(const ContentNode& node, ComponentTest test, const std::type_info& type) {
    if (node.kind == ContentNode::Kind::Empty) return {};
    const std::string_view text = node.text;
    const size_t colon = text.find(':');
    const Object* object = FindObject(node, text.substr(0, colon));
    if (!object) return {};

    // "door" and "door:" both take the first component that passes the test; "door:Lock" also
    // wants its type to be named Lock.
    const Component* found = FirstThat(*object, test, colon == std::string_view::npos ? "" : text.substr(colon + 1));
    if (!found) Expected(node, fmt::format("an object with a {}", TypeName(type)));
    return AnyRef{found};
}

void ContentReader::ReadListeners(const ContentNode& node, AnyEvent& event, const std::type_info& signature) {
    if (node.kind != ContentNode::Kind::List) return Expected(node, "a list of listeners");
    for (const ContentNode& entry : node.children) ReadListener(entry, event, signature);
}

const Object* ContentReader::FindObject(const ContentNode& node, std::string_view path) {
    // Without a holder, as for an asset, every path is a problem.
    const Object* found = _holder && node.kind == ContentNode::Kind::Text ? _holder->Find(path) : nullptr;
    if (!found) Expected(node, "the path of an object in this template");
    return found;
}

void ContentReader::ReadListener(const ContentNode& node, AnyEvent& event, const std::type_info& signature) {
    std::string_view text = node.text;
    const size_t colon = text.find(':');
    // A double colon belongs to a qualified type name: "gate:Door.Open" has the path "gate", while
    // "ui::Door.Open" has none and is looked for on the object at ".".
    const bool hasPath = colon != std::string_view::npos && text.substr(colon, 2) != "::";
    const Object* object = FindObject(node, hasPath ? text.substr(0, colon) : ".");
    if (!object) return;
    if (hasPath) text.remove_prefix(colon + 1);

    // The type is the component's own, or the base class that declares the listener.
    std::vector<std::string> fitting;
    for (Component* component : object->components()) {
        for (ListenerInfo& listener : ListenersOf(*component)) {
            // Listeners with other arguments are not collected, so the problem below offers just
            // the names that would have been accepted.
            if (!listener.Takes(signature)) continue;
            fitting.push_back(fmt::format("{}.{}", component->type().name, listener.name));
            if (text == fitting.back() || text == fmt::format("{}.{}", TypeName(*listener.declaredBy), listener.name)) {
                return event.Add({std::move(listener.call), AnyRef{component}, true, true});
            }
        }
    }
    Fail(node, fmt::format("unknown listener '{}', expected one that takes the event's arguments: {}", node.text,
                           fitting.empty() ? "there is none" : fmt::format("{}", fmt::join(fitting, ", "))));
}

void ContentReader::FillUnset(const ContentNode& map, const FieldInfo& field) {
    using WhenUnset = FieldInfo::WhenUnset;
    if (field.whenUnset == WhenUnset::Fail) Fail(map, fmt::format("'{}' is missing, expected a value", field.name));
    if (!field.linkTest) return;

    const bool needed = field.whenUnset == WhenUnset::LinkOrFail;
    // A needed link climbs from the holder through its parents and takes the nearest fit; an
    // optional one looks at the holder alone and is left as it was when nothing fits. Without a
    // holder the loop never runs, so a needed link is then reported.
    for (const Object* object = _holder; object; object = needed ? object->parent() : nullptr) {
        if (const Component* found = FirstThat(*object, field.linkTest)) {
            *static_cast<AnyRef*>(field.address) = AnyRef{found};
            return;
        }
    }
    if (needed) {
        Fail(map, fmt::format("'{}' is missing, expected a {} on this object or a parent, or the path of one",
                              field.name, TypeName(*field.linkType)));
    }
}

}  // namespace qinglan
