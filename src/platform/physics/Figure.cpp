/*
 * Computes bounds, nearest points, gaps, sweeps and ray hits for circles and rotated boxes. Both
 * are treated as a core box grown by a radius, so several formulas serve either shape. A gap to a
 * circle comes from Overhang; two boxes, and figures that travelled, are compared as hulls by
 * b2Distance.
 */
#include "platform/physics/Figure.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>

#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <limits>

namespace qinglan {
namespace {

constexpr float roundingError = 1e-6f;

Vec2 Across(Vec2 axis) {
    return {-axis.y, axis.x};
}

// The corners of a figure without its radius. They are kept near the origin, where floats are finest.
class Hull {
public:
    // The array has room for two calls, enough for a figure at both ends of its way. The corners
    // need no order, as b2Distance only looks for the farthest one in a direction.
    void Add(const Figure& figure, Vec2 center) {
        const Vec2 along = figure.axis * figure.halfSize.x;
        const Vec2 across = Across(figure.axis) * figure.halfSize.y;
        for (const Vec2 corner : {along + across, along - across, -along - across, across - along}) {
            _corners[_count++] = {center.x + corner.x, center.y + corner.y};
        }
    }

    float DistanceTo(const Hull& other) const {
        b2DistanceInput input;
        input.proxyA.Set(_corners.data(), _count, 0);
        input.proxyB.Set(other._corners.data(), other._count, 0);
        input.transformA.SetIdentity();
        input.transformB.SetIdentity();
        input.useRadii = false;
        b2SimplexCache cache{};
        b2DistanceOutput output{};
        b2Distance(&output, &cache, &input);
        return output.distance < roundingError ? 0 : output.distance;
    }

private:
    std::array<b2Vec2, 8> _corners{};
    int _count = 0;
};

float HullDistance(const Figure& moved, Vec2 travel, const Figure& other) {
    Hull swept;
    swept.Add(moved, {});
    // Travel ends at the present centre, so the other end lies at -travel. A box 1 wide that moved
    // by (3, 0) covers x from -3.5 to 0.5.
    if (travel != Vec2{}) swept.Add(moved, -travel);
    Hull still;
    still.Add(other, other.center - moved.center);
    return swept.DistanceTo(still);
}

// From the box's nearest point to `point`, in the box's own axes.
Vec2 Overhang(const Figure& box, Vec2 point) {
    // Half size (1, 1) and a local point (3, 0.5) leave (2, 0); a point inside leaves (0, 0).
    const Vec2 local{glm::dot(point - box.center, box.axis), glm::dot(point - box.center, Across(box.axis))};
    return local - glm::clamp(local, -box.halfSize, box.halfSize);
}

}  // namespace

Figure Figure::Circle(Vec2 center, float radius) {
    return {.center = center, .radius = std::max(radius, 0.0f)};
}

Figure Figure::Box(Vec2 center, Vec2 size, float degrees) {
    // Quarter turns stay exact.
    Vec2 axis = DirectionOf(degrees);
    // In floats the cosine of 90 degrees is not quite 0, which would tilt the box slightly.
    if (std::abs(axis.x) < roundingError) axis.x = 0;
    if (std::abs(axis.y) < roundingError) axis.y = 0;
    return {.shape = ColliderShape::Box, .center = center, .halfSize = glm::abs(size) * 0.5f, .axis = axis};
}

bool Figure::isSound() const {
    constexpr float largest = reach * reach;
    // NaN fails these comparisons too, so it counts as unsound.
    return std::abs(center.x) <= reach && std::abs(center.y) <= reach && radius + halfSize.x + halfSize.y <= largest &&
           IsFinite(axis);
}

Bounds Figure::bounds() const {
    // A box of half size (1, 1) turned by 45 degrees reaches about 1.41 each way.
    const Vec2 extent = glm::abs(axis) * halfSize.x + glm::abs(Across(axis)) * halfSize.y + radius;
    return {center - extent, center + extent};
}

Vec2 Figure::ClosestPoint(Vec2 point) const {
    if (shape == ColliderShape::Circle) return MoveTowards(center, point, radius);
    const Vec2 overhang = Overhang(*this, point);
    return point - axis * overhang.x - Across(axis) * overhang.y;
}

float Figure::GapTo(const Figure& other) const {
    if (!isSound() || !other.isSound()) return std::numeric_limits<float>::infinity();
    if (other.shape == ColliderShape::Circle) {
        return std::max(Length(Overhang(*this, other.center)) - (radius + other.radius), 0.0f);
    }
    // A circle against a box is swapped so that the branch above answers it; two boxes are left
    // for the hulls.
    return shape == ColliderShape::Circle ? other.GapTo(*this) : HullDistance(*this, {}, other);
}

bool Figure::Passed(const Figure& other, Vec2 travel) const {
    return isSound() && other.isSound() && Length(travel) <= reach &&
           HullDistance(*this, travel, other) <= radius + other.radius;
}

std::optional<float> Figure::Raycast(Vec2 from, Vec2 direction, float distance) const {
    if (!isSound()) return std::nullopt;
    // Box2D reports no hit for a ray that starts inside a shape, so that case is answered first.
    if (Overlaps(Circle(from, 0))) return 0.0f;

    // Box2D measures the fraction in lengths of `direction`: with a unit vector, an edge 4 away
    // gives 4. The ray starts at the origin, and the figure is shifted to match.
    const b2RayCastInput ray{{0, 0}, {direction.x, direction.y}, distance};
    b2Transform place;
    place.p = {center.x - from.x, center.y - from.y};
    place.q.c = axis.x;
    place.q.s = axis.y;
    b2RayCastOutput hit{};
    if (shape == ColliderShape::Circle) {
        b2CircleShape circle;
        circle.m_radius = radius;
        return circle.RayCast(&hit, ray, place, 0) ? std::optional{hit.fraction} : std::nullopt;
    }
    b2PolygonShape box;
    box.SetAsBox(halfSize.x, halfSize.y);
    return box.RayCast(&hit, ray, place, 0) ? std::optional{hit.fraction} : std::nullopt;
}

}  // namespace qinglan
