/*
 * Draws a zone in its two colours over the box collider of the same object, so the picture follows
 * the trigger that creatures touch.
 */
#include "core/world/Zones.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void Zone::Describe(Fields& f) {
    f.value("gizmoColor", gizmoColor);
    f.value("gizmoWireColor", gizmoWireColor);
}

void Zone::DrawGizmos(Gizmos& gizmos) const {
    const auto* box = object().Get<BoxCollider>();
    if (!box) return;
    const Vec2 scale = object().scale();
    const Vec2 center = object().ToWorld(box->offset);
    // A 2 by 1 box on an object scaled (3, 2) is drawn 6 by 2.
    const Vec2 size = box->size * scale;
    gizmos.Box(center, size, object().rotation(), gizmoColor, Gizmos::Style::Filled);
    gizmos.Box(center, size, object().rotation(), gizmoWireColor, Gizmos::Style::Outline);
}

}  // namespace qinglan
