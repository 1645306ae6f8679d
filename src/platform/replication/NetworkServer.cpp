#include "platform/replication/NetworkServer.h"

#include <algorithm>
#include <unordered_map>

#include "platform/replication/NetworkClient.h"
#include "platform/replication/Protocol.h"
#include "platform/replication/RemoteCall.h"
#include "platform/scene/World.h"

namespace qinglan {
namespace {

// A peer that is this far behind has stopped reading, and must not keep the server's memory.
constexpr size_t largestBacklog = size_t{4} * 1024 * 1024;

constexpr double clockTolerance = 1e-6;

// Short enough that the socket's buffer, at the system's largest, cannot fill in between at a full server's rate.
constexpr std::chrono::milliseconds readAheadInterval{5};

// A batch of nothing but the changes of what the client watches, and of calls on it, waits until its client's last
// datagram is three frames old: changes leave at most every sync interval (three frames at 30 a second) anyway, and a
// full server then sends a third of the datagrams in a frame rather than one to every client. The player's own changes
// and the calls on what he owns are his answers, and leave at the frame's end with a spawn or a pong, taking the
// waiting ones along, in their order. A player who walks has his own changes every sync interval, so the waiting
// ones fall in with them and his client gets one datagram where it would get two. The looks around that are due by
// the time alone wait for the beat too.
constexpr uint64_t framesPerSend = 3;

// A frame that starts this long after the one before, when that one did not (the periodic save holds the server for a
// few hundred milliseconds), finds every changed object due at once and would give every client its datagram in it:
// from then on, as each change is next due a sync interval after it left, all of them would fall in one frame of three
// for a while. The objects send over the three frames from it instead, each in the one its id gives it, so that the
// beats and the sync intervals stay as spread as they were. A server slow in every frame has nothing to spread.
constexpr float hitchDelta = 0.1f;

}  // namespace

// An endpoint with the connections that came through it.
class NetworkServer::Entrance final : public Endpoint::Listener {
public:
    Entrance(NetworkServer& server, std::unique_ptr<Endpoint> opened, bool isLocal)
        : endpoint(std::move(opened)), _server(server), _isLocal(isLocal) {}

    void OnConnected(PeerId peer, const std::string& address) override {
        if (!_server.active()) return;
        const auto connection =
            std::make_shared<Connection>(++_server._lastConnectionId, *endpoint, peer, address, _isLocal);
        byPeer[peer] = connection;
        _server._connections.push_back(connection);
        Report(_server.onConnected, *connection);
    }

    void OnPacket(PeerId peer, std::span<const uint8_t> bytes) override {
        if (const auto sender = Find(peer)) _server.handlers.HandlePacket(*sender, bytes, _server._world);
    }

    void OnDisconnected(PeerId peer, std::string_view reason) override {
        const auto connection = Find(peer);
        if (!connection) return;
        if (!reason.empty()) _server._world.log().Warning("closing {}: {}", connection->description(), reason);
        connection->_endpoint = nullptr;
    }

    void ReportClosed() {
        for (size_t i = 0; i < _server._connections.size(); ++i) {
            const std::shared_ptr<Connection> connection = _server._connections[i];
            if (connection->isOpen() || connection->_closeReported || Find(connection->_peer) != connection) continue;
            byPeer.erase(connection->_peer);
            connection->_closeReported = true;
            Report(_server.onDisconnected, *connection);
        }
    }

    std::unique_ptr<Endpoint> endpoint;
    std::unordered_map<PeerId, std::shared_ptr<Connection>> byPeer;

private:
    std::shared_ptr<Connection> Find(PeerId peer) const {
        const auto found = byPeer.find(peer);
        return found == byPeer.end() ? nullptr : found->second;
    }

    void Report(const Event<Connection&>& event, Connection& connection) const {
        try {
            event.Invoke(connection);
        } catch (const std::exception& error) {
            _server._world.log().Error("closing {}: {}", connection.description(), error.what());
            connection.Disconnect();
        }
    }

