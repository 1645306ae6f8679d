// The client side of a world: its one connection, its copies of the objects that it observes, and the network time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/replication/Connection.h"
#include "platform/replication/Messages.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/Event.h"

namespace qinglan {

struct PongMessage;

class NetworkClient {
public:
    explicit NetworkClient(World& world);

    MessageHandlers handlers;  // kept from one connection to the next
    Event<> onConnected;
    Event<> onDisconnected;  // the link was lost, closed through its Connection, or never came about; not for Stop

    bool active() const { return _link != nullptr; }  // connecting or connected
    bool isConnected() const;

    // From the moment of Connect until Stop; it is open only while the client is connected.
    Connection* connection() const;

    // Stops whatever the client was doing first.
    void Connect(std::unique_ptr<Endpoint> endpoint, const std::string& address, bool toOwnServer = false);

    // Closes the connection and destroys the copies of the server's objects.
    void Stop();

    template <WireRecord Message>
    void Send(const Message& message, Channel channel = Channel::Reliable) {
        if (isConnected()) connection()->Send(message, channel);
    }

    // Tells the server that this client wants to be sent the world.
    void Ready();

    const Ref<Object>& localPlayer() const { return _localPlayer; }
    NetworkIdentity* Find(uint32_t netId) const;
    const std::map<uint32_t, NetworkIdentity*>& spawned() const { return _spawned; }
    double roundTripTime() const { return _roundTripTime; }  // seconds, smoothed

private:
    friend class Network;
    friend class NetworkIdentity;
    friend class NetworkServer;

    class Link;

    void Receive();
    void SendBatch();
    void OnSpawn(Reader& body);
    void OnState(Reader& body);
    void OnCall(Reader& body);
    void OnPong(const PongMessage& pong);

    void Admit(NetworkIdentity& identity, bool isOwned, bool isLocalPlayer);
    void Enter(NetworkIdentity& identity, bool isOwned, bool isLocalPlayer);
    void Dismiss(NetworkIdentity& identity);
    void Forget(NetworkIdentity& identity);
    std::shared_ptr<Handle> HandleOf(uint32_t netId);

    World& _world;
    std::shared_ptr<Link> _link;
    Ref<Object> _localPlayer;
    std::map<uint32_t, NetworkIdentity*> _spawned;

    // What the links that the server has sent lead through, whether or not their objects are here now.
    std::unordered_map<uint32_t, std::weak_ptr<Handle>> _handles;
    size_t _handlesAfterSweep = 0;

    double _nextPing = 0;
    double _roundTripTime = 0;
    bool _knowsServerTime = false;
};

}  // namespace qinglan
