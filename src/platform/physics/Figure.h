// A circle or a turned box as it lies in the world, and the exact geometry between two of them.
#pragma once

#include <optional>

#include "platform/base/Geometry.h"

namespace qinglan {

enum class ColliderShape { Circle, Box };

struct Figure {
    // Further out a float no longer tells one tile from the next.
    static constexpr float reach = 1e7f;

    ColliderShape shape = ColliderShape::Circle;
    Vec2 center{};
    float radius = 0;  // of a circle
    Vec2 halfSize{};  // of a box
    Vec2 axis{1, 0};  // along the box's width

    static Figure Circle(Vec2 center, float radius);
    static Figure Box(Vec2 center, Vec2 size, float degrees = 0);

    // A figure that is not finite, or lies out of reach, touches nothing.
    bool isSound() const;

    Bounds bounds() const;
    Vec2 ClosestPoint(Vec2 point) const;  // the point itself when it is inside

    // From edge to edge: 0 when they touch or overlap, infinite when one is not sound.
    float GapTo(const Figure& other) const;
    bool Overlaps(const Figure& other) const { return GapTo(other) <= 0; }

    // Whether it met `other` anywhere on the straight move `travel` that brought it here.
    bool Passed(const Figure& other, Vec2 travel) const;

    // How far along the unit `direction` a ray meets it; 0 from inside.
    std::optional<float> Raycast(Vec2 from, Vec2 direction, float distance) const;
};

}  // namespace qinglan
