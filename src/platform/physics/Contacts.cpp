#include "platform/physics/Contacts.h"

#include <algorithm>
#include <glm/common.hpp>

#include "platform/physics/BroadPhase.h"
#include "platform/physics/TriggerListener.h"
#include "platform/scene/World.h"

namespace qinglan {
namespace {

// The listeners are those of the nearest object, from the collider's own up, that has any. Each contact that begins
// or ends asks for them, so they are read from what the object remembers rather than by a cast of each component up
// the tree. A listener may add components, which makes that answer stale: it is asked anew for each, by index, and a
// component added goes last, where a walk of the components by index would meet it too.
template <class Visit>
void ForEachListener(const Collider& collider, Visit visit) {
    for (const Object* object = &collider.object(); object; object = object->parent()) {
        if (object->Each<TriggerListener>().empty()) continue;
        for (size_t i = 0;; ++i) {
            const auto listeners = object->Each<TriggerListener>();
            if (i >= listeners.size()) return;
            TriggerListener& listener = *listeners[i];
            visit(dynamic_cast<Component&>(listener), listener);
        }
    }
}

}  // namespace

void Contacts::MarkChanged(Collider& collider) {
    if (!std::exchange(collider._changed, true)) _changed.emplace_back(collider);
}

void Contacts::Step() {
    _examined.clear();
    _ended.clear();
    _begun.clear();
    for (const Ref<Collider>& collider : _changed) {
        if (collider) _examined.push_back(collider.get());
    }
    _changed.clear();

    for (Collider* collider : _examined) _broadPhase.Place(*collider);
    _broadPhase.CatchUp();
    for (Collider* collider : _examined) {
        if (!collider->_regrown) continue;
        Forget(*collider);
        collider->_meeting = true;
    }
    for (Collider* collider : _examined) {
        if (collider->_meeting) Meet(*collider);
    }
    for (Collider* collider : _examined) collider->_meeting = false;
    for (Collider* collider : _examined) {
        FindEnded(*collider);
        FindBegun(*collider);
    }
    for (Collider* collider : _examined) {
        collider->_regrown = false;
        collider->_changed = false;
        collider->_interrupted = false;
        // What it only brushed on its way has to be left again, even if it stops here.
        if (std::exchange(collider->_travel, {}) != Vec2{}) MarkChanged(*collider);
    }

    SortOnce(_ended);
    SortOnce(_begun);
    for (const Pair& pair : _ended) End(*pair.a, *pair.b);
    for (const auto& [key, pair] : _stays) {
        if (IsPresent(*pair.a) && IsPresent(*pair.b)) Tell(*pair.a, *pair.b, &TriggerListener::OnTriggerStay);
    }
    for (const Pair& pair : _begun) Begin(*pair.a, *pair.b);
}

void Contacts::EndAll(Collider& collider) {
    while (!collider._contacts.empty()) End(collider, *collider._contacts.back().other);
}

void Contacts::Forget(Collider& collider) {
    for (Collider* other : collider._near) {
        std::vector<Collider*>& near = other->_near;
        const auto place = std::ranges::find(near, &collider);
        *place = near.back();
        near.pop_back();
    }
    collider._near.clear();
}

Contacts::Pair Contacts::OldestFirst(Collider& a, Collider& b) {
    return a._order < b._order ? Pair{&a, &b} : Pair{&b, &a};
}

void Contacts::SortOnce(std::vector<Pair>& pairs) {
    std::ranges::sort(pairs, {}, &Pair::key);
    pairs.erase(std::ranges::unique(pairs, {}, &Pair::key).begin(), pairs.end());
}

bool Contacts::IsPresent(const Collider& collider) {
    return collider.isRunning() && !collider._interrupted;
}

std::vector<Collider::Contact>::iterator Contacts::PlaceOf(Collider& self, const Collider& other) {
    return std::ranges::lower_bound(self._contacts, other._order, {}, &Collider::Contact::order);
}

bool Contacts::MayTouch(const Collider& a, const Collider& b) const {
    return (a.isTrigger || b.isTrigger) && &a.object() != &b.object() &&
           _world.content().layers().Touch(a.object().layer, b.object().layer);
}

// Whether two colliders may touch at all changes only with a layer or with being a trigger, and either change takes
// the collider to another tree: what stays in its tree keeps every contact that it may have.
void Contacts::FindEnded(Collider& collider) {
    const bool present = IsPresent(collider);
    const bool mayHaveLeftItsLayer = collider._regrown;
    for (const Collider::Contact& contact : collider._contacts) {
        Collider& other = *contact.other;
        if (present && (!mayHaveLeftItsLayer || MayTouch(collider, other)) &&
            collider._placed.Overlaps(other._placed)) {
            continue;
        }
        _ended.push_back(OldestFirst(collider, other));
    }
}

auto Contacts::TreesWantedBy(const Collider& collider) const {
    return [&collider, &layers = _world.content().layers()](Layer layer, bool isTrigger) {
        return (isTrigger || collider.isTrigger) && layers.Touch(layer, collider.object().layer);
    };
}

// Both sides learn of each other, except one that meets its own neighbours in the same step: its search finds the
// other, as held boxes that meet meet either way.
void Contacts::Meet(Collider& collider) {
    if (collider._tree < 0) return;
    _broadPhase.QueryHeld(_broadPhase.HeldBox(collider), TreesWantedBy(collider), [&](Collider& other) {
        if (&other.object() == &collider.object()) return;
        collider._near.push_back(&other);
        if (!other._meeting) other._near.push_back(&collider);
    });
}

void Contacts::FindBegun(Collider& collider) {
    if (collider._tree < 0) return;

    // Those it is linked with are marked first, as nearly every collider near one in a crowd is in contact with it:
    // a mark read on the other, whose fields are read anyway, in place of a search of its contacts for each.
    const uint64_t search = ++_searches;
    for (const Collider::Contact& contact : collider._contacts) contact.other->_linkedIn = search;

    const Vec2 travel = collider._travel;
    const Bounds here = collider._placed.bounds();
    const Bounds way{glm::min(here.min, here.min - travel), glm::max(here.max, here.max - travel)};
    const auto visit = [&](Collider& other) {
        const bool linked = other._linkedIn == search;
        if ((linked && IsPresent(collider) && IsPresent(other)) || !MayTouch(collider, other)) return;
        if (collider._placed.Overlaps(other._placed) ||
            (travel != Vec2{} && collider._placed.Passed(other._placed, travel))) {
            _begun.push_back(OldestFirst(collider, other));
        }
    };

    // What its way meets lies within its held box, and so among the colliders near it: the trees need not be
    // searched, which is most of what a step costs a crowd that walks.
    const Bounds held = _broadPhase.HeldBox(collider);
    if (held.Contains(way.min) && held.Contains(way.max)) {
        for (Collider* other : collider._near) {
            if (other->_tree >= 0 && other->isRunning()) visit(*other);
        }
        return;
    }
    _broadPhase.Query(way, TreesWantedBy(collider), visit);
}

void Contacts::Begin(Collider& a, Collider& b) {
    if (!IsPresent(a) || !IsPresent(b)) return;
    a._contacts.insert(PlaceOf(a, b), {b._order, &b});
    b._contacts.insert(PlaceOf(b, a), {a._order, &a});
    Announce(a, b);
    Announce(b, a);
}

void Contacts::End(Collider& a, Collider& b) {
    const bool aKnew = Unlink(a, b);
    const bool bKnew = Unlink(b, a);
    if (aKnew) Tell(a, b, &TriggerListener::OnTriggerExit);
    if (bKnew) Tell(b, a, &TriggerListener::OnTriggerExit);
}

void Contacts::Announce(Collider& self, Collider& other) {
    if (other.object().isDoomed()) return;
    PlaceOf(self, other)->announced = true;
    Tell(self, other, &TriggerListener::OnTriggerEnter);

    const Pair pair{&self, &other};
    ForEachListener(self, [&](const Component&, const TriggerListener& listener) {
        if (listener.WantsTriggerStay(other)) _stays.emplace(pair.key(), pair);
    });
}

bool Contacts::Unlink(Collider& self, const Collider& other) {
    const auto place = PlaceOf(self, other);
    const bool announced = place->announced;
    self._contacts.erase(place);
    _stays.erase({self._order, other._order});
    return announced;
}

void Contacts::Tell(Collider& self, Collider& other, void (TriggerListener::*callback)(Collider&)) {
    const bool isExit = callback == &TriggerListener::OnTriggerExit;
    const bool isStay = callback == &TriggerListener::OnTriggerStay;
    ForEachListener(self, [&](const Component& component, TriggerListener& listener) {
        if (!component.isRunning() || (!isExit && other.object().isDoomed())) return;
        if (isStay && !listener.WantsTriggerStay(other)) return;
        _world.Guarded(component, [&] { (listener.*callback)(other); });
    });
}

}  // namespace qinglan