    NetworkServer& _server;
    bool _isLocal;
};

NetworkServer::NetworkServer(World& world, NetworkClient& ownClient) : _world(world), _ownClient(ownClient) {
    world.onSceneAdded.AddListener([this](const Scene& scene) {
        if (_spawnsPlacedObjects) SpawnPlacedObjects(scene);
    });
}

void NetworkServer::Listen(std::unique_ptr<Endpoint> endpoint, bool forOwnClient) {
    _entrances.push_back(std::make_shared<Entrance>(*this, std::move(endpoint), forOwnClient));
    if (std::exchange(_active, true)) return;

    handlers.Add<ReadyMessage>([](Connection& sender, const ReadyMessage&) { sender._isReady = true; });
    handlers.Add<PingMessage>(
        [this](Connection& sender, const PingMessage& ping) {
            sender.Send(PongMessage{ping.clientTime, _world.now()});
        },
        Access::Anyone);
    handlers.AddUndecoded<CallMessage>([this](Connection& sender, Reader& body) { OnCall(sender, body); });
}

void NetworkServer::SpawnPlacedObjects() {
    _spawnsPlacedObjects = true;
    for (const Scene& scene : std::vector{_world.scenes()}) {
        if (scene.root) SpawnPlacedObjects(scene);
    }
}

void NetworkServer::Stop() {
    if (!_active) return;
    for (const auto& connection : _connections) connection->Disconnect();
    while (!_spawned.empty()) {
        NetworkIdentity& identity = *_spawned.begin()->second;
        identity.object().Destroy();
        Forget(identity);
    }
    _connections.clear();
    _entrances.clear();
    handlers.Clear();
    _active = false;
    _spawnsPlacedObjects = false;
}

void NetworkServer::Spawn(Object& object, Connection* owner) {
    Register(object, owner);
    interest.Offer(*object.Get<NetworkIdentity>());
}

void NetworkServer::AddPlayerForConnection(Connection& connection, Object& player) {
    if (connection._player) throw std::logic_error(connection.description() + " already has a player");
    Register(player, &connection);
    connection._isReady = true;
    connection._player = player;
    interest.Look(connection);
    interest.Offer(*player.Get<NetworkIdentity>());
}

void NetworkServer::DestroyPlayerForConnection(Connection& connection) {
    for (const NetworkIdentity* owned : connection._owned) owned->object().Destroy();
    connection._player = nullptr;
}

void NetworkServer::ReadAhead() {
    const auto now = std::chrono::steady_clock::now();
    if (now < _nextReadAhead) return;
    _nextReadAhead = now + readAheadInterval;
    for (const auto& entrance : _entrances) entrance->endpoint->ReadAhead();
}

NetworkIdentity* NetworkServer::Find(uint32_t netId) const {
    const auto found = _spawned.find(netId);
    return found == _spawned.end() ? nullptr : found->second;
}

void NetworkServer::Receive() {
    // A handler may stop the server, and the endpoint must outlive its own Poll.
    for (size_t i = 0; i < _entrances.size(); ++i) {
        const std::shared_ptr<Entrance> entrance = _entrances[i];
        entrance->endpoint->Poll(*entrance);
        entrance->ReportClosed();
    }
}

void NetworkServer::Send() {
    if (!_active) return;
    const FrameTime& time = _world.time();
    if (time.delta > hitchDelta) _spreadUntil = _lastDelta <= hitchDelta ? time.frame + framesPerSend : 0;
    _lastDelta = time.delta;
    std::erase_if(_changed, [this](const Ref<NetworkIdentity>& identity) {
        return !identity ||
               (_world.now() + clockTolerance >= identity->_nextDue && HasItsTurn(*identity) && SendChanges(*identity));
    });

    interest.ReconsiderChanged();
    for (const auto& connection : _connections) {
        interest.LookIfDue(*connection, _world.now(), IsOnBeat(*connection));
        if (IsOnBeat(*connection) || connection->_holdsMoreThanChanges) {
            if (connection->holdsBatched()) connection->_lastSendFrame = _world.time().frame;
            connection->Flush();
        }
        if (connection->isOpen() && connection->_endpoint->Backlog(connection->_peer) > largestBacklog) {
            _world.log().Warning("closing {}: it has stopped reading", connection->description());
            connection->Disconnect();
        }
    }
    std::erase_if(_connections, [](const auto& connection) {
        return connection->_closeReported && connection->_owned.empty() && connection->_observed.empty();
    });
    for (const auto& entrance : _entrances) entrance->endpoint->Flush();
}

void NetworkServer::Register(Object& object, Connection* owner) {
    auto* identity = object.Get<NetworkIdentity>();
    if (!_active || !identity || !object.source() || identity->_netId != 0) {
        throw std::logic_error("'" + object.name + "' cannot be spawned");
    }
    if (owner && std::ranges::find(_connections, owner, &std::shared_ptr<Connection>::get) == _connections.end()) {
        throw std::logic_error("'" + object.name + "' cannot be spawned for a connection that is gone");
    }

    identity->_netId = ++_lastNetId;
    identity->_isServer = true;
    _spawned[identity->_netId] = identity;
    if (owner) {
        identity->_owner = owner->shared_from_this();
        owner->_owned.push_back(identity);
    }
    interest.Add(*identity);

    identity->Tell(&Replicated::OnStartServer);
    for (Replicated* component : identity->_replicated) component->ForgetChanges();
    identity->Stir();
}

// All are placed before any is spawned, so that they can link to each other.
void NetworkServer::SpawnPlacedObjects(const Scene& scene) {
    std::vector<Object*> placed;
    for (int part = 0; part < scene.source->partCount(); ++part) {
        if (scene.source->IsHeldBack(part)) placed.push_back(&_world.PlaceHeldBack(*scene.source, part));
    }
    for (Object* object : placed) Spawn(*object);
}

void NetworkServer::Forget(NetworkIdentity& identity) {
    if (Find(identity._netId) != &identity) return;
    _spawned.erase(identity._netId);
    interest.Remove(identity);
    if (identity._owner) std::erase(identity._owner->_owned, &identity);
}

void NetworkServer::OnCall(Connection& sender, Reader& body) {
    const auto message = body.Get<CallMessage>();

    // The sender may not have heard yet that the object is gone.
    const NetworkIdentity* identity = Find(message.netId);
    if (!identity || identity->object().isDoomed()) return;

    RemoteCall& call = RemoteCall::At(identity->ReplicatedAt(message.component), message.call);
    // A call that only a server makes is dropped as arriving on the wrong side, whoever sent it.
    if (call.kind() == CallKind::Command && identity->_owner.get() != &sender) {
        return _world.log().Warning("{} refused: {} does not own '{}'", call.name(), sender.description(),
                                    identity->name());
    }
    call.Receive(body, true);
}

void NetworkServer::Show(NetworkIdentity& identity, Connection& observer) {
    const Object& object = identity.object();
    const bool isOwned = identity._owner.get() == &observer;
    const bool isPlayer = observer._player == &object;
    if (!observer.isOpen()) return;
    if (observer.isLocal()) return _ownClient.Admit(identity, isOwned, isPlayer);

    _message.Clear();
    WriteFramed<SpawnMessage>(_message, [&] {
        _message.Put(SpawnMessage{identity._netId, object.source()->hash(), object.sourcePart(), isOwned, isPlayer,
                                  object.position(), object.rotation()});
        for (Replicated* component : identity._replicated) {
            if (isOwned || !component->ownerOnly) component->OnSerialize(_message, true);
        }
    });
    observer.SendFramed(_message.bytes());
}

void NetworkServer::Hide(NetworkIdentity& identity, Connection& observer) {
    if (!observer.isLocal()) return observer.Send(DespawnMessage{identity._netId});
    if (observer.isOpen()) _ownClient.Dismiss(identity);
}

// True when nothing is left waiting for its interval.
bool NetworkServer::SendChanges(NetworkIdentity& identity) {
    if (!identity._observers.empty()) {
        SendDelta(identity, false);
        SendDelta(identity, true);
    }
    identity._hasChanges = false;
    identity._nextDue = std::numeric_limits<double>::infinity();
    for (Replicated* component : identity._replicated) {
        if (IsDue(*component)) {
            component->ForgetChanges();
            component->_lastSent = _world.now();
        }
        if (!component->_hasChanges) continue;
        identity._hasChanges = true;
        identity._nextDue = std::min(identity._nextDue, component->_lastSent + component->syncInterval);
    }
    return !identity._hasChanges;
}

// One message, encoded once, for all who may see these components.
void NetworkServer::SendDelta(NetworkIdentity& identity, bool ownerOnly) {
    const auto belongs = [&](const Replicated* component) {
        return component->ownerOnly == ownerOnly && IsDue(*component);
    };
    if (std::ranges::none_of(identity._replicated, belongs)) return;

    _message.Clear();
    WriteFramed<StateMessage>(_message, [&] {
        _message.Put(StateMessage{identity._netId});
        for (Replicated* component : identity._replicated) {
            if (!belongs(component)) continue;
            _message.Put(static_cast<uint8_t>(component->index()));
            component->OnSerialize(_message, false);
        }
    });
    for (Connection* observer : identity._observers) {
        if (observer->isLocal() || (ownerOnly && observer != identity._owner.get())) continue;
        // A player's own changes are his answers, and leave at once; those of what he watches wait for his beat.
        if (observer == identity._owner.get()) {
            observer->SendFramed(_message.bytes());
        } else {
            observer->Batch(_message.bytes(), Channel::Reliable);
        }
    }
}

bool NetworkServer::IsOnBeat(const Connection& connection) const {
    return connection.isLocal() || _world.time().frame >= connection._lastSendFrame + framesPerSend;
}

bool NetworkServer::HasItsTurn(const NetworkIdentity& identity) const {
    const uint64_t frame = _world.time().frame;
    return frame >= _spreadUntil || identity._netId % framesPerSend == _spreadUntil - frame - 1;
}

bool NetworkServer::IsDue(const Replicated& component) const {
    return component._hasChanges && _world.now() + clockTolerance >= component._lastSent + component.syncInterval;
}

}  // namespace qinglan
