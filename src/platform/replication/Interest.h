// Who observes what. A ready connection observes what it owns, and whatever is within `visRange` of its player and not
// force-hidden. Objects lie in a grid of cells that wide, so a look around costs what is near, not what exists; each
// cell lists its objects with their positions side by side, so that a look reads one run of memory per cell and
// touches only the objects within range.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/scene/Ref.h"

namespace qinglan {

class Connection;
class NetworkIdentity;
class NetworkServer;

class Interest {
public:
    explicit Interest(NetworkServer& server) : _server(server) {}

    float visRange() const { return _visRange; }
    void SetVisRange(float range) { _visRange = range; }  // while nothing is spawned

    void Add(NetworkIdentity& identity);
    void Remove(NetworkIdentity& identity);
    void Moved(NetworkIdentity& identity);
    void VisibilityChanged(NetworkIdentity& identity) { _reconsider.emplace_back(identity); }

    // Brings the object's observers up to date.
    void Offer(NetworkIdentity& identity);

    // Brings what the connection observes up to date; its own player comes last.
    void Look(Connection& connection);

    // Each connection looks around a few times a second, on a beat of its own, and at once after a leap. A look
    // that is only due by the time waits for a frame that sends to the connection anyway (`onSendBeat`), so that what
    // comes into view and goes out of it travels with the changes, and not in a datagram of its own.
    void LookIfDue(Connection& connection, double now, bool onSendBeat);
    void ReconsiderChanged();

private:
    // One object in a cell, where it stood when it last moved.
    struct Placed {
        NetworkIdentity* identity;
        Vec2 position;
    };

    bool ShouldObserve(const Connection& connection, const NetworkIdentity& identity) const;
    bool IsInRange(Vec2 from, Vec2 position) const;
    void StartObserving(Connection& connection, NetworkIdentity& identity);
    void StopObserving(Connection& connection, NetworkIdentity& identity);
    int CellAt(Vec2 position, int dx = 0, int dy = 0) const;
    void Link(NetworkIdentity& identity);
    void Unlink(NetworkIdentity& identity);

    template <class Visit>
    void ForEachNear(Vec2 position, Visit visit);

    NetworkServer& _server;
    float _visRange = 30;
    std::vector<std::vector<Placed>> _cells;
    std::vector<Ref<NetworkIdentity>> _reconsider;
    std::vector<NetworkIdentity*> _scratch;
    uint64_t _looks = 0;
};

}  // namespace qinglan
