// One world's questions to a mesh, in world coordinates. Private to this folder.
#pragma once

#include <recastnavigation/DetourNavMeshQuery.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavPath.h"

namespace qinglan {

struct NavPoint {
    Vec2 position{};
    dtPolyRef polygon = 0;
    int island = 0;
};

// Two ends that a way is known to join.
struct NavRoute {
    NavPoint start;
    NavPoint end;
    PathStatus status = PathStatus::Invalid;
};

class NavQuery {
public:
    static constexpr float nearDistance = 1;  // how far off the mesh a point still counts as near it

    NavQuery(std::shared_ptr<const NavMesh> mesh, Vec2 origin);

    std::optional<NavPoint> Nearest(Vec2 point, float maxDistance, std::optional<int> island = {}) const;
    bool IsClear(NavPoint from, Vec2 to) const;
    bool IsBlocked(Vec2 from, Vec2 to) const;
    Vec2 Slide(const NavPoint& from, Vec2 step) const;

    // None unless `from` is near the mesh and `to` is within `reach` of it.
    std::optional<NavRoute> Route(Vec2 from, Vec2 to, float reach) const;

    // Both kinds of search leave their result in `path`, and reuse its memory.
    void Search(const NavRoute& route, NavPath& path);
    void BeginSlicedSearch(const NavRoute& route);
    bool ContinueSlicedSearch(int& budget, NavPath& path);  // true when it is done

private:
    std::array<float, 3> ToMesh(Vec2 point) const;
    Vec2 ToWorld(const float* point) const;
    std::optional<NavPoint> NearestWithin(Vec2 point, float reach, std::optional<int> island) const;
    void PullTight(const NavRoute& route, int polygonCount, NavPath& path);
    bool Sees(Vec2 from, Vec2 to) const;

    std::shared_ptr<const NavMesh> _mesh;
    const dtNavMesh& _polygons;
    Bounds _bounds;
    dtQueryFilter _filter;
    dtNavMeshQuery _query;
    dtNavMeshQuery _slicedQuery;  // a search at once would wipe the nodes of the one that spans frames
    NavRoute _slicedRoute;
    std::vector<dtPolyRef> _corridor;
    std::vector<float> _turns;
};

}  // namespace qinglan
