// A thing in the world or on the screen: a name, a place in the tree, and the components that give it behaviour.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Layers.h"

namespace qinglan {

class ObjectTemplate;

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    std::string name;
    std::string tag;
    Layer layer = Layer::Default;
    float depth = 0;  // the third coordinate: it orders what is drawn and takes no part in any distance

    // Throws for the objects of a template, which are in no world.
    World& world() const;
    uint64_t id() const { return _id; }
    const std::shared_ptr<Handle>& handle() const { return _handle; }

    // The template that it was made from, if any, and its number among that template's objects.
    const ObjectTemplate* source() const { return _source; }
    int sourcePart() const { return _sourcePart; }

    // Lets the links that were made before this object existed lead to it.
    void Adopt(std::shared_ptr<Handle> handle);

    // Place. The local values are relative to the parent.
    Vec2 position() const { return _parent ? _parent->ToWorld(_localPosition) : _localPosition; }
    float rotation() const { return _parent ? _parent->rotation() + _localRotation : _localRotation; }
    Vec2 scale() const { return _parent ? _parent->scale() * _localScale : _localScale; }
    Vec2 localPosition() const { return _localPosition; }
    float localRotation() const { return _localRotation; }
    Vec2 localScale() const { return _localScale; }
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);
    void SetLocalPosition(Vec2 position);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 scale);
    Vec2 ToWorld(Vec2 local) const;
    Vec2 ToLocal(Vec2 point) const;

    // Tree. A new parent takes the object as its last child, and the local values stay as they are.
    Object* parent() const { return _parent; }
    const std::vector<Object*>& children() const { return _children; }
    void SetParent(Object* parent);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsWithin(const Object& ancestor) const;  // itself included
    Object* Find(std::string_view path) const;  // "Child/Grandchild", "../Sibling", "/FromTheRoot"

    bool activeSelf() const { return _activeSelf; }
    bool isActive() const { return _active; }  // and so are all its parents
    void SetActive(bool active);

    // Destroys the object and its children at the end of the frame. Until then it can be read, but is no longer
    // updated, and its timers stand still.
    void Destroy();
    void Destroy(double delay);
    bool isDoomed() const { return _doomed; }

    // Components, in template order. T may also be an interface that components implement.
    const std::vector<Component*>& components() const { return _handle->components; }

    template <class T>
    T* Get() const {
        // The same few kinds are asked for many times a frame, and each cast looks through the class's ancestry.
        const std::type_info* kind = &typeid(T);
        for (const auto& [asked, answer] : _found) {
            if (asked == kind) return static_cast<T*>(answer);
        }
        T* found = nullptr;
        for (Component* component : components()) {
            found = dynamic_cast<T*>(component);
            if (found) break;
        }
        _found.emplace_back(kind, found);
        return found;
    }

    // Every component of a kind, in template order, remembered as Get's answers are: the painter asks each widget for
    // its graphics every frame. A component added while the answer is read makes it stale.
    template <class T>
    auto Each() const {
        const std::type_info* kind = &typeid(T);
        auto found = std::ranges::find(_foundAll, kind, &std::pair<const std::type_info*, std::vector<void*>>::first);
        if (found == _foundAll.end()) {
            std::vector<void*> all;
            for (Component* component : components()) {
                if (auto* one = dynamic_cast<T*>(component)) all.push_back(one);
            }
            found = _foundAll.emplace(_foundAll.end(), kind, std::move(all));
        }
        return std::span<void* const>{found->second} |
               std::views::transform([](void* one) { return static_cast<T*>(one); });
    }

    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> all;
        for (Component* component : components()) {
            if (auto* found = dynamic_cast<T*>(component)) all.push_back(found);
        }
        return all;
    }

    // On this object or its nearest parent that has one.
    template <class T>
    T* GetInParents() const {
        T* found = Get<T>();
        return found || !_parent ? found : _parent->GetInParents<T>();
    }

    // On this object and everything below it, inactive objects included, parents first.
    template <class T>
    std::vector<T*> GetAllInChildren() const {
        std::vector<T*> all = GetAll<T>();
        for (const Object* child : _children) {
            for (T* found : child->GetAllInChildren<T>()) all.push_back(found);
        }
        return all;
    }

    template <class T>
    T* GetInChildren() const {
        const std::vector<T*> all = GetAllInChildren<T>();
        return all.empty() ? nullptr : all.front();
    }

    template <class T>
    T& Add() {
        return static_cast<T&>(Add(ComponentType::Of<T>()));
    }
    Component& Add(const ComponentType& type);

    // Calls every listener of this name that the components describe; false when there is none.
    template <class... Args>
    bool Send(std::string_view listener, const Args&... arguments) {
        return Dispatch(listener, SignatureOf<Args...>(), AddressesOf(arguments...).data());
    }

private:
    friend class Component;
    friend class ObjectTemplate;
    friend class World;

    bool Dispatch(std::string_view listener, const std::type_info& signature, void* const* arguments);
    void NotifyMoved();
    void RefreshActive();
    void Detach();
    void EmptyHandles();

    World* _world = nullptr;
    Object* _parent = nullptr;
    Vec2 _localPosition{};
    float _localRotation = 0;
    Vec2 _localScale{1, 1};
    bool _activeSelf = true;
    bool _active = true;
    bool _awake = false;
    bool _doomed = false;
    uint64_t _id = 0;
    const ObjectTemplate* _source = nullptr;
    int _sourcePart = 0;
    std::shared_ptr<Handle> _handle;
    std::vector<std::shared_ptr<Handle>> _adopted;
    std::vector<Object*> _children;
    std::vector<Component*> _moveWatchers;
    std::vector<std::unique_ptr<Component>> _owned;
    // What Get found for each kind asked, forgotten when a component is added (none is ever taken away alone).
    mutable std::vector<std::pair<const std::type_info*, void*>> _found;
    mutable std::vector<std::pair<const std::type_info*, std::vector<void*>>>
        _foundAll;  // a moved list keeps its items
};

}  // namespace qinglan
