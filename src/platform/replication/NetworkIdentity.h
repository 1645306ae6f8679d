// Makes an object a networked one: the server spawns it under an id, and each client that observes it holds a copy.
// Destroying it on the server removes it everywhere. A host's server and client share the one object.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace qinglan {

class Connection;
class Replicated;

class NetworkIdentity : public Component {
public:
    void OnValidate(Validation& check) override;
    void Awake() override;
    void OnMoved() override;
    void OnDestroy() override;

    // A placed object exists on the server while that runs, and on a client while it is observed.
    bool IsHeldBackInScenes() const override { return true; }

    uint32_t netId() const { return _netId; }  // 0 until it is spawned; never reused
    bool isServer() const { return _isServer; }
    bool isClient() const { return _isClient; }  // on a host: while its own client observes the object
    bool isOwned() const { return _isOwned; }  // by this process's client
    bool isLocalPlayer() const { return _isLocalPlayer; }

    // The rest is the server's.
    const std::shared_ptr<Connection>& owner() const { return _owner; }
    const std::vector<Connection*>& observers() const { return _observers; }

    // Hidden from everyone but its owner, however near.
    bool isForceHidden() const { return _forceHidden; }
    void SetForceHidden(bool hidden);

    // Wakes the components that rest on the object's news (see Replicated::Rest).
    void Stir() {
        if (_resting) StirResting();
    }

private:
    friend class Interest;
    friend class NetworkClient;
    friend class NetworkServer;
    friend class Replicated;

    void Tell(void (Replicated::*callback)());
    void StirResting();
    Replicated& ReplicatedAt(int componentIndex) const;

    uint32_t _netId = 0;
    bool _isServer = false;
    bool _isClient = false;
    bool _isOwned = false;
    bool _isLocalPlayer = false;
    bool _startedOnClient = false;
    bool _forceHidden = false;
    bool _hasChanges = false;
    bool _resting = false;  // some component rests
    // The soonest that one of its changes may leave: the server passes it over until then, without reading every
    // component for what is due.
    double _nextDue = std::numeric_limits<double>::infinity();
    std::vector<Replicated*> _replicated;
    std::shared_ptr<Connection> _owner;
    std::vector<Connection*> _observers;

    // Its place in the server's interest grid, and where it stood when it last moved.
    class Interest* _interest = nullptr;
    int _cell = -1;
    size_t _slotInCell = 0;
    Vec2 _placedAt{};
    uint64_t _seenInLook = 0;
};

}  // namespace qinglan
