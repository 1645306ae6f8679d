// The marks of the world's zones: safe ground, ground where players may fight each other, ground where seeds grow.
// Each sits on a box-shaped trigger; a creature that touches one sets its flag (see Entity), and the marks only keep
// the colours in which the zone is drawn.
#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/view/Gizmos.h"

namespace qinglan {

class Zone : public Component, public GizmoSource {
public:
    Color gizmoColor{0, 1, 1, 0.25f};
    Color gizmoWireColor{1, 1, 1, 0.8f};

    void Describe(Fields& f) override;
    void DrawGizmos(Gizmos& gizmos) const override;
};

class SafeZone : public Zone {};
class PKZone : public Zone {};
class PlantZone : public Zone {};

}  // namespace qinglan
