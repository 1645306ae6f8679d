// The local player's selection marker: one object, made on first use, that sits on the selected creature and follows
// it, red on a monster and white on anything else.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class Entity;

class PlayerIndicator : public Component {
public:
    Prefab<Object> indicatorPrefab;
    Ref<Object> indicator;

    void Describe(Fields& f) override;
    void OnDestroy() override;

    void SetViaParent(Object& parent, const Entity& entity);
    void ClearIfNoParent();
};

}  // namespace qinglan
