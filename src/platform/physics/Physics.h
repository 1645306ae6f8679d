// A world's enabled colliders: what lies where, and their trigger contacts. Queries see every move at once, include
// triggers, leave out what is about to be destroyed, and list colliders in the order they were created. An argument
// that is not finite finds nothing, except that a ray may be endless.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/World.h"

namespace qinglan {

class BroadPhase;
class Contacts;

struct RayHit {
    Collider* collider = nullptr;
    Vec2 point{};
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
};

class Physics : public System {
public:
    explicit Physics(World& world);
    ~Physics() override;

    static Physics& Of(World& world) { return world.Service<Physics>(); }

    std::vector<Collider*> OverlapCircle(Vec2 center, float radius);
    std::vector<Collider*> OverlapBox(Vec2 center, Vec2 size);
    std::vector<Collider*> OverlapPoint(Vec2 point);

    // Fills the buffer with the first that fit, without allocating, and counts them.
    int OverlapCircle(Vec2 center, float radius, std::span<Collider*> buffer);

    // What the pointer means: a body before a trigger, then the nearest centre. Both of these skip the layer
    // IgnoreRaycast.
    Collider* Pick(Vec2 point, bool (*accepts)(const Object&) = nullptr);

    // The nearest hit. A ray that starts inside a collider hits it at distance 0.
    RayHit Raycast(Vec2 from, Vec2 direction, float distance);

    void AfterFixedUpdates() override;

private:
    friend class Collider;

    void NoteChange(Collider& collider);
    void Remove(Collider& collider);

    template <class Visit>
    void ForEachOverlapping(const Figure& area, Visit visit);
    std::vector<Collider*> Overlapping(const Figure& area);

    std::unique_ptr<BroadPhase> _broadPhase;
    std::unique_ptr<Contacts> _contacts;
};

}  // namespace qinglan
