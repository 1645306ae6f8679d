// The running components of one kind that draw into the world, kept as they are enabled and disabled, so that a frame
// is drawn without visiting every object.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace qinglan {

template <class T>
class Drawn {
public:
    static std::vector<T*> All(World& world) {
        std::vector<T*> all;
        for (const Ref<T>& drawn : world.Service<Drawn>()._all) {
            if (drawn && drawn->isRunning()) all.push_back(drawn.get());
        }
        return all;
    }

    static void Add(T& component) { component.world().template Service<Drawn>()._all.emplace_back(&component); }
    // Sought from the end: what goes soonest, an arrow or a spell in flight, came last, and a server that shows
    // nothing still has thousands that stay. A link left by a component gone without a disable is skipped by All.
    static void Remove(T& component) {
        std::vector<Ref<T>>& all = component.world().template Service<Drawn>()._all;
        const auto found = std::ranges::find(all.rbegin(), all.rend(), &component, &Ref<T>::get);
        if (found != all.rend()) all.erase(std::next(found).base());
    }

private:
    std::vector<Ref<T>> _all;  // in the order they were enabled
};

}  // namespace qinglan
