/*
 * Answers area, pick and ray queries over the world's colliders. The broad phase narrows the world
 * down to candidates, and each candidate's figure then decides exactly. A change only marks its
 * collider stale, so a query has to call CatchUp before it searches. The order of results comes
 * from the colliders' `_order`, not from the search.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <tuple>

#include "platform/physics/BroadPhase.h"
#include "platform/physics/Contacts.h"

namespace qinglan {
namespace {

bool IsPickable(const Collider& collider) {
    return collider.object().layer != Layer::IgnoreRaycast;
}

}  // namespace

// The contacts are built on the broad phase, so `_broadPhase` has to stay declared first: it is
// then made before them and destroyed after them.
Physics::Physics(World& world)
    : _broadPhase(std::make_unique<BroadPhase>()), _contacts(std::make_unique<Contacts>(world, *_broadPhase)) {}

// Defined here because the unique_ptrs need the complete BroadPhase and Contacts to delete them.
Physics::~Physics() = default;

template <class Visit>
void Physics::ForEachOverlapping(const Figure& area, Visit visit) {
    if (!area.isSound()) return;
    _broadPhase->CatchUp();
    _broadPhase->Query(area.bounds(), [&](Collider& collider) {
        if (collider.figure().Overlaps(area)) visit(collider);
    });
}

std::vector<Collider*> Physics::Overlapping(const Figure& area) {
    std::vector<Collider*> found;
    ForEachOverlapping(area, [&](Collider& collider) { found.push_back(&collider); });
    std::ranges::sort(found, {}, &Collider::_order);
    return found;
}

std::vector<Collider*> Physics::OverlapCircle(Vec2 center, float radius) {
    return Overlapping(Figure::Circle(center, radius));
}

std::vector<Collider*> Physics::OverlapBox(Vec2 center, Vec2 size) {
    return Overlapping(Figure::Box(center, size));
}

std::vector<Collider*> Physics::OverlapPoint(Vec2 point) {
    return OverlapCircle(point, 0);
}

int Physics::OverlapCircle(Vec2 center, float radius, std::span<Collider*> buffer) {
    if (buffer.empty()) return 0;

    // A heap with the youngest on top, which makes way when the buffer is full.
    size_t count = 0;
    ForEachOverlapping(Figure::Circle(center, radius), [&](Collider& collider) {
        if (count == buffer.size()) {
            // With room for two and the orders 5, 9 and 3, the 3 finds 9 on top: 9 is popped to
            // the last slot, 3 overwrites it, and the final sort gives 3, 5.
            if (collider._order > buffer.front()->_order) return;
            std::ranges::pop_heap(buffer.first(count--), {}, &Collider::_order);
        }
        buffer[count++] = &collider;
        std::ranges::push_heap(buffer.first(count), {}, &Collider::_order);
    });
    std::ranges::sort_heap(buffer.first(count), {}, &Collider::_order);
    return static_cast<int>(count);
}

Collider* Physics::Pick(Vec2 point, bool (*accepts)(const Object&)) {
    const auto rank = [&](const Collider& collider) {
        // Tuples compare from the left and false sorts before true, so distance only counts
        // between two of a kind, and the older one settles a tie.
        return std::tuple{collider.isTrigger, SquaredLength(collider.figure().center - point), collider._order};
    };
    Collider* best = nullptr;
    ForEachOverlapping(Figure::Circle(point, 0), [&](Collider& collider) {
        if (accepts && !accepts(collider.object())) return;
        if (IsPickable(collider) && (!best || rank(collider) < rank(*best))) best = &collider;
    });
    return best;
}

RayHit Physics::Raycast(Vec2 from, Vec2 direction, float distance) {
    // A NaN distance fails the comparison too. An infinite one passes and is cut to the reach
    // below, which keeps the end point finite.
    const bool sound = Figure::Circle(from, 0).isSound() && IsFinite(direction) && distance >= 0;
    if (!sound) return {};
    direction = Normalized(direction);
    distance = std::min(distance, Figure::reach);

    RayHit nearest;
    _broadPhase->CatchUp();
    _broadPhase->QueryLine(from, from + direction * distance, [&](Collider& collider) {
        if (!IsPickable(collider)) return;
        const std::optional<float> hit = collider.figure().Raycast(from, direction, distance);
        if (!hit) return;
        // At equal distance the older collider wins, whatever the order of the visits.
        if (nearest && std::pair{nearest.distance, nearest.collider->_order} < std::pair{*hit, collider._order}) return;
        nearest = {&collider, from + direction * *hit, *hit};
    });
    return nearest;
}

void Physics::AfterFixedUpdates() {
    _contacts->Step();
}

void Physics::NoteChange(Collider& collider) {
    _broadPhase->MarkStale(collider);
    _contacts->MarkChanged(collider);
}

void Physics::Remove(Collider& collider) {
    _broadPhase->Remove(collider);
    _contacts->EndAll(collider);
    _contacts->Forget(collider);
}

}  // namespace qinglan
