// The walkable polygons of a map. They are baked on first use, because most scenes that are loaded are never entered,
// and then shared by every world. Private to this folder.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/Geometry.h"

class dtNavMesh;

namespace qinglan {

// What a mesh is baked from, measured from the lower left corner of the map.
struct NavLayout {
    static constexpr int tileCells = 64;
    static constexpr int mostTiles = 8192;  // a polygon's id has 22 bits for its tile and its number there

    struct Obstacle {
        Vec2 center{};
        Vec2 halfSize{};
        float rotation = 0;
        float radius = 0;  // above 0 for a circle
    };

    Vec2 size{};
    float agentRadius = 0;
    float cellSize = 0;
    std::vector<Obstacle> obstacles;

    float tileSize() const { return cellSize * tileCells; }
    int TileAt(float coordinate) const;
    int columns() const;
    int rows() const;
};

class NavMesh {
public:
    explicit NavMesh(NavLayout layout) : _layout(std::move(layout)) {}

    const NavLayout& layout() const { return _layout; }

    // Detour's X and Z are the plane. Polygons have the same flags when they lie on one island: a way joins them.
    const dtNavMesh& polygons() const;

private:
    NavLayout _layout;
    mutable std::once_flag _baked;
    mutable std::shared_ptr<const dtNavMesh> _polygons;
};

}  // namespace qinglan
