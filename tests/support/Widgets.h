// Finding a panel and its widgets in a peer's scene, as a test that presses buttons and reads texts must. Each
// throws when the widget is not where the layout puts it, so that a moved widget fails with its path.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Names.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "support/Stage.h"

namespace qinglan {

// The peer's one component of that kind, hidden or not.
template <class T>
T& OneOn(Peer& peer) {
    const std::vector<T*> all = peer.FindAll<T>();
    if (all.size() != 1) throw std::logic_error("not one " + TypeName<T>() + " on the client");
    return *all.front();
}

// A widget below the object of a component, by its path.
template <class T>
T& Part(const Component& owner, std::string_view path) {
    Object* found = owner.object().Find(path);
    T* part = found ? found->Get<T>() : nullptr;
    if (!part) throw std::logic_error("no " + TypeName<T>() + " at " + std::string{path});
    return *part;
}

inline bool Shown(const Component& owner, std::string_view path) {
    const Object* found = owner.object().Find(path);
    return found && found->activeSelf();
}

}  // namespace qinglan
