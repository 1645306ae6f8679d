/*
 * Files each collider's box in a Box2D dynamic tree. MarkStale only queues a collider; CatchUp
 * later hands it to Place, which compares its current figure and tree with those held, then adds,
 * moves or removes the box. Place can also be called directly.
 */
#include "platform/physics/BroadPhase.h"

#include <utility>

#include "platform/scene/Object.h"

namespace qinglan {
namespace {

// A longer move is a warp, and says nothing about where the collider goes next.
constexpr float longestStride = 1;

}  // namespace

void BroadPhase::MarkStale(Collider& collider) {
    if (!std::exchange(collider._stale, true)) _stale.emplace_back(collider);
}

void BroadPhase::CatchUp() {
    for (const Ref<Collider>& collider : _stale) {
        // The flag is already off if Place was called directly in the meantime, or if an earlier
        // entry for the same collider was handled.
        if (collider && std::exchange(collider->_stale, false)) Place(*collider);
    }
    _stale.clear();
}

void BroadPhase::Place(Collider& collider) {
    collider._stale = false;
    const Figure before = std::exchange(collider._placed, collider.figure());
    if (!collider.isRunning() || !collider._placed.isSound()) return Remove(collider);

    const int tree = TreeFor(collider);
    const b2AABB box = BoxOf(collider._placed.bounds());
    // A collider in no tree has `_tree` -1, so its first placing comes here too.
    if (tree != collider._tree) {
        Remove(collider);
        collider._tree = tree;
        collider._proxy = _trees[tree].nodes.CreateProxy(box, &collider);
        collider._regrown = true;
        return;
    }
    Vec2 stride = collider._placed.center - before.center;
    if (Length(stride) > longestStride) stride = {};
    // MoveProxy stretches a new box along the stride, and returns false when it keeps the old one.
    if (_trees[tree].nodes.MoveProxy(collider._proxy, box, {stride.x, stride.y})) collider._regrown = true;
}

// Needs `_tree` to be 0 or more.
Bounds BroadPhase::HeldBox(const Collider& collider) const {
    const b2AABB& box = _trees[collider._tree].nodes.GetFatAABB(collider._proxy);
    return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

void BroadPhase::Remove(Collider& collider) {
    if (collider._tree >= 0) _trees[std::exchange(collider._tree, -1)].nodes.DestroyProxy(collider._proxy);
}

int BroadPhase::TreeFor(const Collider& collider) {
    const Layer layer = collider.object().layer;
    int index = 0;
    for (const Tree& tree : _trees) {
        if (tree.layer == layer && tree.isTrigger == collider.isTrigger) return index;
        ++index;
    }
    // No tree is ever taken out, so the indexes kept in `_tree` stay valid.
    Tree& added = _trees.emplace_back();
    added.layer = layer;
    added.isTrigger = collider.isTrigger;
    return index;
}

}  // namespace qinglan
