/*
 * Answers questions about one mesh by shifting world points into mesh coordinates and asking
 * Detour. A question starts with a nearest point, whose polygon and island the later steps work
 * from. For a path, Route picks two ends, one of the two searches fills the corridor with
 * polygons, and PullTight turns that corridor into corners. Both searches share the corridor and
 * turn buffers, but each fills and empties them within one call, so a search at once may run
 * between two slices of the other. The nodes do have to last from slice to slice, so each search
 * has its own Detour query.
 */
#include "platform/nav/NavQuery.h"

#include <algorithm>
#include <glm/common.hpp>
#include <limits>
#include <new>

namespace qinglan {
namespace {

constexpr float onMeshTolerance = 0.002f;
constexpr float seamStep = 0.02f;
constexpr int mostSeams = 16;
constexpr float longestSlide = 64;
constexpr int mostSlidePolygons = 16;
constexpr int fewestNodes = 64;
constexpr int mostNodes = 65535;
constexpr int nodesPerPolygon = 4;  // Detour keeps one for each side that a tile is entered from
constexpr int longestCorridor = 4096;

// Sizes the node pool by the polygons of the tiles that are filled; a tile without a header is an
// empty slot. 1000 polygons give 64 + 4 * 1000 = 4064 nodes, and from 16368 polygons on the cap of
// 65535 holds.
int NodesFor(const dtNavMesh& mesh) {
    int nodes = fewestNodes;
    for (int index = 0; index < mesh.getMaxTiles(); ++index) {
        if (const dtMeshHeader* header = mesh.getTile(index)->header) nodes += nodesPerPolygon * header->polyCount;
    }
    return std::min(nodes, mostNodes);
}

// Whether the polygon lies further from the point on the map than the square root of `least`, as the box of its
// corners does: what its closest point would show, asked of its corners alone. Most polygons of a tile lie beyond
// the reach of a search. The box is taken a little the nearer, so that one at the reach is still measured exactly.
bool LiesBeyond(const dtMeshTile& tile, const dtPoly& polygon, float x, float y, float least) {
    // The box starts inside out, so the first corner sets all four sides.
    float lowX = std::numeric_limits<float>::infinity();
    float lowY = lowX;
    float highX = -lowX;
    float highY = -lowX;
    for (int corner = 0; corner < polygon.vertCount; ++corner) {
        const float* at = &tile.verts[3 * polygon.verts[corner]];
        lowX = std::min(lowX, at[0]);
        highX = std::max(highX, at[0]);
        lowY = std::min(lowY, at[2]);
        highY = std::max(highY, at[2]);
    }
    // How far the point is outside the box on each axis, 0 when it is between the sides. For a box
    // from 2 to 5 and x = 1 this is max(1, 0, -4) = 1.
    const float outsideX = std::max({lowX - x, 0.0f, x - highX});
    const float outsideY = std::max({lowY - y, 0.0f, y - highY});
    return outsideX * outsideX + outsideY * outsideY > least * 1.001f + 1e-6f;
}

}  // namespace

// The reference to the polygons stays valid because the shared pointer, which is declared and so
// set before it, keeps the mesh alive. Each turn takes three floats, hence the size of the last
// buffer.
NavQuery::NavQuery(std::shared_ptr<const NavMesh> mesh, Vec2 origin)
    : _mesh(std::move(mesh)),
      _polygons(_mesh->polygons()),
      _bounds{origin, origin + _mesh->layout().size},
      _corridor(longestCorridor),
      _turns(size_t{3} * longestCorridor) {
    const int nodes = NodesFor(_polygons);
    // The single | runs both calls and keeps the failure bit of either.
    if (dtStatusFailed(_query.init(&_polygons, nodes) | _slicedQuery.init(&_polygons, nodes))) throw std::bad_alloc();
}

std::optional<NavPoint> NavQuery::Nearest(Vec2 point, float maxDistance, std::optional<int> island) const {
    // Written as a negated comparison so that NaN is refused too. Infinity is a valid distance.
    if (!IsFinite(point) || !(maxDistance >= 0)) return std::nullopt;
    maxDistance = std::max(maxDistance, onMeshTolerance);
    const Vec2 inBounds = _bounds.ClosestPoint(point);
    const float outside = Distance(point, inBounds);
    if (outside > maxDistance) return std::nullopt;

    // From very far away all distances round to the same number.
    const float diagonal = Length(_bounds.size());
    if (outside > diagonal) point = inBounds;
    // The point is now at most one diagonal away from the bounds, and crossing them takes at most
    // another, so two diagonals reach the whole mesh. This also makes an infinite distance finite,
    // without which the loop below might not end.
    maxDistance = std::min(maxDistance, 2 * diagonal);

    // Widens the search step by step, so that a point close to the mesh looks at few tiles. With a
    // diagonal of 50 and no limit, the reaches are 1, 4, 16, 64 and 100. The first hit is the
    // nearest of all, since anything nearer would have been within the same reach.
    for (float reach = std::min(nearDistance, maxDistance);; reach = std::min(4 * reach, maxDistance)) {
        const std::optional<NavPoint> found = NearestWithin(point, reach, island);
        if (found || reach >= maxDistance) return found;
    }
}

// Looks through each tile that the square around the point touches. `least` starts at the squared
// reach and shrinks with each find, so LiesBeyond rejects more polygons as the search goes on.
std::optional<NavPoint> NavQuery::NearestWithin(Vec2 point, float reach, std::optional<int> island) const {
    const NavLayout& layout = _mesh->layout();
    const auto [x, height, y] = ToMesh(point);
    const float target[3]{x, height, y};
    std::optional<NavPoint> nearest;
    float least = reach * reach;
    for (int row = layout.TileAt(y - reach), lastRow = layout.TileAt(y + reach); row <= lastRow; ++row) {
        for (int column = layout.TileAt(x - reach), last = layout.TileAt(x + reach); column <= last; ++column) {
            const dtMeshTile* tile = _polygons.getTileAt(column, row, 0);
            if (!tile) continue;
            const dtPolyRef firstId = _polygons.getPolyRefBase(tile);
            for (int i = 0; i < tile->header->polyCount; ++i) {
                // A polygon's flags hold the number of its island.
                const int itsIsland = tile->polys[i].flags;
                if (island && itsIsland != *island) continue;
                if (LiesBeyond(*tile, tile->polys[i], x, y, least)) continue;
                float closest[3]{};
                _query.closestPointOnPolyBoundary(firstId + i, target, closest);
                const float squared = SquaredLength({closest[0] - x, closest[2] - y});
                // Detour returns the point itself when it is inside the polygon, and nothing can
                // be nearer. The caller's own point is handed back, without the rounding of a trip
                // through mesh coordinates.
                if (squared == 0) return NavPoint{point, firstId + i, itsIsland};
                // A polygon at exactly the reach still counts, and of two at the same distance the
                // later one wins.
                if (squared > least) continue;
                least = squared;
                nearest = NavPoint{ToWorld(closest), firstId + i, itsIsland};
            }
        }
    }
    return nearest;
}

// Detour's ray also stops where it grazes a vertex or meets a seam between tiles, so a hit only counts when there is
// no mesh just behind it.
bool NavQuery::IsClear(NavPoint from, Vec2 to) const {
    for (int seam = 0; seam < mostSeams; ++seam) {
        dtRaycastHit hit{};
        _query.raycast(from.polygon, ToMesh(from.position).data(), ToMesh(to).data(), &_filter, 0, &hit);
        // Detour sets t to a huge number when the ray gets to its end, and otherwise to the
        // fraction of the way at which it hit a wall.
        if (hit.t >= 1) return true;
        // Probes 0.02 beyond the hit. A ray stopped at 3.00 is taken up again at 3.02 if the same
        // island lies within 0.002 of there; otherwise the hit was a real edge.
        const Vec2 behind = MoveTowards(Lerp(from.position, to, hit.t), to, seamStep);
        const std::optional<NavPoint> next = Nearest(behind, onMeshTolerance, from.island);
        if (!next) return false;
        if (behind == to) return true;
        from = *next;
    }
    // After 16 rays the line counts as blocked, which at worst costs FindPath a search that it did
    // not need.
    return false;
}

bool NavQuery::IsBlocked(Vec2 from, Vec2 to) const {
    // As far as the foot of a wall, but not into it.
    const float edgeReach = _mesh->layout().agentRadius + 2 * _mesh->layout().cellSize;
    // With an agentRadius of 0.25 and a cellSize of 0.125 the ends may be up to 0.5 off the mesh.
    // The ray then runs between the points found on the mesh, not between the ones given.
    const std::optional<NavPoint> start = Nearest(from, edgeReach);
    const std::optional<NavPoint> end = Nearest(to, edgeReach);
    return !start || !end || start->island != end->island || !IsClear(*start, end->position);
}

bool NavQuery::Sees(Vec2 from, Vec2 to) const {
    const std::optional<NavPoint> start = Nearest(from, onMeshTolerance);
    return start && IsClear(*start, to);
}

// Moves over the surface and along its edges instead of through them. The step is limited to 64 on
// each axis by itself, so a diagonal one can be longer. `from` must lie on its polygon. When
// Detour fails, the position stays as it was.
Vec2 NavQuery::Slide(const NavPoint& from, Vec2 step) const {
    const Vec2 goal = from.position + glm::clamp(step, -longestSlide, longestSlide);
    float reached[3]{};
    dtPolyRef visited[mostSlidePolygons];
    int visitedCount = 0;
    const dtStatus status = _query.moveAlongSurface(from.polygon, ToMesh(from.position).data(), ToMesh(goal).data(),
                                                    &_filter, reached, visited, &visitedCount, mostSlidePolygons);
    return dtStatusFailed(status) ? from.position : ToWorld(reached);
}

std::optional<NavRoute> NavQuery::Route(Vec2 from, Vec2 to, float reach) const {
    const std::optional<NavPoint> start = Nearest(from, nearDistance);
    if (!start) return std::nullopt;
    // The end may be on any island. A destination that is nearer to another island than to the
    // start's own therefore gives a partial route, even if both are within reach.
    const std::optional<NavPoint> end = Nearest(to, reach);
    if (!end) return std::nullopt;
    if (end->island == start->island) return NavRoute{*start, *end, PathStatus::Complete};
    // No way leads to another island, so the goal becomes the point of the start's island that is
    // nearest to the destination, however far away.
    const std::optional<NavPoint> reachable = Nearest(to, std::numeric_limits<float>::infinity(), start->island);
    return NavRoute{*start, reachable.value_or(*start), PathStatus::Partial};
}

void NavQuery::Search(const NavRoute& route, NavPath& path) {
    int count = 0;
    // The status is not needed: a failed search leaves a count of 0, which PullTight turns into a
    // partial path of the start alone.
    _query.findPath(route.start.polygon, route.end.polygon, ToMesh(route.start.position).data(),
                    ToMesh(route.end.position).data(), &_filter, _corridor.data(), &count, longestCorridor);
    PullTight(route, count, path);
}

void NavQuery::BeginSlicedSearch(const NavRoute& route) {
    // PullTight needs the ends again once the search is done, which can be frames later.
    _slicedRoute = route;
    _slicedQuery.initSlicedFindPath(route.start.polygon, route.end.polygon, ToMesh(route.start.position).data(),
                                    ToMesh(route.end.position).data(), &_filter);
}

bool NavQuery::ContinueSlicedSearch(int& budget, NavPath& path) {
    int spent = 0;
    const dtStatus status = _slicedQuery.updateSlicedFindPath(budget, &spent);
    // Charges at least one step even if Detour reports none, so that a caller who loops until the
    // budget is spent comes to an end. A search that takes 30 of 100 steps leaves 70 for the next.
    budget -= std::max(spent, 1);
    if (dtStatusInProgress(status)) return false;
    int count = 0;
    _slicedQuery.finalizeSlicedFindPath(_corridor.data(), &count, longestCorridor);
    PullTight(_slicedRoute, count, path);
    return true;
}

void NavQuery::PullTight(const NavRoute& route, int polygonCount, NavPath& path) {
    path.corners.assign(1, route.start.position);
    // When the goal is not reached, Detour's corridor ends at the polygon that came nearest to it,
    // so only the last polygon tells the two cases apart.
    const bool arrives = polygonCount > 0 && _corridor[polygonCount - 1] == route.end.polygon;
    path.status = arrives ? route.status : PathStatus::Partial;

    int count = 0;
    _query.findStraightPath(ToMesh(route.start.position).data(), ToMesh(route.end.position).data(), _corridor.data(),
                            polygonCount, _turns.data(), nullptr, nullptr, &count, longestCorridor);
    const auto turn = [this](size_t index) { return ToWorld(&_turns[3 * index]); };

    // The corridor also bends round the corners of tiles, where nothing stands in the way.
    for (int i = 1; i + 1 < count; ++i) {
        // Keeps a turn only if the last kept corner cannot see the one after it. With turns S, A,
        // B, E, where S sees B but not E, A is dropped and B is kept. Each leg of the result has
        // thus been tested or comes straight from Detour.
        if (!Sees(path.corners.back(), turn(i + 1))) path.corners.push_back(turn(i));
    }
    if (count > 0) path.corners.push_back(arrives ? route.end.position : turn(count - 1));
}

// The mesh has its origin at the lower corner of the bounds. Detour's second coordinate is the
// height, which is 0 here, so the map's y goes third.
std::array<float, 3> NavQuery::ToMesh(Vec2 point) const {
    return {point.x - _bounds.min.x, 0, point.y - _bounds.min.y};
}

Vec2 NavQuery::ToWorld(const float* point) const {
    return _bounds.min + Vec2{point[0], point[2]};
}

}  // namespace qinglan
