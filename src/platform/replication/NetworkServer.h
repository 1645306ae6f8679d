// The server side of a world: its connections, its spawned objects, and the sending of their changes.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/replication/Connection.h"
#include "platform/replication/Interest.h"
#include "platform/replication/Messages.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/Event.h"

namespace qinglan {

class NetworkClient;
struct Scene;

class NetworkServer {
public:
    NetworkServer(World& world, NetworkClient& ownClient);

    MessageHandlers handlers;  // cleared when the server stops
    Interest interest{*this};
    Event<Connection&> onConnected;
    Event<Connection&> onDisconnected;  // not for the connections that Stop closes

    bool active() const { return _active; }

    // Starts the server if need be, and takes connections from the endpoint.
    void Listen(std::unique_ptr<Endpoint> endpoint, bool forOwnClient = false);

    // Those of the scenes that are there, and from now on of each that is added.
    void SpawnPlacedObjects();

    // Closes every connection and destroys every spawned object.
    void Stop();

    // The object must be an instance of a template. Its observers receive it at once, as it is now.
    void Spawn(Object& object, Connection* owner = nullptr);

    // Spawns the object as the connection's player, and begins to send that client the world.
    void AddPlayerForConnection(Connection& connection, Object& player);

    // With all else that the connection owns. The connection itself stays as it is.
    void DestroyPlayerForConnection(Connection& connection);

    // Lets each endpoint take in what has arrived, for the next frame's start to handle. Work that holds the frame
    // long, as the save of every player does, calls it as it goes; however often it is called, it reads at most every
    // few milliseconds.
    void ReadAhead();

    NetworkIdentity* Find(uint32_t netId) const;
    const std::unordered_map<uint32_t, NetworkIdentity*>& spawned() const { return _spawned; }

    // The open ones, and the closed ones that still own something; oldest first.
    const std::vector<std::shared_ptr<Connection>>& connections() const { return _connections; }

private:
    friend class Interest;
    friend class Network;
    friend class NetworkIdentity;
    friend class Replicated;

    class Entrance;

    void Receive();
    void Send();
    void Register(Object& object, Connection* owner);
    void SpawnPlacedObjects(const Scene& scene);
    void Forget(NetworkIdentity& identity);
    void OnCall(Connection& sender, Reader& body);

    void Show(NetworkIdentity& identity, Connection& observer);
    void Hide(NetworkIdentity& identity, Connection& observer);
    void NoteChange(NetworkIdentity& identity) { _changed.emplace_back(identity); }
    bool SendChanges(NetworkIdentity& identity);
    void SendDelta(NetworkIdentity& identity, bool ownerOnly);
    bool IsDue(const Replicated& component) const;
    bool IsOnBeat(const Connection& connection) const;
    bool HasItsTurn(const NetworkIdentity& identity) const;

    World& _world;
    NetworkClient& _ownClient;
    bool _active = false;
    bool _spawnsPlacedObjects = false;
    uint32_t _lastNetId = 0;
    uint64_t _lastConnectionId = 0;
    std::vector<std::shared_ptr<Entrance>> _entrances;
    std::vector<std::shared_ptr<Connection>> _connections;
    std::unordered_map<uint32_t, NetworkIdentity*> _spawned;
    std::vector<Ref<NetworkIdentity>> _changed;
    Writer _message;
    std::chrono::steady_clock::time_point _nextReadAhead;
    float _lastDelta = 0;
    uint64_t _spreadUntil = 0;  // the first frame that sends all that is due, after a hitch
};

}  // namespace qinglan
