// Works out which trigger contacts begin and end, from the colliders that changed, and tells the listeners. Contacts
// only change in Step and EndAll, so whatever a listener does counts from the next step. Private to this folder.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"

namespace qinglan {

class BroadPhase;
class TriggerListener;

class Contacts {
public:
    Contacts(World& world, BroadPhase& broadPhase) : _world(world), _broadPhase(broadPhase) {}

    void MarkChanged(Collider& collider);
    void Step();
    void EndAll(Collider& collider);
    void Forget(Collider& collider);  // as one near it: before it leaves the world, or when its held box is regrown

private:
    using Key = std::pair<uint64_t, uint64_t>;

    struct Pair {
        Collider* a;
        Collider* b;

        Key key() const { return {a->_order, b->_order}; }
    };

    static Pair OldestFirst(Collider& a, Collider& b);
    static void SortOnce(std::vector<Pair>& pairs);
    static bool IsPresent(const Collider& collider);
    static std::vector<Collider::Contact>::iterator PlaceOf(Collider& self, const Collider& other);

    bool MayTouch(const Collider& a, const Collider& b) const;
    auto TreesWantedBy(const Collider& collider) const;
    void Meet(Collider& collider);
    void FindEnded(Collider& collider);
    void FindBegun(Collider& collider);
    void Begin(Collider& a, Collider& b);
    void End(Collider& a, Collider& b);
    void Announce(Collider& self, Collider& other);
    bool Unlink(Collider& self, const Collider& other);
    void Tell(Collider& self, Collider& other, void (TriggerListener::*callback)(Collider&));

    World& _world;
    BroadPhase& _broadPhase;
    std::vector<Ref<Collider>> _changed;
    std::map<Key, Pair> _stays;  // `a` has a listener that wants to hear of `b`
    uint64_t _searches = 0;  // for contacts begun, each with a number of its own

    // Only used within a step; kept for their capacity.
    std::vector<Collider*> _examined;
    std::vector<Pair> _ended;
    std::vector<Pair> _begun;
};

}  // namespace qinglan
