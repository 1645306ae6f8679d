/*
 * Walks an object along a line of corners, or slides it by a velocity for one move. A new
 * destination goes to `Plan`, which settles a straight or impossible way at once and otherwise
 * puts the agent in the queue of `Navigation`. `BeginSearch` and `FinishSearch` are the two ends
 * of the search, and `Follow` turns a way into the agent's own corners. `Move` then picks `Drive`
 * or `Walk`. `_leftAt` ties the path to the place where the agent last stood, so a path is planned
 * anew once something else has moved the object.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/nav/NavQuery.h"
#include "platform/nav/Navigation.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

constexpr float anyDistance = std::numeric_limits<float>::infinity();
constexpr float arrivalTolerance = 1e-5f;
constexpr size_t joinableCorners = 4;

}  // namespace

void NavAgent::Describe(Fields& f) {
    f.value("speed", speed);
    f.value("stoppingDistance", stoppingDistance);
}

void NavAgent::OnValidate(Validation& check) {
    // Written as a negation so that NaN fails too.
    if (!(speed >= 0)) check.Fail("a negative speed, expected 0 or more");
    if (!(stoppingDistance >= 0)) check.Fail("a negative stoppingDistance, expected 0 or more");
}

void NavAgent::OnDisable() {
    Stop();
}

void NavAgent::SetDestination(Vec2 destination) {
    if (!IsFinite(destination)) return;
    // Asking for the same place every frame costs nothing while its path is pending or being
    // walked. After arrival, the same destination is planned again.
    if (_destination == destination && (_pending || hasPath()) && !isDisplaced()) return;
    _destination = destination;
    Plan();
}

void NavAgent::ResetPath() {
    DropPath();
    _destination.reset();
    // `_queued` stays set, as the entry is still in the queue; `BeginSearch` drops it on finding
    // nothing pending.
    _pending = _searching = false;
}

float NavAgent::remainingDistance() const {
    float distance = 0;
    Vec2 from = position();
    // Measured from the object itself: at (1, 0) with (3, 0) and (3, 4) still ahead it is 2 + 4 =
    // 6. Without a path it is 0.
    for (size_t i = _passed + 1; i < _corners.size(); ++i) {
        distance += Distance(from, _corners[i]);
        from = _corners[i];
    }
    return distance;
}

void NavAgent::SetVelocity(Vec2 velocity) {
    if (!IsFinite(velocity)) return;
    // A path is kept while the agent is driven, but the drive displaces it, so the next move that
    // is not driven plans it anew.
    _driven = !IsZero(velocity);
    _velocity = _driven ? velocity : Vec2{};
    if (_driven) Enlist();
}

bool NavAgent::Warp(Vec2 point) {
    if (!IsFinite(point)) return false;
    Stop();
    const std::optional<Vec2> valid = navigation().Sample(point, NavQuery::nearDistance);
    object().SetPosition(valid.value_or(point));
    return valid.has_value();
}

bool NavAgent::isOnNavMesh() const {
    return navigation().Sample(position(), NavQuery::nearDistance).has_value();
}

NavPath NavAgent::CalculatePath(Vec2 destination) const {
    return navigation().FindPath(position(), destination);
}

Navigation& NavAgent::navigation() const {
    return Navigation::Of(world());
}

// A search that is under way goes on, and a place in the queue is kept: else a chaser would never get its path.
void NavAgent::Plan() {
    if (isDisplaced()) DropPath();
    if (!TakeStraightWay()) return;
    _pending = true;
    Enlist();
    // While a search runs the agent is not queued again: `FinishSearch` sees that the destination
    // has changed and plans once more.
    if (!_searching && !std::exchange(_queued, true)) navigation()._waiting.emplace_back(*this);
}

// Settles the request when that takes no search; else gives the route to search.
std::optional<NavRoute> NavAgent::TakeStraightWay() {
    const NavQuery* query = navigation().query();
    const std::optional<NavRoute> route = query ? query->Route(position(), destination(), anyDistance) : std::nullopt;
    // Only a route with something in its way is left to search. No query or no route ends as
    // `Invalid`.
    if (route && !query->IsClear(route->start, route->end.position)) return route;

    _pending = _searching = false;
    if (route) {
        Follow(std::array{route->start.position, route->end.position}, route->status);
    } else {
        DropPath();
        _status = PathStatus::Invalid;
    }
    return std::nullopt;
}

void NavAgent::BeginSearch() {
    _queued = false;
    if (!_pending) return;
    // Asked again, because agent and destination may have changed during the wait.
    const std::optional<NavRoute> route = TakeStraightWay();
    if (!route) return;
    _searching = true;
    _searchedFor = _destination;
    navigation().query()->BeginSlicedSearch(*route);
}

// The agent may have walked on since the search began, so it joins the path at a corner that it sees.
void NavAgent::FinishSearch(const NavPath& path) {
    _pending = _searching = false;
    const NavQuery& query = *navigation().query();
    const std::optional<NavPoint> here = query.Nearest(position(), NavQuery::nearDistance);
    const std::span<const Vec2> way = path.corners;
    const bool stayed = here && IsNear(here->position, way.front());
    // `joint` is one past the corner to join at, and 0 means none. With six corners it tries the
    // fourth, third, second and first, and takes the farthest that is in sight.
    size_t joint = stayed ? 1 : std::min(joinableCorners, way.size());
    while (!stayed && joint > 0 && !(here && query.IsClear(*here, way[joint - 1]))) --joint;

    if (joint > 0) {
        Follow(way.subspan(joint - 1), path.status);
    } else {
        DropPath();  // standing still, it cannot lose the next path too
    }
    if (joint == 0 || _searchedFor != _destination) Plan();
}

void NavAgent::Follow(std::span<const Vec2> way, PathStatus status) {
    const Vec2 here = position();
    // The agent's own position becomes the first corner, so one that is practically the same is
    // left out.
    if (way.size() > 1 && IsNear(here, way.front())) way = way.subspan(1);
    const size_t count = way.size() + 1;
    // The resize comes before the span is set, as it may move the store. `way` is copied, so it
    // may be a temporary, but it must not lie in the agent's own stores.
    if (count > inlineCorners) _manyCorners.resize(count);
    _corners = {count > inlineCorners ? _manyCorners.data() : _fewCorners.data(), count};
    _corners.front() = here;
    std::ranges::copy(way, _corners.begin() + 1);
    _passed = 0;
    _leftAt = here;
    _status = status;

    if (remainingDistance() <= std::max(arrivalTolerance, stoppingDistance)) return DropPath();
    Enlist();
}

void NavAgent::ForgetTheWay() {
    // An empty `_leftAt` differs from every position, so the path counts as displaced and the next
    // `Move` plans it anew. A search under way goes back to the queue, still pending.
    _leftAt.reset();
    if (std::exchange(_searching, false) && !std::exchange(_queued, true)) navigation()._waiting.emplace_back(*this);
}

void NavAgent::DropPath() {
    // A velocity set from outside outlives the path; one that came from walking ends with it.
    if (hasPath() && !_driven) _velocity = {};
    _corners = {};
    _passed = 0;
}

void NavAgent::Stop() {
    SetVelocity({});
    ResetPath();
}

void NavAgent::Enlist() {
    // Invoked on each call, also for an agent that is already listed.
    onSetOff.Invoke();
    if (!std::exchange(_listed, true)) navigation()._moving.emplace_back(*this);
}

void NavAgent::Move(float seconds) {
    if (!isRunning()) return Stop();
    // Clearing the flag here limits a drive to one move, while `_velocity` stays readable until
    // the next.
    if (std::exchange(_driven, false)) return Drive(seconds);
    _velocity = {};
    if (isDisplaced()) Plan();
    if (hasPath()) Walk(seconds);
}

void NavAgent::Drive(float seconds) {
    const NavQuery* query = navigation().query();
    const std::optional<NavPoint> here = query ? query->Nearest(position(), NavQuery::nearDistance) : std::nullopt;
    if (here) {
        object().SetPosition(query->Slide(*here, _velocity * seconds));
    } else {
        _velocity = {};
    }
}

void NavAgent::Walk(float seconds) {
    if (remainingDistance() <= stoppingDistance) return DropPath();
    // `speed` can be set at any time, so it is checked here too; the path is kept meanwhile.
    if (!std::isfinite(speed) || speed <= 0) return;

    Vec2 here = position();
    // One step may pass several corners: a step of 2 with corners 0.5 and 3 ahead takes the first,
    // then goes 1.5 towards the second.
    for (float step = speed * seconds; step > 0 && _passed + 1 < _corners.size();) {
        const Vec2 corner = _corners[_passed + 1];
        const float distance = Distance(here, corner);
        _velocity = Normalized(corner - here) * speed;
        here = MoveTowards(here, corner, step);
        step -= distance;
        if (here == corner) ++_passed;
    }
    // Keeps `corners()` starting where the agent stands.
    _corners[_passed] = here;
    const bool atTheEnd = _passed + 1 == _corners.size();
    if (atTheEnd) DropPath();
    object().SetPosition(here);
    // Without this the agent's own step would look like a displacement, and each move would plan
    // again.
    _leftAt = position();
    if (remainingDistance() <= stoppingDistance) DropPath();
}

}  // namespace qinglan
