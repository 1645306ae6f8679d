// The outline of an object, for queries, distances and trigger contacts. It follows the object's position, rotation
// and scale. Its geometry is exact and current, also while it is disabled and on a template.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Figure.h"
#include "platform/scene/Component.h"

namespace qinglan {

class Physics;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{};

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnMoved() override;

    virtual Figure figure() const = 0;
    ColliderShape shape() const { return figure().shape; }
    Bounds bounds() const { return figure().bounds(); }
    Vec2 ClosestPoint(Vec2 point) const { return figure().ClosestPoint(point); }

    // Call this after code changed a field, or the object's layer, of a collider that stands still.
    void Refresh();

    // Calls `visit(Collider&)` for each contact, oldest collider first. A contact is among them while its enter is
    // told, and no longer while its exit is.
    template <class Visit>
    void ForEachTouching(Visit&& visit) const {
        for (const Contact& contact : _contacts) visit(*contact.other);
    }

private:
    friend class BroadPhase;
    friend class Contacts;
    friend class Physics;
    friend class RigidBody;

    struct Contact {
        uint64_t order;
        Collider* other;
        bool announced = false;  // an exit is only told after an enter
    };

    Physics* _physics = nullptr;  // from the first OnEnable to OnDestroy
    uint64_t _order = 0;  // of creation

    // In the broad phase.
    Figure _placed;
    int _tree = -1;
    int _proxy = -1;
    uint64_t _linkedIn = 0;  // the last search for contacts begun whose collider was in contact with it
    bool _stale = false;
    bool _regrown = false;  // its held box was made anew since the last fixed step
    bool _meeting = false;  // looking for its neighbours in this step

    // The colliders on layers that touch it whose held boxes met its own when one of the two was last regrown. As
    // long as it moves within its held box, a new contact can only be among them.
    std::vector<Collider*> _near;

    // Since the last fixed step.
    bool _changed = false;
    bool _interrupted = false;  // was disabled, so its contacts end even if it is back
    Vec2 _travel{};  // by velocity; a warp touches nothing on its way

    std::vector<Contact> _contacts;
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    Figure figure() const override;
};

class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    Figure figure() const override;
};

struct ColliderDistance {
    float distance = 0;  // from edge to edge; 0 when they overlap
    bool overlapping = false;  // or touching
};

ColliderDistance DistanceBetween(const Collider& a, const Collider& b);

}  // namespace qinglan
