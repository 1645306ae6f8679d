// A world's navigation: questions to its mesh, the agents that are moving, and the path searches that they wait for.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/nav/NavPath.h"
#include "platform/scene/World.h"

namespace qinglan {

class NavAgent;
class NavQuery;
class NavSurface;

class Navigation : public System {
public:
    static Navigation& Of(World& world) { return world.Service<Navigation>(); }

    explicit Navigation(World& world);
    ~Navigation() override;

    // Search steps for all agents together, at least 1. A destination in straight sight takes none.
    int iterationsPerFrame = 100;

    // The nearest point of the mesh.
    std::optional<Vec2> Sample(Vec2 point, float maxDistance) const;

    // Whether the straight line leaves the mesh. An end just off the mesh is taken from its nearest valid point.
    bool IsBlocked(Vec2 from, Vec2 to) const;

    // At once, outside the budget. Invalid unless both ends are near the mesh.
    NavPath FindPath(Vec2 from, Vec2 to) const;

    void AfterUpdates() override;

private:
    friend class NavAgent;
    friend class NavSurface;

    NavQuery* query() const;  // none without a mesh
    void AddSurface(const NavSurface& surface);
    void RemoveSurface(const NavSurface& surface);
    void OnMeshChanged();
    void RunSearches();
    void MoveAgents();

    World& _world;
    std::vector<const NavSurface*> _surfaces;  // the last one counts
    mutable std::unique_ptr<NavQuery> _query;
    std::vector<Ref<NavAgent>> _moving;
    std::vector<Ref<NavAgent>> _waiting;  // oldest first
    Ref<NavAgent> _served;
    NavPath _found;
};

}  // namespace qinglan
