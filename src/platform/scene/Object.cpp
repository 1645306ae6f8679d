/*
 * Keeps an object's tree links, local transform, active state and components consistent, and
 * passes changes down the tree. The setters store local values and NotifyMoved tells the watchers
 * here and below, while RefreshActive derives the active state from the parent's. Links reach an
 * object through its shared handle, so Add and EmptyHandles update that handle, the adopted ones
 * and the caches of Get and Each together. Until _awake is set, moves are not reported and Add
 * does not wake the component.
 */
#include "platform/scene/Object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {
namespace {

// Carries the timer of a delayed destruction.
class Fuse : public Component {};

}  // namespace

Object::Object() : _handle(std::make_shared<Handle>()) {
    _handle->object = this;
}

// Runs before the members are destroyed, so a component's destructor that follows a link to this
// object already finds nothing.
Object::~Object() {
    EmptyHandles();
}

World& Object::world() const {
    if (!_world) throw std::logic_error("the template '" + name + "' is in no world");
    return *_world;
}

void Object::Adopt(std::shared_ptr<Handle> handle) {
    *handle = *_handle;
    _adopted.push_back(std::move(handle));
}

void Object::SetPosition(Vec2 position) {
    SetLocalPosition(_parent ? _parent->ToLocal(position) : position);
}

void Object::SetRotation(float degrees) {
    SetLocalRotation(_parent ? degrees - _parent->rotation() : degrees);
}

void Object::SetLocalPosition(Vec2 position) {
    if (std::exchange(_localPosition, position) != position) NotifyMoved();
}

void Object::SetLocalRotation(float degrees) {
    if (std::exchange(_localRotation, degrees) != degrees) NotifyMoved();
}

void Object::SetLocalScale(Vec2 scale) {
    if (std::exchange(_localScale, scale) != scale) NotifyMoved();
}

Vec2 Object::ToWorld(Vec2 local) const {
    const Vec2 inParent = _localPosition + Rotated(local * _localScale, _localRotation);
    return _parent ? _parent->ToWorld(inParent) : inParent;
}

// Undoes ToWorld in reverse, the parents first. With position (10, 0), scale (2, 2) and no
// rotation or parent, local (3, 0) is world (16, 0), and (16 - 10) / 2 gives 3 again.
Vec2 Object::ToLocal(Vec2 point) const {
    const Vec2 inParent = _parent ? _parent->ToLocal(point) : point;
    return Rotated(inParent - _localPosition, -_localRotation) / _localScale;
}

void Object::SetParent(Object* parent) {
    if (parent && parent->IsWithin(*this)) throw std::logic_error("'" + name + "' cannot be its own parent");
    Detach();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    // Destroy reaches only the children present when it runs, so one that joins a doomed parent
    // later is doomed here.
    if (parent && parent->_doomed) Destroy();
    RefreshActive();
    NotifyMoved();
}

int Object::siblingIndex() const {
    return _parent ? static_cast<int>(std::ranges::find(_parent->_children, this) - _parent->_children.begin()) : 0;
}

void Object::SetSiblingIndex(int index) {
    if (!_parent) return;
    std::vector<Object*>& siblings = _parent->_children;
    // Removed first, so the index counts the other siblings: moving A of A, B, C to 2 gives B, C,
    // A.
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
}

bool Object::IsWithin(const Object& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

Object* Object::Find(std::string_view path) const {
    Object* at = _handle->object;
    while (path.starts_with('/') && at->_parent) at = at->_parent;

    while (at && !path.empty()) {
        const std::string_view step = path.substr(0, path.find('/'));
        // The extra one drops the slash, and min covers a last step without one: "../Sibling"
        // loses 3 characters, then 7.
        path.remove_prefix(std::min(step.size() + 1, path.size()));
        if (step == "..") {
            at = at->_parent;
        } else if (!step.empty() && step != ".") {
            const auto child = std::ranges::find(at->_children, step, &Object::name);
            at = child == at->_children.end() ? nullptr : *child;
        }
    }
    return at;
}

void Object::SetActive(bool active) {
    _activeSelf = active;
    RefreshActive();
}

void Object::Destroy() {
    if (_doomed) return;
    world()._doomed.push_back(this);
    // Set before the components stop and the children follow, so that a call back into Destroy
    // returns at once.
    _doomed = true;
    for (Component* component : components()) component->SetRunning(false);
    for (Object* child : _children) child->Destroy();
}

void Object::Destroy(double delay) {
    Add<Fuse>().Invoke("Destroy", delay, [this] { Destroy(); });
}

Component& Object::Add(const ComponentType& type) {
    Component& component = *_owned.emplace_back(type.create());
    component._object = this;
    component._type = &type;
    // Links store this index, so a component must keep its place in _owned and in the handle's
    // list.
    component._index = static_cast<int>(_owned.size()) - 1;
    _handle->components.push_back(&component);
    _found.clear();
    _foundAll.clear();
    for (const std::shared_ptr<Handle>& handle : _adopted) {
        // An adopted handle may have been led to another object since, and then it is left alone.
        if (handle->object == this) *handle = *_handle;
    }
    if (type.watchesMoves) _moveWatchers.push_back(&component);

    if (_awake) {
        _world->Guarded(component, [&] { component.Awake(); });
        component.RefreshRunning();
    }
    return component;
}

bool Object::Dispatch(std::string_view listener, const std::type_info& signature, void* const* arguments) {
    bool heard = false;
    // Walked by index because a listener may add components, which are then asked in the same
    // call.
    for (size_t i = 0; i < _owned.size(); ++i) {
        for (const ListenerInfo& candidate : ListenersOf(*_owned[i])) {
            if (candidate.name != listener || !candidate.Takes(signature)) continue;
            candidate.call(_owned[i].get(), arguments);
            heard = true;
        }
    }
    return heard;
}

void Object::NotifyMoved() {
    if (!_awake) return;
    for (Component* watcher : _moveWatchers) watcher->OnMoved();
    for (Object* child : _children) child->NotifyMoved();
}

// The callbacks may add components and children, so both lists are walked by index.
void Object::RefreshActive() {
    const bool active = _activeSelf && (!_parent || _parent->_active);
    // Stored before the children are visited, since they read it through _parent. An unchanged
    // state ends the walk.
    if (std::exchange(_active, active) == active) return;
    for (size_t i = 0; i < _owned.size(); ++i) _owned[i]->RefreshRunning();
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActive();
}

void Object::Detach() {
    if (_parent) std::erase(_parent->_children, this);
    _parent = nullptr;
}

void Object::EmptyHandles() {
    *_handle = {};
    _found.clear();
    _foundAll.clear();
    for (const std::shared_ptr<Handle>& handle : _adopted) {
        if (handle->object == this) *handle = {};
    }
}

}  // namespace qinglan
