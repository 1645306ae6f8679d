// Inherit this beside Component to hear of the contacts of the colliders on the same object, and of those on children
// that have no listener of their own. Two enabled colliders are in contact while they overlap, if one is a trigger,
// they are on different objects, and their layers touch.
//
// Each fixed step tells the exits, then the stays, then the enters; the exit of a collider that is destroyed is told
// at the end of that frame. A listener may move, create, disable and destroy colliders, and run queries.
#pragma once

namespace qinglan {

class Collider;

class TriggerListener {
public:
    virtual ~TriggerListener() = default;

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Asked when a contact with `other` begins. Only the contacts that someone wants are visited in every later step,
    // so a listener that only cares for some colliders says so here rather than in its stay.
    virtual bool WantsTriggerStay(const Collider& /*other*/) const { return false; }
};

}  // namespace qinglan
