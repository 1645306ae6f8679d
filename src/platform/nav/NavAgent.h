// Moves its object over the navigation mesh, after the frame's updates: along a path to a destination, or driven by a
// velocity. Agents do not avoid each other. Arguments that are not finite are ignored.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/nav/NavPath.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace qinglan {

class Navigation;
struct NavRoute;

class NavAgent : public Component {
public:
    float speed = 3.5f;
    float stoppingDistance = 0;

    // Each time the agent is given a destination or a velocity: a still agent only moves after this.
    Event<> onSetOff;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void OnDisable() override;

    // Heads for the reachable point nearest to `destination`. While the search is pending the old path is walked.
    void SetDestination(Vec2 destination);
    void ResetPath();
    Vec2 destination() const { return _destination.value_or(position()); }  // as it was asked for
    bool hasPath() const { return !corners().empty(); }
    bool pathPending() const { return _pending; }
    PathStatus pathStatus() const { return _status; }  // of the latest path, also when it has ended
    std::span<const Vec2> corners() const { return _corners.subspan(_passed); }  // from where the agent stands
    float remainingDistance() const;

    // Drives the agent for this frame only, sliding along walls. It can be read until the next frame's move.
    void SetVelocity(Vec2 velocity);
    Vec2 velocity() const { return _velocity; }

    // Stops the agent and puts it on the nearest valid point. When none is near: at `point`, and the result is false.
    bool Warp(Vec2 point);
    bool isOnNavMesh() const;

    NavPath CalculatePath(Vec2 destination) const;

private:
    friend class Navigation;

    static constexpr size_t inlineCorners = 12;

    Navigation& navigation() const;
    bool isBusy() const { return _pending || hasPath() || _velocity != Vec2{}; }
    bool isDisplaced() const { return hasPath() && _leftAt != position(); }

    void Plan();
    std::optional<NavRoute> TakeStraightWay();
    void BeginSearch();
    void FinishSearch(const NavPath& path);
    void Follow(std::span<const Vec2> way, PathStatus status);
    void ForgetTheWay();
    void DropPath();
    void Stop();
    void Enlist();
    void Move(float seconds);
    void Drive(float seconds);
    void Walk(float seconds);

    std::optional<Vec2> _destination;
    std::optional<Vec2> _searchedFor;
    std::optional<Vec2> _leftAt;  // an object that is found elsewhere was moved by others, and its path is stale
    Vec2 _velocity{};
    PathStatus _status = PathStatus::Complete;
    bool _driven = false;
    bool _pending = false;
    bool _searching = false;
    bool _queued = false;  // has an entry in the queue, which may outlast the request
    bool _listed = false;
    std::span<Vec2> _corners;  // in one of the two stores below
    size_t _passed = 0;
    std::array<Vec2, inlineCorners> _fewCorners{};
    std::vector<Vec2> _manyCorners;
};

}  // namespace qinglan
