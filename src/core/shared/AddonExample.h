// The shape of an add-on component: events that content binds, and a routine that content may bind to an event.
#pragma once

#include "core/shared/CoreEvents.h"
#include "platform/replication/Replicated.h"

namespace qinglan {

class AddonExample : public Replicated {
public:
    Event<> TestEvent;
    StringEvent TestEventString;

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;

    void OnDeath();
};

}  // namespace qinglan
