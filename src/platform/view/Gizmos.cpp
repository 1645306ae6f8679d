/*
 * Gathers shapes into one list by handing the same Gizmos to the running sources in turn; each
 * drawing call appends a shape, so the order of calls is the drawing order.
 */
#include "platform/view/Gizmos.h"

#include "platform/scene/World.h"

namespace qinglan {

Gizmos Gizmos::Collect(World& world) {
    Gizmos gizmos;
    // FindAll gives one component of each object, and an object may carry several sources.
    for (const Component* first : world.FindAll<Component>()) {
        for (const Component* component : first->object().components()) {
            // GizmoSource is not a Component, so only a dynamic cast can tell whether a component
            // is one too.
            const auto* source = dynamic_cast<const GizmoSource*>(component);
            if (source && component->isRunning()) world.Guarded(*component, [&] { source->DrawGizmos(gizmos); });
        }
    }
    return gizmos;
}

void Gizmos::Line(Vec2 from, Vec2 to, Color color) {
    _shapes.emplace_back(LineShape{from, to, color});
}

void Gizmos::Circle(Vec2 center, float radius, Color color, Style style) {
    _shapes.emplace_back(CircleShape{center, radius, color, style});
}

void Gizmos::Box(Vec2 center, Vec2 size, float rotation, Color color, Style style) {
    _shapes.emplace_back(BoxShape{center, size, rotation, color, style});
}

}  // namespace qinglan
