// An authored object with its children, built and validated once. Its values can be read as they are; an instance is
// made by copying them, without parsing or looking anything up.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/scene/Object.h"

namespace qinglan {

class ObjectTemplate {
public:
    const std::string& name() const { return root().name; }
    int32_t hash() const { return _hash; }
    const Object& root() const { return *_parts.front().object; }

    // Its objects are numbered parents first; the root is 0.
    int partCount() const { return static_cast<int>(_parts.size()); }
    const Object& part(int index) const { return *_parts[index].object; }
    bool IsHeldBack(int index) const { return _parts[index].heldBack; }

private:
    friend class ContentLoader;
    friend class World;

    struct Part {
        std::unique_ptr<Object> object;
        int end = 0;  // the first part that is not below this one
        bool heldBack = false;
        std::vector<std::vector<const void*>> fields;  // of each component, in the order it describes them
    };

    Object& AddPart(Object* parent);
    void Seal();

    // Makes `copy` like the part, with every link led through `handles`, which has an entry for each part.
    void AddComponents(int index, Object& copy) const;
    void CopyFields(int index, Object& copy, std::span<const std::shared_ptr<Handle>> handles) const;

    int32_t _hash = 0;
    std::vector<Part> _parts;
};

// A reference to an object template whose root carries a T, or to any template when T is Object.
template <class T = Object>
class Prefab {
public:
    Prefab() = default;
    explicit Prefab(const ObjectTemplate* source) : _source(source) {}

    template <class U>
    requires(std::is_same_v<T, Object> || std::derived_from<U, T>) Prefab(const Prefab<U>& other)
        : _source(other.source()) {}

    explicit operator bool() const { return _source != nullptr; }
    bool operator==(const Prefab&) const = default;

    const ObjectTemplate* source() const { return _source; }
    const std::string& name() const { return Checked().name(); }

    // The template's own values.
    const T& operator*() const { return *Of(Checked().root()); }
    const T* operator->() const { return &**this; }

    const ObjectTemplate& Checked() const {
        if (!_source) ThrowMissingTemplate();
        return *_source;
    }

    static T* Of(const Object& object) {
        if constexpr (std::is_same_v<T, Object>) {
            return object.handle()->object;
        } else {
            return object.Get<T>();
        }
    }

private:
    [[noreturn]] static void ThrowMissingTemplate() {
        throw std::logic_error("the template of a " + TypeName<T>() + " that was needed is not set");
    }

    const ObjectTemplate* _source = nullptr;
};

}  // namespace qinglan
