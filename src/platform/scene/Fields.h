// How a component, an asset or a plain record says, once, what content may set and bind:
//
//     void Portal::Describe(Fields& f) {
//         f.value("requiredLevel", requiredLevel);
//         f.link("collider", collider);
//         f.value("onEntered", onEntered);
//         f.listener("Close", &Portal::Close);
//     }
//
// Reading, checking and copying all come from that list. Values.h lists the types that content can spell.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/Content.h"
#include "platform/scene/Event.h"
#include "platform/scene/content/Values.h"

namespace qinglan {

// What can be done with a field without knowing its type.
struct ValueKind {
    void (*read)(ContentReader&, const ContentNode&, void* field);
    void (*copy)(void* to, const void* from);
    void (*relink)(void* field, const Relinker&);
};

struct FieldInfo {
    enum class WhenUnset { KeepDefault, Fail, LinkOrFail, LinkIfThere };

    std::string_view name;
    void* address;
    const ValueKind& kind;
    WhenUnset whenUnset = WhenUnset::KeepDefault;
    ComponentTest linkTest = nullptr;
    const std::type_info* linkType = nullptr;
};

struct ListenerInfo {
    std::string_view name;
    const std::type_info* declaredBy;
    const std::type_info* signature;
    UntypedCall call;

    // A listener without arguments fits every event.
    bool Takes(const std::type_info& arguments) const {
        return *signature == arguments || *signature == SignatureOf<>();
    }
};

class Fields {
public:
    virtual ~Fields() = default;

    // Keeps its default unless content sets it. Events, and links that have no natural default, are values too.
    template <class T>
    void value(std::string_view name, T& field) {
        Visit({name, &field, kindOf<T>});
    }

    template <class T>
    void required(std::string_view name, T& field) {
        Visit({name, &field, kindOf<T>, FieldInfo::WhenUnset::Fail});
    }

    // Unless content says otherwise, the first T on this object or its nearest parent; there must be one.
    template <class T>
    void link(std::string_view name, Ref<T>& field) {
        Visit(
            {name, static_cast<AnyRef*>(&field), kindOf<Ref<T>>, FieldInfo::WhenUnset::LinkOrFail, IsA<T>, &typeid(T)});
    }

    // Unless content says otherwise, the first T on this object, if there is one.
    template <class T>
    void optionalLink(std::string_view name, Ref<T>& field) {
        Visit({name, static_cast<AnyRef*>(&field), kindOf<Ref<T>>, FieldInfo::WhenUnset::LinkIfThere, IsA<T>,
               &typeid(T)});
    }

    // Worked out by OnValidate and copied to every instance; content cannot set it.
    template <class T>
    void derived(T& field) {
        Visit({{}, &field, derivedKindOf<T>});
    }

    // A method that content can bind to an event, and that Object::Send can call.
    template <class Owner, class Result, class... Args>
    void listener(std::string_view name, Result (Owner::*method)(Args...)) {
        if (_listeners) _listeners->push_back({name, &typeid(Owner), &SignatureOf<Args...>(), UntypedMethod(method)});
    }

protected:
    Fields() = default;
    explicit Fields(std::vector<ListenerInfo>& listeners) : _listeners(&listeners) {}

    virtual void Visit(const FieldInfo& field) = 0;

private:
    template <class T>
    static constexpr ValueKind derivedKindOf{
        nullptr, [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
        [](void* field, const Relinker& relink) { RelinkValue(*static_cast<T*>(field), relink); }};

    template <class T>
    static constexpr ValueKind kindOf{[](ContentReader& reader, const ContentNode& node, void* field) {
                                          ReadValue(reader, node, *static_cast<T*>(field));
                                      },
                                      derivedKindOf<T>.copy, derivedKindOf<T>.relink};

    std::vector<ListenerInfo>* _listeners = nullptr;
};

std::vector<ListenerInfo> ListenersOf(Component& component);

// Where OnValidate reports what is wrong with the authored values. Any failure stops the start.
class Validation {
public:
    Validation(ContentReader& reader, const ContentNode& node, const Log& log)
        : _reader(reader), _node(node), _log(log) {}

    const Content& content() const { return _reader.content(); }
    const ContentNode& node() const { return _node; }  // as authored, its templates laid over each other

    // Say what is wrong and what was expected; the file and the line are added.
    void Fail(std::string_view problem) { _reader.Fail(_node, problem); }

    // For what is worth mending but need not keep the game from starting.
    const Log& log() const { return _log; }

private:
    ContentReader& _reader;
    const ContentNode& _node;
    const Log& _log;
};

}  // namespace qinglan
