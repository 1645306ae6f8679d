/*
 * Bakes a flat map into Detour polygons, tile by tile. `Bake` sorts the obstacles by the tiles
 * they touch; for each tile a `TileGrid` marks the cells that an agent's centre cannot enter,
 * Recast turns the open ones into regions, outlines and polygons, and `AddTile` gives these to the
 * mesh. Only when all tiles are in and linked can `MarkIslands` number the connected areas.
 * `NavMesh::polygons` starts all this at its first call, and a step that fails throws.
 */
#include "platform/nav/NavMesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/base/Numbers.h"

namespace qinglan {
namespace {

constexpr int borderCells = 1;  // tells Recast which edges go on in the next tile
// 64 cells and one more on each side: 66.
constexpr int gridCells = NavLayout::tileCells + 2 * borderCells;
constexpr int polygonIdBits = 22;
constexpr int headroomCells = 3;
constexpr float outlineErrorCells = 0.9f;
constexpr float leastMarginCells = 0.75f;  // so that the thinnest wall still covers an unbroken line of cells
// The flags of a polygon that no flood has reached yet; no island may have this number.
constexpr unsigned short noIsland = 0xffff;

using Obstacles = std::vector<const NavLayout::Obstacle*>;

void Require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("the navigation mesh could not be baked");
}

// Takes over what Recast or Detour allocated, so that it is released also when a later step
// throws.
template <class T>
std::unique_ptr<T, void (*)(T*)> Owned(T* made, void (*release)(T*)) {
    Require(made != nullptr);
    return {made, release};
}

float MarginOf(const NavLayout& layout) {
    // At least 0.75 cells on each side makes a wall of no thickness 1.5 cells wide, more than the
    // 1.41 of a cell's diagonal, so it has no gaps at any angle.
    return std::max(layout.agentRadius, layout.cellSize * leastMarginCells);
}

Bounds BoundsOf(const NavLayout::Obstacle& obstacle, float margin) {
    if (obstacle.radius > 0) return Bounds::Around(obstacle.center, Vec2{2 * (obstacle.radius + margin)});
    const Vec2 axis = DirectionOf(obstacle.rotation);
    const Vec2 size = 2.f * (obstacle.halfSize + margin);
    // The box around a turned rectangle: with the margin 4 by 2, turned a quarter, the axis is (0,
    // 1) and the box becomes 2 by 4.
    const Vec2 share{std::abs(axis.x), std::abs(axis.y)};
    return Bounds::Around(obstacle.center, {glm::dot(size, share), size.x * share.y + size.y * share.x});
}

// The cells of one tile and its border, and which of them the centre of an agent cannot enter.
class TileGrid {
public:
    TileGrid(const NavLayout& layout, int column, int row)
        : _layout(layout),
          _corner(Vec2{column, row} * layout.tileSize() - layout.cellSize * borderCells),
          _ground{Vec2{layout.agentRadius}, layout.size - layout.agentRadius} {}

    void Block(const NavLayout::Obstacle& obstacle) {
        const float margin = MarginOf(_layout);
        // The bounds only limit which cells are tested. An obstacle outside the grid is clamped to
        // its edge cells, and the exact test below leaves those uncovered.
        const Bounds bounds = BoundsOf(obstacle, margin);
        const glm::ivec2 first = CellAt(bounds.min);
        const glm::ivec2 last = CellAt(bounds.max);
        const Vec2 axis = DirectionOf(obstacle.rotation);
        for (int y = first.y; y <= last.y; ++y) {
            for (int x = first.x; x <= last.x; ++x) {
                const Vec2 offset = CenterOf(x, y) - obstacle.center;
                // The offset in the obstacle's own axes, so that a turned rectangle is tested like
                // an upright one.
                const float along = std::abs(offset.x * axis.x + offset.y * axis.y);
                const float across = std::abs(offset.y * axis.x - offset.x * axis.y);
                const bool covered =
                    obstacle.radius > 0 ? Length(offset) < obstacle.radius + margin
                                        : along < obstacle.halfSize.x + margin && across < obstacle.halfSize.y + margin;
                if (covered) _blocked[y][x] = true;
            }
        }
    }

