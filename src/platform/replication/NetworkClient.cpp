/*
 * Keeps the client's link to a server and the copies of the objects the server spawns. Receive
 * polls the endpoint, whose events reach the Link and from there the handlers; SendBatch lets out
 * what was queued. A spawn passes through Enter, its first state and Admit, while Dismiss undoes
 * it. `_spawned` maps ids to living objects, and `_handles` lets links to an id be made before its
 * object arrives. Pongs keep the estimate of the server's clock.
 */
#include "platform/replication/NetworkClient.h"

#include <cmath>

#include "platform/replication/Protocol.h"
#include "platform/replication/RemoteCall.h"
#include "platform/scene/World.h"

namespace qinglan {
namespace {

constexpr double pingInterval = 2;
constexpr double newSampleWeight = 0.2;

}  // namespace

// One attempt to be connected.
class NetworkClient::Link final : public Endpoint::Listener {
public:
    // The endpoint is declared before the connection, which is built on a reference to it.
    Link(NetworkClient& client, std::unique_ptr<Endpoint> opened, const std::string& address, bool isLocal)
        : endpoint(std::move(opened)),
          connection(std::make_shared<Connection>(0, *endpoint, 0, address, isLocal)),
          _client(client) {}

    void OnConnected(PeerId peer, const std::string&) override {
        // The connection may have been closed before the link came up.
        if (!connection->isOpen()) return;
        connection->_peer = peer;
        // Has to be set before SendBatch, which pings only when isConnected holds.
        connected = true;

        // The time is asked for first, so that it is known before anything that is measured against it arrives.
        _client.SendBatch();
        try {
            _client.onConnected.Invoke();
        } catch (const std::exception& error) {
            _client._world.log().Error("closing {}: {}", connection->description(), error.what());
            connection->Disconnect();
        }
    }

    void OnPacket(PeerId, std::span<const uint8_t> bytes) override {
        _client.handlers.HandlePacket(*connection, bytes, _client._world);
    }

    // Clears the endpoint directly, since Disconnect would still flush and close a link that is
    // already gone.
    void OnDisconnected(PeerId, std::string_view) override { connection->_endpoint = nullptr; }

