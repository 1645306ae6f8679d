// A trigger that carries a player of high enough level to another place of the scene.
#pragma once

#include "platform/physics/TriggerListener.h"
#include "platform/scene/Component.h"

namespace qinglan {

class Portal : public Component, public TriggerListener {
public:
    int requiredLevel = 1;
    Ref<Object> destination;

    void Describe(Fields& f) override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace qinglan
