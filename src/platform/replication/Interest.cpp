/*
 * Keeps two mirrored lists in step, the observers of each object and the objects each connection
 * observes. Changes come from two sides: Offer starts from an object and finds its connections,
 * Look starts from a connection and finds its objects. Both ask ShouldObserve and go through
 * StartObserving and StopObserving, which also tell the server to show or hide the object. The
 * grid has to follow each move through Moved, because range is measured to the stored `_placedAt`.
 */
#include "platform/replication/Interest.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Numbers.h"
#include "platform/replication/NetworkServer.h"

namespace qinglan {
namespace {

// The grid wraps round, so any map fits: far objects may share a cell, and the distance test tells them apart.
constexpr int cellsAcross = 128;

constexpr double lookInterval = 0.5;
constexpr int beats = 16;
// With a range of 30, a player more than 7.5 away from where it last looked has leapt.
constexpr float leapShare = 0.25f;  // of the range

}  // namespace

// Visits what stands within range of the position.
template <class Visit>
void Interest::ForEachNear(Vec2 position, Visit visit) {
    // A cell is as wide as the range, so whatever is in range lies in the position's own cell or
    // one of its eight neighbours.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (const Placed& placed : _cells[CellAt(position, dx, dy)]) {
                if (IsInRange(position, placed.position)) visit(*placed.identity);
            }
        }
    }
}

void Interest::Add(NetworkIdentity& identity) {
    // Only the first call allocates; later ones find the size unchanged.
    _cells.resize(size_t{cellsAcross} * cellsAcross);
    identity._interest = this;
    Link(identity);
}

// Each StopObserving takes the last observer off the list, which is what ends this loop.
void Interest::Remove(NetworkIdentity& identity) {
    while (!identity._observers.empty()) StopObserving(*identity._observers.back(), identity);
    Unlink(identity);
    identity._interest = nullptr;
}

void Interest::Moved(NetworkIdentity& identity) {
    const Vec2 position = identity.position();
    if (CellAt(position) != identity._cell) {
        Unlink(identity);
        return Link(identity);
    }
    // Still in the same cell, so only the two copies of the position need refreshing.
    identity._placedAt = position;
    _cells[identity._cell][identity._slotInCell].position = position;
}

void Interest::Offer(NetworkIdentity& identity) {
    // Walks a copy, because StopObserving erases from the list itself.
    for (Connection* observer : std::vector{identity._observers}) {
        if (!ShouldObserve(*observer, identity)) StopObserving(*observer, identity);
    }

    std::vector<Connection*> candidates;
    // The owner is added apart from the search since it observes at any distance. If its player is
    // also near it is listed twice, and the second time it already observes.
    if (identity._owner) candidates.push_back(identity._owner.get());
    ForEachNear(identity._placedAt, [&](const NetworkIdentity& near) {
        if (near._owner && near._owner->_player == &near.object()) candidates.push_back(near._owner.get());
    });
    for (Connection* candidate : candidates) {
        const bool observes = std::ranges::find(identity._observers, candidate) != identity._observers.end();
        if (!observes && ShouldObserve(*candidate, identity)) StartObserving(*candidate, identity);
    }
}

void Interest::Look(Connection& connection) {
    ++_looks;
    // Backwards, because StopObserving erases the current entry and shifts only those already
    // visited.
    for (size_t i = connection._observed.size(); i-- > 0;) {
        NetworkIdentity& identity = *connection._observed[i];
        // The stamp makes `consider` pass over what was judged here, and keeps an owned object
        // that is also near from being gathered twice.
        identity._seenInLook = _looks;
        if (!ShouldObserve(connection, identity)) StopObserving(connection, identity);
    }

    // Gathered first: on a host, an object that starts on the client may move, and so change its cell.
    _scratch.clear();
    const auto consider = [&](NetworkIdentity& identity) {
        if (std::exchange(identity._seenInLook, _looks) == _looks) return;
        if (ShouldObserve(connection, identity)) _scratch.push_back(&identity);
    };
    const Object* player = connection._player.get();
    if (player) {
        connection._lookedFrom = player->position();
        ForEachNear(player->position(), consider);
    }
    for (NetworkIdentity* owned : connection._owned) consider(*owned);

    const auto order = [&](const NetworkIdentity* identity) {
        // False sorts before true, which puts the player last; the rest go by network id.
        return std::pair{&identity->object() == player, identity->netId()};
    };
    std::ranges::sort(_scratch, {}, order);
    for (size_t i = 0; i < _scratch.size(); ++i) StartObserving(connection, *_scratch[i]);
}

