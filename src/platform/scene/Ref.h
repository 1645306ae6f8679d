// A link to an object or to one of its components that never dangles: it reads as none once the object is destroyed
// and, on a client, until the object is spawned.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace qinglan {

class Component;
class Object;

// What all links to one object share. It outlives the object, and is empty then.
struct Handle {
    Object* object = nullptr;
    std::vector<Component*> components;  // only ever grows while it leads to one object
    // Counts the times the handle was made to lead elsewhere or nowhere, so that a link may keep the component it found
    // until the next.
    uint32_t revision = 1;

    Handle() = default;
    Handle(const Handle&) = default;
    Handle& operator=(const Handle& other) {
        if (&other == this) return *this;
        object = other.object;
        components = other.components;
        ++revision;
        return *this;
    }
};

// Whether a component is of the kind that a link wants.
using ComponentTest = bool (*)(const Component&);

template <class T>
bool IsA(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
}

// The part of Ref that does not depend on its type.
class AnyRef {
public:
    AnyRef() = default;
    explicit AnyRef(const Object* object);
    explicit AnyRef(const Component* component);

    // A link to an object that may not exist yet, so that its component can only be tested when it is read.
    AnyRef(std::shared_ptr<Handle> handle, int index, ComponentTest test)
        : _handle(std::move(handle)), _test(test), _index(index) {}

    Object* object() const { return _handle ? _handle->object : nullptr; }

    // Links are read far more often than their objects change: one that found its component keeps it until the
    // handle's revision moves, which spares the walk to the handle's list and the kind's test.
    Component* component() const {
        if (!_handle) return nullptr;
        if (_foundAt == _handle->revision) return _found;
        if (static_cast<size_t>(_index) >= _handle->components.size()) return nullptr;
        Component* found = _handle->components[_index];
        if (_test && !_test(*found)) return nullptr;
        _found = found;
        _foundAt = _handle->revision;
        return found;
    }

    // The same component of another object.
    void Redirect(std::shared_ptr<Handle> handle) {
        _handle = std::move(handle);
        _foundAt = 0;
    }

protected:
    [[noreturn]] static void ThrowMissing(const std::type_info& type);

private:
    std::shared_ptr<Handle> _handle;
    ComponentTest _test = nullptr;
    int _index = -1;
    mutable uint32_t _foundAt = 0;  // the handle's revision when _found was found; 0 for none
    mutable Component* _found = nullptr;
};

// T is Object or a component type. It may be incomplete wherever the link is only stored, copied or tested.
template <class T>
class Ref : public AnyRef {
public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : AnyRef(target) {}

    template <class U>
    requires std::derived_from<U, T> Ref(U& target) : AnyRef(static_cast<T*>(&target)) {}

    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : AnyRef(other) {}

    // For the layers that make links out of content and of network ids, and answer for the type themselves.
    static Ref Trusting(const AnyRef& link) {
        Ref typed;
        static_cast<AnyRef&>(typed) = link;
        return typed;
    }

    T* get() const { return static_cast<T*>(Untyped()); }
    explicit operator bool() const { return Untyped() != nullptr; }

    // Following a link to nothing is a broken invariant: it throws, which ends the current operation.
    T& operator*() const {
        T* target = get();
        if (!target) ThrowMissing(typeid(T));
        return *target;
    }
    T* operator->() const { return &**this; }

    // The same component as a more specific kind, or none when it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(get());
    }

    // Links are equal when they lead to the same thing now; all links to nothing are equal.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Untyped() == other.Untyped();
    }
    template <class U>
    bool operator==(const U* other) const {
        return Untyped() == other;
    }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    template <class>
    friend class Ref;

    auto* Untyped() const {
        if constexpr (std::is_same_v<T, Object>) {
            return object();
        } else {
            return component();
        }
    }
};

template <class T>
inline constexpr bool isRef = false;
template <class T>
inline constexpr bool isRef<Ref<T>> = true;

}  // namespace qinglan