    std::unique_ptr<Endpoint> endpoint;
    std::shared_ptr<Connection> connection;
    bool connected = false;

private:
    NetworkClient& _client;
};

// Only the pong is accepted before authentication. Spawns, states and calls are taken undecoded,
// because component data follows their fixed part.
NetworkClient::NetworkClient(World& world) : _world(world) {
    handlers.Add<PongMessage>([this](Connection&, const PongMessage& pong) { OnPong(pong); }, Access::Anyone);
    handlers.AddUndecoded<SpawnMessage>([this](Connection&, Reader& body) { OnSpawn(body); });
    handlers.AddUndecoded<StateMessage>([this](Connection&, Reader& body) { OnState(body); });
    handlers.AddUndecoded<CallMessage>([this](Connection&, Reader& body) { OnCall(body); });
    handlers.Add<DespawnMessage>([this](Connection&, const DespawnMessage& message) {
        if (NetworkIdentity* identity = Find(message.netId)) Dismiss(*identity);
    });
}

bool NetworkClient::isConnected() const {
    return _link && _link->connected && _link->connection->isOpen();
}

Connection* NetworkClient::connection() const {
    return _link ? _link->connection.get() : nullptr;
}

void NetworkClient::Connect(std::unique_ptr<Endpoint> endpoint, const std::string& address, bool toOwnServer) {
    Stop();
    _link = std::make_shared<Link>(*this, std::move(endpoint), address, toOwnServer);
    _nextPing = 0;
    _roundTripTime = 0;
    // Makes the first pong of the new link count in full instead of being blended with the old
    // server's time.
    _knowsServerTime = false;
}

void NetworkClient::Stop() {
    if (!_link) return;
    _link->connection->Disconnect();
    // Dropped before the objects are dismissed, so the client already counts as disconnected while
    // they go. Each Dismiss erases its entry, which ends the loop below.
    _link.reset();
    while (!_spawned.empty()) Dismiss(*_spawned.begin()->second);
    _handles.clear();
    _localPlayer = nullptr;
    _world.SetNetworkOffset(0);
}

void NetworkClient::Ready() {
    if (!isConnected()) return;
    connection()->_isReady = true;
    Send(ReadyMessage{});
}

NetworkIdentity* NetworkClient::Find(uint32_t netId) const {
    const auto found = _spawned.find(netId);
    return found == _spawned.end() ? nullptr : found->second;
}

void NetworkClient::Receive() {
    // A handler may stop the client or connect it anew, and the endpoint must outlive its own Poll.
    const std::shared_ptr<Link> link = _link;
    if (!link) return;
    link->endpoint->Poll(*link);
    // Nothing to report if a handler replaced or stopped the link during the poll.
    if (link != _link || link->connection->isOpen()) return;

    try {
        onDisconnected.Invoke();
    } catch (const std::exception& error) {
        _world.log().Error("after losing {}: {}", link->connection->description(), error.what());
    }
    // A listener may have connected anew, and that link must not be stopped.
    if (link == _link) Stop();
}

void NetworkClient::SendBatch() {
    if (!_link) return;
    const double time = _world.time().elapsed;
    if (isConnected() && !connection()->isLocal() && time >= _nextPing) {
        _nextPing = time + pingInterval;
        Send(PingMessage{time});
    }
    connection()->Flush();
    _link->endpoint->Flush();
}

void NetworkClient::OnSpawn(Reader& body) {
    const auto message = body.Get<SpawnMessage>();
    const ObjectTemplate* source = _world.content().FindTemplate(message.templateHash);
    // Part 0 spawns the template itself, so its root needs an identity; any other number names a
    // part that is already held back in the world.
    if (!source || (message.part == 0 && !source->root().Get<NetworkIdentity>())) {
        throw ProtocolError(
            fmt::format("the content has no networked template with the hash {}", message.templateHash));
    }
    if (message.netId == 0 || Find(message.netId) || !IsFinite(message.position) || !std::isfinite(message.rotation)) {
        throw ProtocolError(fmt::format("a bad spawn of '{}'", source->name()));
    }

    Object& object = message.part == 0 ? _world.Instantiate(Prefab{source}, message.position, message.rotation)
                                       : _world.PlaceHeldBack(*source, message.part);
    // PlaceHeldBack is given no position, so both ways of making the object are brought to the
    // same place here.
    object.SetPosition(message.position);
    object.SetRotation(message.rotation);

    NetworkIdentity& identity = *object.Get<NetworkIdentity>();
    identity._netId = message.netId;
    // Links to this id may have been read before the object came. Adopting their handle makes them
    // lead to it.
    if (const auto awaited = _handles.find(message.netId); awaited != _handles.end()) {
        if (auto handle = awaited->second.lock()) object.Adopt(std::move(handle));
    }
    // Entered before its state is read, so that a link to the object's own id resolves and the
    // components already know whether they are owned.
    Enter(identity, message.isOwned, message.isLocalPlayer);
    for (Replicated* component : identity._replicated) {
        // Owner-only components are skipped for others, and ExpectEnd then fails if the server
        // wrote a different set.
        if (message.isOwned || !component->ownerOnly) component->OnDeserialize(body, true);
    }
    body.ExpectEnd();
    // The start callbacks wait until all the components have their first state.
    Admit(identity, message.isOwned, message.isLocalPlayer);
}

void NetworkClient::OnState(Reader& body) {
    // A state is a run of component indices, each followed by that component's changes. One for an
    // unknown object is ignored.
    const NetworkIdentity* identity = Find(body.Get<StateMessage>().netId);
    while (identity && !body.atEnd()) identity->ReplicatedAt(body.Get<uint8_t>()).OnDeserialize(body, false);
}

// An unreliable call may overtake its object's arrival, or trail its departure.
void NetworkClient::OnCall(Reader& body) {
    const auto message = body.Get<CallMessage>();
    const NetworkIdentity* identity = Find(message.netId);
    if (identity) RemoteCall::At(identity->ReplicatedAt(message.component), message.call).Receive(body, false);
}

void NetworkClient::OnPong(const PongMessage& pong) {
    const FrameTime& time = _world.time();
    const double roundTrip = time.elapsed - pong.clientTime;
    // Takes the answer to have been halfway. Asked at 10 and received at 10.2 with a server time
    // of 50.1, the round trip is 0.2 and the offset 50.1 + 0.1 - 10.2 = 40.
    const double offset = pong.serverTime + roundTrip / 2 - time.elapsed;
    if (!std::isfinite(offset) || roundTrip < 0) throw ProtocolError("an impossible time");

    // The first sample replaces the starting values; later ones move them by a fifth, so a round
    // trip of 0.1 followed by a sample of 0.2 becomes 0.12.
    const double weight = std::exchange(_knowsServerTime, true) ? newSampleWeight : 1;
    _roundTripTime = std::lerp(_roundTripTime, roundTrip, weight);
    _world.SetNetworkOffset(std::lerp(time.networkOffset, offset, weight));
}

void NetworkClient::Enter(NetworkIdentity& identity, bool isOwned, bool isLocalPlayer) {
    identity._isClient = true;
    identity._isOwned = isOwned;
    identity._isLocalPlayer = isLocalPlayer;
    _spawned[identity._netId] = &identity;
    if (isLocalPlayer) _localPlayer = identity.object();
}

void NetworkClient::Admit(NetworkIdentity& identity, bool isOwned, bool isLocalPlayer) {
    Enter(identity, isOwned, isLocalPlayer);
    // The start callbacks are told once per object, however often it is admitted.
    if (std::exchange(identity._startedOnClient, true)) return;
    identity.Tell(&Replicated::OnStartClient);
    if (isLocalPlayer) identity.Tell(&Replicated::OnStartLocalPlayer);
}

// A host's object is the server's too: it stays, out of sight.
void NetworkClient::Dismiss(NetworkIdentity& identity) {
    if (!identity._isServer) {
        identity.object().Destroy();
    } else if (!identity.object().isDoomed()) {
        identity._isClient = false;
    }
    Forget(identity);
}

void NetworkClient::Forget(NetworkIdentity& identity) {
    // Erases only if the id still stands for this very object, and not for one entered since.
    if (Find(identity._netId) == &identity) _spawned.erase(identity._netId);
}

std::shared_ptr<Handle> NetworkClient::HandleOf(uint32_t netId) {
    // Sweeping only after the map has more than doubled keeps the cost per call small: if 100
    // remained, the next sweep comes at 201.
    if (_handles.size() > 2 * _handlesAfterSweep) {
        std::erase_if(_handles, [](const auto& entry) { return entry.second.expired(); });
        _handlesAfterSweep = _handles.size();
    }
    std::weak_ptr<Handle>& known = _handles[netId];
    std::shared_ptr<Handle> handle = known.lock();
    if (handle) return handle;

    // The map holds only a weak pointer, so the handle lives as long as its links. If the object
    // is not here yet the handle stays empty until OnSpawn finds it.
    known = handle = std::make_shared<Handle>();
    if (const NetworkIdentity* identity = Find(netId)) identity->object().Adopt(handle);
    return handle;
}

}  // namespace qinglan