    void Fill(rcContext& context, rcHeightfield& field) const {
        const float cell = _layout.cellSize;
        // The map's y becomes Recast's z. All ground is one flat layer of height 1, and a blocked
        // cell simply has no span.
        const float low[3]{_corner.x, 0, _corner.y};
        const float high[3]{_corner.x + gridCells * cell, 1, _corner.y + gridCells * cell};
        Require(rcCreateHeightfield(&context, field, gridCells, gridCells, low, high, cell, cell));
        for (int y = 0; y < gridCells; ++y) {
            for (int x = 0; x < gridCells; ++x) {
                if (_blocked[y][x] || !_ground.Contains(CenterOf(x, y))) continue;
                Require(rcAddSpan(&context, field, x, y, 0, 1, RC_WALKABLE_AREA, 1));
            }
        }
    }

private:
    Vec2 CenterOf(int x, int y) const {
        return {_corner.x + (static_cast<float>(x) + 0.5f) * _layout.cellSize,
                _corner.y + (static_cast<float>(y) + 0.5f) * _layout.cellSize};
    }

    glm::ivec2 CellAt(Vec2 point) const {
        const Vec2 cell = (point - _corner) / _layout.cellSize;
        return {std::clamp(Truncate(cell.x), 0, gridCells - 1), std::clamp(Truncate(cell.y), 0, gridCells - 1)};
    }

    const NavLayout& _layout;
    Vec2 _corner;
    Bounds _ground;
    bool _blocked[gridCells][gridCells]{};
};

void AddTile(dtNavMesh& mesh, const rcPolyMesh& polygons, int column, int row) {
    // A polygon's number has to fit the bits that `Bake` left for it in the id.
    Require(polygons.npolys <= mesh.getParams()->maxPolys);
    // Detour copies the arrays into the tile's data, so they need to live only until
    // `dtCreateNavMeshData` returns.
    const std::vector<unsigned short> flags(polygons.npolys, noIsland);
    dtNavMeshCreateParams tile{};
    tile.verts = polygons.verts;
    tile.vertCount = polygons.nverts;
    tile.polys = polygons.polys;
    tile.polyAreas = polygons.areas;
    tile.polyFlags = flags.data();
    tile.polyCount = polygons.npolys;
    tile.nvp = polygons.nvp;
    tile.tileX = column;
    tile.tileY = row;
    tile.cs = polygons.cs;
    tile.ch = polygons.ch;
    tile.walkableClimb = 1;
    rcVcopy(tile.bmin, polygons.bmin);
    rcVcopy(tile.bmax, polygons.bmax);

    unsigned char* data = nullptr;
    int size = 0;
    Require(dtCreateNavMeshData(&tile, &data, &size));
    const bool added = dtStatusSucceed(mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr));
    // The mesh owns the data only once the tile is added. After a failure it is still ours, and
    // has to be freed before the throw.
    if (!added) dtFree(data);
    Require(added);
}

void BakeTile(dtNavMesh& mesh, const NavLayout& layout, int column, int row, const Obstacles& obstacles) {
    TileGrid grid{layout, column, row};
    for (const NavLayout::Obstacle* obstacle : obstacles) grid.Block(*obstacle);

    rcContext context{false};
    const auto field = Owned(rcAllocHeightfield(), rcFreeHeightField);
    const auto compact = Owned(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    const auto outlines = Owned(rcAllocContourSet(), rcFreeContourSet);
    const auto polygons = Owned(rcAllocPolyMesh(), rcFreePolyMesh);
    grid.Fill(context, *field);
    Require(rcBuildCompactHeightfield(&context, headroomCells, 1, *field, *compact));
    // A tile with no open ground adds nothing to the mesh and is no error.
    if (compact->spanCount == 0) return;
    // The zeros keep even the smallest region, so narrow places stay walkable.
    Require(rcBuildRegionsMonotone(&context, *compact, borderCells, 0, 0));
    Require(rcBuildContours(&context, *compact, outlineErrorCells, 0, *outlines));
    if (outlines->nconts == 0) return;
    Require(rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *polygons));
    if (polygons->npolys > 0) AddTile(mesh, *polygons, column, row);
}

