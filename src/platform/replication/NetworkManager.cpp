/*
 * Starts and stops the world's one server and one client, and leads each new connection through
 * the handshake. Awake subscribes to their events: a connection goes to the authenticator, or
 * without one straight to ServerAccept or ClientAccept, which mark it authenticated before the
 * game hears of it. A probe uses the same client, and _probing keeps it out of the handshake and
 * the game's client callbacks.
 */
#include "platform/replication/NetworkManager.h"

#include "platform/replication/Network.h"
#include "platform/replication/transport/MemoryTransport.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

struct StartPositions {
    std::vector<Ref<NetworkStartPosition>> all;
};

}  // namespace

Ref<NetworkManager> NetworkManager::singleton(World& world) {
    return world.Singleton<NetworkManager>();
}

void NetworkManager::Describe(Fields& f) {
    f.value("networkAddress", networkAddress);
    f.value("port", port);
    f.value("visRange", visRange);
    f.optionalLink("authenticator", authenticator);
}

void NetworkManager::OnValidate(Validation& check) {
    if (port < 1 || port > UINT16_MAX) check.Fail(fmt::format("'port' is {}, expected 1 to {}", port, UINT16_MAX));
    if (visRange <= 0) check.Fail(fmt::format("'visRange' is {}, expected more than 0", visRange));
}

void NetworkManager::Awake() {
    world().Singleton<NetworkManager>() = *this;
    network().server.interest.SetVisRange(visRange);

    network().server.onConnected.AddListener(*this, [this](Connection& connection) {
        authenticator ? authenticator->OnServerAuthenticate(connection) : ServerAccept(connection);
    });
    network().server.onDisconnected.AddListener(*this, &NetworkManager::OnServerDisconnect);
    network().client.onConnected.AddListener(*this, [this] {
        if (!_probing) authenticator ? authenticator->OnClientAuthenticate() : ClientAccept();
    });
    network().client.onDisconnected.AddListener(*this, [this] {
        // The callback may start the client anew. The connection then differs from the lost one,
        // and stopping here would end the new attempt.
        const Connection* lost = network().client.connection();
        _probing ? OnProbeDisconnect() : OnClientDisconnect();
        if (network().client.connection() == lost) StopClient();
    });
}

Network& NetworkManager::network() const {
    return Network::Of(world());
}

bool NetworkManager::isNetworkActive() const {
    return network().server.active() || (network().client.active() && !_probing);
}

void NetworkManager::StartServer() {
    NetworkServer& server = network().server;
    if (server.active()) return;
    // A client or probe may still be running, and it ends before the server starts.
    StopClient();
    try {
        if (authenticator) authenticator->OnStartServer();
        server.Listen(network().transport->Listen(chosenPort()));
        OnStartServer();
        server.SpawnPlacedObjects();
    } catch (...) {
        server.Stop();
        throw;
    }
}

void NetworkManager::StartHost() {
    if (isNetworkActive()) return;
    StartServer();

    MemoryTransport loop;
    // A second entrance to the server that StartServer has just opened: the host's own client
    // comes through memory, the others through the transport.
    network().server.Listen(loop.Listen(chosenPort()), true);
    if (authenticator) authenticator->OnStartClient();
    network().client.Connect(loop.Connect(loop.clientAddress, chosenPort()), loop.clientAddress, true);
    OnStartClient();
}

void NetworkManager::StartClient() {
    if (isNetworkActive()) return;
    // isNetworkActive does not count a probe, so one may still hold the client here. Stopping it
    // also clears _probing, without which the new connection would skip its handshake.
    StopClient();
    if (authenticator) authenticator->OnStartClient();
    network().client.Connect(network().transport->Connect(networkAddress, chosenPort()), networkAddress);
    OnStartClient();
}

void NetworkManager::StartProbe() {
    if (isNetworkActive()) return;
    network().client.Connect(network().transport->Connect(networkAddress, chosenPort()), networkAddress);
    _probing = true;
}

void NetworkManager::StopServer() {
    if (!network().server.active()) return;
    world().Guarded(*this, [this] { OnStopServer(); });
    network().server.Stop();
}

void NetworkManager::StopClient() {
    // Cleared even when no client is active, so the next start never inherits it. The old value
    // decides whether OnStopClient is called, which a probe does not get.
    const bool wasProbe = std::exchange(_probing, false);
    if (!network().client.active()) return;
    network().client.Stop();
    if (!wasProbe) OnStopClient();
}

// The server goes first, so that it saves the host's own player as it is.
void NetworkManager::StopHost() {
    StopServer();
    StopClient();
}

void NetworkManager::ServerAccept(Connection& connection) {
    connection.isAuthenticated = true;
    OnServerConnect(connection);
}

void NetworkManager::ClientAccept() {
    network().client.connection()->isAuthenticated = true;
    OnClientConnect();
}

// An override that leaves this out must destroy the owned objects itself: the server keeps a
// closed connection in its list for as long as it owns any.
void NetworkManager::OnServerDisconnect(Connection& connection) {
    network().server.DestroyPlayerForConnection(connection);
}

uint16_t NetworkManager::chosenPort() const {
    // The cast loses nothing for a port that OnValidate let through, as it accepts 1 to 65535.
    return network().portOverride.value_or(static_cast<uint16_t>(port));
}

const std::vector<Ref<NetworkStartPosition>>& NetworkStartPosition::All(World& world) {
    return world.Service<StartPositions>().all;
}

NetworkStartPosition& NetworkStartPosition::Any(World& world) {
    const std::vector<Ref<NetworkStartPosition>>& all = All(world);
    if (all.empty()) throw std::runtime_error("the scene has no start position");
    return *all[world.random().Range(0, static_cast<int>(all.size()))];
}

void NetworkStartPosition::OnEnable() {
    world().Service<StartPositions>().all.emplace_back(this);
}

void NetworkStartPosition::OnDisable() {
    // The rest keep their order, and a position enabled again goes to the end: with A, B, C,
    // switching A off and on gives B, C, A.
    std::erase(world().Service<StartPositions>().all, this);
}

}  // namespace qinglan
