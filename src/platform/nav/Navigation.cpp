/*
 * Answers a world's navigation questions from the mesh of the surface that was added last, and
 * serves its agents once a frame. Searches run before moves, so a path found in a frame is there
 * when the agents move in it. The query is built at the first question and dropped whenever a
 * surface comes or goes.
 */
#include "platform/nav/Navigation.h"

#include <algorithm>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavQuery.h"
#include "platform/nav/NavSurface.h"

namespace qinglan {

Navigation::Navigation(World& world) : _world(world) {}

Navigation::~Navigation() = default;

std::optional<Vec2> Navigation::Sample(Vec2 point, float maxDistance) const {
    // The call also builds `_query` if need be, so it has to come before `_query` is used.
    if (!query()) return std::nullopt;
    const std::optional<NavPoint> nearest = _query->Nearest(point, maxDistance);
    return nearest ? std::optional{nearest->position} : std::nullopt;
}

bool Navigation::IsBlocked(Vec2 from, Vec2 to) const {
    return !query() || _query->IsBlocked(from, to);
}

NavPath Navigation::FindPath(Vec2 from, Vec2 to) const {
    if (!query()) return {};
    const std::optional<NavRoute> route = _query->Route(from, to, NavQuery::nearDistance);
    if (!route) return {};
    // Starts as the straight line between the two ends, which stands if nothing is in the way;
    // otherwise Search overwrites it.
    NavPath path{route->status, {route->start.position, route->end.position}};
    if (!_query->IsClear(route->start, route->end.position)) _query->Search(*route, path);
    return path;
}

void Navigation::AfterUpdates() {
    RunSearches();
    MoveAgents();
}

NavQuery* Navigation::query() const {
    if (!_query && !_surfaces.empty()) {
        _query = std::make_unique<NavQuery>(_surfaces.back()->mesh(), _surfaces.back()->position());
    }
    return _query.get();
}

void Navigation::AddSurface(const NavSurface& surface) {
    _surfaces.push_back(&surface);
    OnMeshChanged();
}

void Navigation::RemoveSurface(const NavSurface& surface) {
    if (std::erase(_surfaces, &surface) > 0) OnMeshChanged();
}

void Navigation::OnMeshChanged() {
    // Drops the sliced search in progress as well. Polygon ids from the old mesh mean nothing in
    // the next one, so the agents have to start over.
    _query.reset();
    for (const Ref<NavAgent>& agent : _moving) {
        if (agent) agent->ForgetTheWay();
    }
}

void Navigation::RunSearches() {
    // Whoever queues up again while being served waits for the next frame.
    const size_t waiting = _waiting.size();
    size_t taken = 0;
    for (int budget = std::max(iterationsPerFrame, 1); budget > 0;) {
        // One agent at a time owns the sliced search, and `_served` keeps it across frames. If A
        // finishes with 70 of 100 steps left, B begins at once; should B run out, it goes on first
        // in the next frame.
        if (_served && _served->_searching) {
            if (_query->ContinueSlicedSearch(budget, _found)) _served->FinishSearch(_found);
        } else if (taken < waiting) {
            // An agent that is gone leaves an empty reference, which is used up here at no cost.
            _served = _waiting[taken++];
            if (_served) _served->BeginSearch();
        } else {
            break;
        }
    }
    // Only the front is removed, so agents that were added at the back during the loop keep their
    // places.
    _waiting.erase(_waiting.begin(), _waiting.begin() + static_cast<ptrdiff_t>(taken));
}

void Navigation::MoveAgents() {
    // A move can set other agents going, so the list is walked by index.
    for (size_t i = 0; i < _moving.size(); ++i) {
        if (NavAgent* agent = _moving[i].get()) _world.Guarded(*agent, [&] { agent->Move(_world.time().delta); });
    }
    std::erase_if(_moving, [](const Ref<NavAgent>& agent) {
        // `_listed` has to agree with whether the agent is in this list, so it is updated in the
        // same step that keeps or drops the entry.
        if (agent) agent->_listed = agent->isBusy();
        return !agent || !agent->_listed;
    });
}

}  // namespace qinglan
