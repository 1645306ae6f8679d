// Points, directions and boxes in the plane. X grows to the right and Y upward; angles are degrees, counter-clockwise.
#pragma once

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace qinglan {

using Vec2 = glm::vec2;

inline float SquaredLength(Vec2 v) {
    return v.x * v.x + v.y * v.y;
}

inline float Length(Vec2 v) {
    return glm::length(v);
}

inline float Distance(Vec2 a, Vec2 b) {
    return glm::length(a - b);
}

// Vectors are compared with a tolerance, because positions pass through many roundings.
inline bool IsZero(Vec2 v) {
    return SquaredLength(v) < 1e-10f;
}

inline bool IsNear(Vec2 a, Vec2 b) {
    return IsZero(a - b);
}

bool IsFinite(Vec2 v);

// Length 1, or zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 v);

Vec2 Lerp(Vec2 from, Vec2 to, float t);

// At most `step` nearer to `goal`, and exactly there once it is within reach.
Vec2 MoveTowards(Vec2 from, Vec2 goal, float step);

float Radians(float degrees);
float Degrees(float radians);
float AngleOf(Vec2 direction);
Vec2 DirectionOf(float degrees);
Vec2 Rotated(Vec2 v, float degrees);

// An axis-aligned box.
struct Bounds {
    Vec2 min{};
    Vec2 max{};

    static Bounds Around(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }

    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Contains(Vec2 point) const;
    bool Overlaps(const Bounds& other) const;  // edges that touch count
    Vec2 ClosestPoint(Vec2 point) const;

    bool operator==(const Bounds&) const = default;
};

}  // namespace qinglan

template <>
struct fmt::formatter<qinglan::Vec2> : fmt::formatter<fmt::string_view> {
    auto format(qinglan::Vec2 v, fmt::format_context& context) const {
        return fmt::format_to(context.out(), "({:.2f}, {:.2f})", v.x, v.y);
    }
};
