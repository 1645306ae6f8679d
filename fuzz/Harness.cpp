/*
 * Brings a fuzz client into the game and records what passes over a transport. EnterWorld
 * registers the account directly in the server's database, then takes a new peer through login,
 * character creation and selection, running the stage until each step shows its result.
 * RecordingTransport wraps each endpoint it opens in a Recorder, and all of these append to the
 * one packet list.
 */
#include "Harness.h"

#include "app/GameTypes.h"
#include "core/entity/Player.h"
#include "net/NetMessages.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/scene/content/ContentLoader.h"
#include "support/Places.h"
#include "support/Stage.h"
#include "support/TestWorld.h"

namespace qinglan {

std::shared_ptr<const Content> ShippedContent() {
    // Initialized on the first call; later calls share the same object. If loading throws, the
    // next call tries again.
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}});
    return content;
}

void ForgetLog(TestWorld& world) {
    world.logged.lines.clear();
}

// Each wait has its own limit, and the first to run out returns null. The peer is added before the
// waits and is not removed here on failure.
Peer* EnterWorld(Stage& stage, const std::string& account) {
    Database& database = *Database::singleton(stage.server);
    auto& serverManager = static_cast<NetworkManagerMMO&>(stage.server.manager());
    database.Registration(account, serverManager.auth->PasswordHash(account, "secret"), "", 0, "192.0.2.1");
    Peer& client = stage.AddPeer();
    auto& manager = static_cast<NetworkManagerMMO&>(client.manager());
    manager.auth->loginAccount = account;
    manager.auth->loginPassword = "secret";
    manager.StartClient();
    if (!stage.RunUntil([&] { return manager.state == NetworkState::Lobby; }, 2)) return nullptr;
    client.network().client.Send(CharacterCreateMsg{account, 0});
    // Waits on the server's database, not on the client, because the selection below needs the
    // character to exist there.
    if (!stage.RunUntil([&] { return database.CharacterExists(account); }, 2)) return nullptr;
    client.network().client.Ready();
    client.network().client.Send(CharacterSelectMsg{0});
    if (!stage.RunUntil([&] { return client.network().client.localPlayer() != nullptr; }, 2)) return nullptr;
    return &client;
}

// Stands between the inner endpoint and the caller in both directions: calls go down through
// Endpoint, and events come back up through the privately inherited Listener.
class RecordingTransport::Recorder final : public Endpoint, private Endpoint::Listener {
public:
    Recorder(std::unique_ptr<Endpoint> inner, RecordingTransport& owner) : _inner(std::move(inner)), _owner(owner) {}

    void Poll(Listener& listener) override {
        // Must be set before the inner poll, whose callbacks are forwarded through this pointer.
        _listener = &listener;
        _inner->Poll(*this);
    }
    void Send(PeerId peer, std::span<const uint8_t> bytes, Channel channel) override {
        // The span is only borrowed, so the bytes are copied for the record.
        _owner.packets.push_back({true, {bytes.begin(), bytes.end()}});
        _inner->Send(peer, bytes, channel);
    }
    void Flush() override { _inner->Flush(); }
    size_t Backlog(PeerId peer) const override { return _inner->Backlog(peer); }
    void Close(PeerId peer) override { _inner->Close(peer); }

private:
    void OnConnected(PeerId peer, const std::string& address) override { _listener->OnConnected(peer, address); }
    void OnPacket(PeerId peer, std::span<const uint8_t> bytes) override {
        _owner.packets.push_back({false, {bytes.begin(), bytes.end()}});
        _listener->OnPacket(peer, bytes);
    }
    void OnDisconnected(PeerId peer, std::string_view reason) override { _listener->OnDisconnected(peer, reason); }

    std::unique_ptr<Endpoint> _inner;
    // A plain reference: the RecordingTransport must outlive the endpoints it hands out.
    RecordingTransport& _owner;
    Listener* _listener = nullptr;
};

std::unique_ptr<Endpoint> RecordingTransport::Listen(uint16_t port) {
    return std::make_unique<Recorder>(_inner->Listen(port), *this);
}

std::unique_ptr<Endpoint> RecordingTransport::Connect(const std::string& address, uint16_t port) {
    return std::make_unique<Recorder>(_inner->Connect(address, port), *this);
}

}  // namespace qinglan
