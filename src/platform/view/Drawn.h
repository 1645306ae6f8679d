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
    static void Remove(T& component) {
        std::vector<Ref<T>>& all = component.world().template Service<Drawn>()._all;
        std::erase_if(all, [&](const Ref<T>& drawn) { return !drawn || drawn == &component; });
    }

private:
    std::vector<Ref<T>> _all;  // in the order they were enabled
};

}  // namespace qinglan