void Interest::LookIfDue(Connection& connection, double now, bool onSendBeat) {
    const Object* player = connection._player.get();
    if (!player && connection._observed.empty()) return;
    const bool leapt = !player || Distance(player->position(), connection._lookedFrom) > _visRange * leapShare;
    if ((now < connection._nextLook || !onSendBeat) && !leapt) return;

    // Spreads the looks of different connections over the interval. Id 5 has the beat 0.5 * 5 / 16
    // = 0.15625; at time 10.2 the floor gives 20, so its next look is due at 21 * 0.5 + 0.15625 =
    // 10.65625.
    const double beat = lookInterval * static_cast<double>(connection.id() % beats) / beats;
    connection._nextLook = (std::floor((now - beat) / lookInterval) + 1) * lookInterval + beat;
    Look(connection);
}

void Interest::ReconsiderChanged() {
    // Goes by index and reads the size anew each time, so entries added during an Offer are
    // handled too.
    for (size_t i = 0; i < _reconsider.size(); ++i) {
        NetworkIdentity* identity = _reconsider[i].get();
        if (identity && identity->_interest) Offer(*identity);
    }
    _reconsider.clear();
}

// A closed connection goes on observing while its player is in the world, so that what attacks the player stays awake.
bool Interest::ShouldObserve(const Connection& connection, const NetworkIdentity& identity) const {
    if (!connection._isReady) return false;
    if (identity._owner.get() == &connection) return true;
    const Object* player = connection._player.get();
    return player && !identity._forceHidden && IsInRange(player->position(), identity._placedAt);
}

bool Interest::IsInRange(Vec2 from, Vec2 position) const {
    return SquaredLength(position - from) <= _visRange * _visRange;
}

void Interest::StartObserving(Connection& connection, NetworkIdentity& identity) {
    identity._observers.push_back(&connection);
    connection._observed.push_back(&identity);
    _server.Show(identity, connection);
    // Only the first observer to come, and below the last to leave, changes whether the object is
    // watched at all.
    if (identity._observers.size() == 1) identity.Stir();
}

void Interest::StopObserving(Connection& connection, NetworkIdentity& identity) {
    std::erase(identity._observers, &connection);
    std::erase(connection._observed, &identity);
    _server.Hide(identity, connection);
    if (identity._observers.empty()) identity.Stir();
}

int Interest::CellAt(Vec2 position, int dx, int dy) const {
    const auto along = [&](float coordinate, int step) {
        // Floor keeps cells equally wide across zero, and the mask wraps negatives: at range 30, a
        // coordinate of -10 gives -1, which becomes 127.
        return WrapAdd(Truncate(std::floor(coordinate / _visRange)), step) & (cellsAcross - 1);
    };
    return along(position.y, dy) * cellsAcross + along(position.x, dx);
}

void Interest::Link(NetworkIdentity& identity) {
    identity._placedAt = identity.position();
    identity._cell = CellAt(identity._placedAt);
    std::vector<Placed>& cell = _cells[identity._cell];
    identity._slotInCell = cell.size();
    cell.push_back({&identity, identity._placedAt});
}

// The last of the cell takes the place of the one that leaves.
void Interest::Unlink(NetworkIdentity& identity) {
    // When the leaving object is itself the last, it is written over itself and then popped, so
    // that case needs no branch.
    std::vector<Placed>& cell = _cells[identity._cell];
    const Placed last = cell.back();
    cell[identity._slotInCell] = last;
    last.identity->_slotInCell = identity._slotInCell;
    cell.pop_back();
}

}  // namespace qinglan
