// The areas of a map that change the rules for whoever stands in them: no fighting in a safe zone, players may fight
// each other in a player-killing zone, seeds grow in a planting zone. Each sits on an object with a box-shaped trigger
// collider; the creatures that touch it keep the flags (Entity). The colours only draw the zone in the editor's view.
#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace qinglan {

class Zone : public Component {
public:
    Color gizmoColor{0, 1, 1, 0.25f};
    Color gizmoWireColor{1, 1, 1, 0.8f};

    void Describe(Fields& f) override {
        f.value("gizmoColor", gizmoColor);
        f.value("gizmoWireColor", gizmoWireColor);
    }
};

class SafeZone : public Zone {};
class PKZone : public Zone {};
class PlantZone : public Zone {};

}  // namespace qinglan
