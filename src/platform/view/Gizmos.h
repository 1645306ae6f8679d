// Shapes that show what is otherwise invisible, such as zones, ranges and paths. All are in world units.
#pragma once

#include <variant>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

namespace qinglan {

class World;

class Gizmos {
public:
    enum class Style { Outline, Filled };

    struct LineShape {
        Vec2 from;
        Vec2 to;
        Color color;
    };

    struct CircleShape {
        Vec2 center;
        float radius;
        Color color;
        Style style;
    };

    struct BoxShape {
        Vec2 center;
        Vec2 size;
        float rotation;
        Color color;
        Style style;
    };

    using Shape = std::variant<LineShape, CircleShape, BoxShape>;

    // From every running GizmoSource. It visits every object.
    static Gizmos Collect(World& world);

    void Line(Vec2 from, Vec2 to, Color color);
    void Circle(Vec2 center, float radius, Color color, Style style = Style::Outline);
    void Box(Vec2 center, Vec2 size, float rotation, Color color, Style style = Style::Outline);

    const std::vector<Shape>& shapes() const { return _shapes; }  // in drawing order

private:
    std::vector<Shape> _shapes;
};

class GizmoSource {
public:
    virtual ~GizmoSource() = default;
    virtual void DrawGizmos(Gizmos& gizmos) const = 0;
};

}  // namespace qinglan
