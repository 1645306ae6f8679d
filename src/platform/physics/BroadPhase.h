// Finds the colliders that may lie in a place. Each layer's triggers and its other colliders have a tree of their own,
// so that a crowd whose layers ignore each other is never searched for contacts. Private to this folder.
#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <deque>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/Layers.h"

namespace qinglan {

class BroadPhase {
public:
    // The trees catch up when they are next needed, however often a collider moves until then.
    void MarkStale(Collider& collider);
    void CatchUp();
    void Place(Collider& collider);
    void Remove(Collider& collider);

    // The box that the tree holds for a collider in it: its own, grown so that small moves stay inside. Whenever
    // that box is made anew, the collider's `_regrown` is set.
    Bounds HeldBox(const Collider& collider) const;

    // Only in the trees for which `wanted(layer, isTrigger)` holds.
    template <class Wanted, class Visit>
    void Query(const Bounds& area, Wanted wanted, Visit visit) const {
        for (const Tree& tree : _trees) {
            if (!wanted(tree.layer, tree.isTrigger)) continue;
            Visitor<Visit> visitor{tree.nodes, visit};
            tree.nodes.Query(&visitor, BoxOf(area));
        }
    }

    // Every collider in those trees whose held box meets `area`, running or not.
    template <class Wanted, class Visit>
    void QueryHeld(const Bounds& area, Wanted wanted, Visit visit) const {
        for (const Tree& tree : _trees) {
            if (!wanted(tree.layer, tree.isTrigger)) continue;
            Visitor<Visit> visitor{tree.nodes, visit, false};
            tree.nodes.Query(&visitor, BoxOf(area));
        }
    }

    template <class Visit>
    void Query(const Bounds& area, Visit visit) const {
        const auto all = [](Layer, bool) { return true; };
        Query(area, all, visit);
    }

    template <class Visit>
    void QueryLine(Vec2 from, Vec2 to, Visit visit) const {
        if (IsNear(from, to)) return Query({from, from}, visit);
        for (const Tree& tree : _trees) {
            Visitor<Visit> visitor{tree.nodes, visit};
            tree.nodes.RayCast(&visitor, {{from.x, from.y}, {to.x, to.y}, 1});
        }
    }

private:
    struct Tree {
        Layer layer = Layer::Default;
        bool isTrigger = false;
        b2DynamicTree nodes;
    };

    template <class Visit>
    struct Visitor {
        const b2DynamicTree& nodes;
        Visit& visit;
        bool runningOnly = true;

        bool QueryCallback(int proxy) {
            auto& collider = *static_cast<Collider*>(nodes.GetUserData(proxy));
            if (!runningOnly || collider.isRunning()) visit(collider);
            return true;
        }

        float RayCastCallback(const b2RayCastInput& ray, int proxy) {
            QueryCallback(proxy);
            return ray.maxFraction;
        }
    };

    static b2AABB BoxOf(const Bounds& area) { return {{area.min.x, area.min.y}, {area.max.x, area.max.y}}; }
    int TreeFor(const Collider& collider);

    std::deque<Tree> _trees;
    std::vector<Ref<Collider>> _stale;
};

}  // namespace qinglan
