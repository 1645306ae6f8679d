/*
 * Implements the plane geometry: vector steps, conversions between angles and directions, and box
 * tests. Angles pass through Radians and Degrees, because the standard functions work in radians.
 */
#include "platform/base/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qinglan {

bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

Vec2 Normalized(Vec2 v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : Vec2{};
}

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    // t is not limited, so values outside 0 to 1 go beyond the two ends.
    return from + (to - from) * t;
}

Vec2 MoveTowards(Vec2 from, Vec2 goal, float step) {
    const float distance = Distance(from, goal);
    // The test for zero matters when step is negative: the second test would fail and the division
    // below would be by zero.
    if (distance == 0 || distance <= step) return goal;
    return from + (goal - from) / distance * step;
}

float Radians(float degrees) {
    return degrees * (std::numbers::pi_v<float> / 180);
}

float Degrees(float radians) {
    return radians * (180 / std::numbers::pi_v<float>);
}

float AngleOf(Vec2 direction) {
    // Results run from -180 to 180; a direction straight up gives 90.
    return Degrees(std::atan2(direction.y, direction.x));
}

Vec2 DirectionOf(float degrees) {
    return {std::cos(Radians(degrees)), std::sin(Radians(degrees))};
}

Vec2 Rotated(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const Vec2 turn = DirectionOf(degrees);
    // Turning (1, 0) by 90 degrees gives (0, 1), up to rounding.
    return {v.x * turn.x - v.y * turn.y, v.x * turn.y + v.y * turn.x};
}

bool Bounds::Contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

bool Bounds::Overlaps(const Bounds& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
}

Vec2 Bounds::ClosestPoint(Vec2 point) const {
    // std::clamp requires min to be no greater than max on both axes.
    return {std::clamp(point.x, min.x, max.x), std::clamp(point.y, min.y, max.y)};
}

}  // namespace qinglan
