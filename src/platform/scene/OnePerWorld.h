// The place of a component that is one per world, such as a panel that other code opens by its kind. The first copy
// to wake takes the place and keeps it until it is destroyed, so a second copy, as a scene loaded twice makes, never
// takes it from the first.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace qinglan {

// Whether it took the place, and so is the copy that sets up what only one may.
template <class T>
bool ClaimSingleton(T& component) {
    Ref<T>& registered = component.world().template Singleton<T>();
    if (registered) return false;
    registered = &component;
    return true;
}

// Whether it held the place, and so has what it set up as the one copy to undo.
template <class T>
bool ReleaseSingleton(T& component) {
    Ref<T>& registered = component.world().template Singleton<T>();
    if (registered != &component) return false;
    registered = nullptr;
    return true;
}

}  // namespace qinglan
