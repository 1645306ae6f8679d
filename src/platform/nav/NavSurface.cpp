/*
 * Builds a navigation mesh while the component is validated and lends it to the world while the
 * component is enabled. Validation checks the numbers first, then gathers the obstacles and
 * builds, so a failed check leaves the mesh as it was. Enabling does nothing without a mesh.
 */
#include "platform/nav/NavSurface.h"

#include <cmath>
#include <glm/common.hpp>

#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

constexpr float smallestCell = 0.01f;
constexpr float largestCell = 1;

bool HasArea(Vec2 size) {
    return IsFinite(size) && size.x > 0 && size.y > 0;
}

// Walks the object and its children, and leaves out an inactive child with all that is below it.
// Positions become relative to the corner of the surface.
void CollectObstacles(const Object& object, Vec2 origin, std::vector<NavLayout::Obstacle>& obstacles) {
    for (const NavObstacle* obstacle : object.GetAll<NavObstacle>()) {
        if (!obstacle->enabled()) continue;
        // A mirrored object has a negative scale, but extents must not be negative: a size of 4 by
        // 2 at a scale of (-2, 1) gives half extents of 4 and 1. A circle stays a circle by taking
        // the larger scale.
        const Vec2 scale = glm::abs(object.scale());
        obstacles.push_back({object.position() - origin, obstacle->size * scale * 0.5f, object.rotation(),
                             obstacle->radius * std::max(scale.x, scale.y)});
    }
    for (const Object* child : object.children()) {
        if (child->activeSelf()) CollectObstacles(*child, origin, obstacles);
    }
}

}  // namespace

void NavObstacle::Describe(Fields& f) {
    f.value("size", size);
    f.value("radius", radius);
}

void NavObstacle::OnValidate(Validation& check) {
    const bool isBox = HasArea(size) && radius == 0;
    const bool isCircle = std::isfinite(radius) && radius > 0 && IsZero(size);
    if (!isBox && !isCircle) check.Fail("an obstacle of no clear shape, expected either a size or a radius above 0");
}

void NavSurface::Describe(Fields& f) {
    f.required("size", size);
    f.value("agentRadius", agentRadius);
    f.value("cellSize", cellSize);
    f.derived(_mesh);
}

void NavSurface::OnValidate(Validation& check) {
    // The negated comparison also catches NaN.
    if (!(cellSize >= smallestCell && cellSize <= largestCell)) {
        return check.Fail(fmt::format("a cellSize of {}, expected {} to {}", cellSize, smallestCell, largestCell));
    }
    if (!(agentRadius >= 0)) return check.Fail("a negative agentRadius, expected 0 or more");
    // The radius is lost on both sides: a width of 0.5 with a radius of 0.25 leaves 0 and fails.
    // An infinite radius fails here too.
    if (!HasArea(size - 2 * agentRadius)) return check.Fail("no room to walk, expected a size wider than an agent");

    NavLayout layout{size, agentRadius, cellSize};
    // Multiplied in 64 bits, as the product of two ints could overflow before it is compared.
    if (int64_t{layout.columns()} * layout.rows() > NavLayout::mostTiles) {
        return check.Fail("too many cells, expected a smaller size or a larger cellSize");
    }
    CollectObstacles(object(), position(), layout.obstacles);
    _mesh = std::make_shared<const NavMesh>(std::move(layout));
}

void NavSurface::OnEnable() {
    if (_mesh) Navigation::Of(world()).AddSurface(*this);
}

void NavSurface::OnDisable() {
    // Needs no check for a mesh, since removing a surface that was not added changes nothing.
    Navigation::Of(world()).RemoveSurface(*this);
}

}  // namespace qinglan