// The lists point into `layout.obstacles`, so the layout has to outlive them unchanged.
std::vector<Obstacles> ObstaclesByTile(const NavLayout& layout) {
    const int columns = layout.columns();
    const int rows = layout.rows();
    std::vector<Obstacles> byTile(static_cast<size_t>(columns) * rows);
    for (const NavLayout::Obstacle& obstacle : layout.obstacles) {
        // The border cell is added so that neighbouring tiles agree about their common edge. With
        // tiles of 16, cells of 0.25 and a margin of 0.5, a circle of radius 1 at x = 17.6 reaches
        // down to 16.1, yet it also goes to column 0, whose border cell it covers.
        const Bounds bounds = BoundsOf(obstacle, MarginOf(layout) + layout.cellSize * borderCells);
        const int lastColumn = std::min(layout.TileAt(bounds.max.x), columns - 1);
        const int lastRow = std::min(layout.TileAt(bounds.max.y), rows - 1);
        // Only the last row and column are cut to the map, so an obstacle wholly beyond the far
        // edge starts after the end and is put in no tile.
        for (int row = layout.TileAt(bounds.min.y); row <= lastRow; ++row) {
            for (int column = layout.TileAt(bounds.min.x); column <= lastColumn; ++column) {
                byTile[row * columns + column].push_back(&obstacle);
            }
        }
    }
    return byTile;
}

// The flags double as the mark for visited: a polygon may be pushed by several neighbours, but
// only its first turn does anything. `island` must not be `noIsland`, or the flood would never
// end.
void FloodIsland(dtNavMesh& mesh, dtPolyRef seed, unsigned short island) {
    std::vector<dtPolyRef> open{seed};
    while (!open.empty()) {
        const dtPolyRef id = open.back();
        open.pop_back();
        const dtMeshTile* tile = nullptr;
        const dtPoly* polygon = nullptr;
        mesh.getTileAndPolyByRefUnsafe(id, &tile, &polygon);
        if (polygon->flags != noIsland) continue;
        mesh.setPolyFlags(id, island);
        for (unsigned link = polygon->firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
            open.push_back(tile->links[link].ref);
        }
    }
}

// Without islands, each wish for a place that cannot be reached would search the whole map.
void MarkIslands(dtNavMesh& mesh) {
    int islands = 0;
    for (int index = 0; index < mesh.getMaxTiles(); ++index) {
        const dtMeshTile* tile = std::as_const(mesh).getTile(index);
        // Slots without a tile have no header.
        for (int i = 0; tile->header && i < tile->header->polyCount; ++i) {
            if (tile->polys[i].flags != noIsland) continue;
            // Numbers run from 1 to 65534 and then start at 1 again. Different flags therefore
            // prove that no way exists, while equal ones may, on a map with that many islands,
            // belong to two of them.
            FloodIsland(mesh, mesh.getPolyRefBase(tile) + i, 1 + islands++ % (noIsland - 1));
        }
    }
}

std::shared_ptr<const dtNavMesh> Bake(const NavLayout& layout) {
    const std::vector<Obstacles> byTile = ObstaclesByTile(layout);
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = layout.tileSize();
    // Rounded up to a power of two, so that tile and polygon numbers share exactly 22 bits: 6
    // tiles become 8, with 524288 polygons each. In a 32-bit id this leaves the 10 bits that
    // Detour demands for its salt.
    params.maxTiles = static_cast<int>(std::bit_ceil(byTile.size()));
    params.maxPolys = (1 << polygonIdBits) / params.maxTiles;

    auto mesh = Owned(dtAllocNavMesh(), dtFreeNavMesh);
    Require(dtStatusSucceed(mesh->init(&params)));
    const int columns = layout.columns();
    for (int tile = 0; IsIndexOf(tile, byTile); ++tile) {
        // The same row by row order as in `ObstaclesByTile`: with 3 columns, tile 7 is column 1 of
        // row 2.
        BakeTile(*mesh, layout, tile % columns, tile / columns, byTile[tile]);
    }
    MarkIslands(*mesh);
    return mesh;
}

}  // namespace

int NavLayout::TileAt(float coordinate) const {
    // Clamped to the most tiles there can be, not to this map's, so the result may lie past the
    // last column or row.
    return std::clamp(Truncate(coordinate / tileSize()), 0, mostTiles);
}

int NavLayout::columns() const {
    // A part of a tile counts as a whole one: a width of 40 with tiles of 16 gives 3. An empty map
    // still has one.
    return std::max(1, Truncate(std::ceil(size.x / tileSize())));
}

int NavLayout::rows() const {
    return std::max(1, Truncate(std::ceil(size.y / tileSize())));
}

const dtNavMesh& NavMesh::polygons() const {
    // Worlds that ask at the same time wait for a single bake. If it throws, the flag stays unset
    // and the next call tries again.
    std::call_once(_baked, [this] { _polygons = Bake(_layout); });
    return *_polygons;
}

}  // namespace qinglan
