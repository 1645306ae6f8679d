/*
 * Steps a server and its clients together, one frame at a time, over one shared in-memory
 * transport. Connect, Join, Run and RunUntil all advance through Frames, so nothing moves between
 * calls.
 */
#include "support/Stage.h"

#include "platform/base/Numbers.h"

namespace qinglan {
namespace {

// Rounds because the division can land just beside a whole number: 0.2 seconds at 0.02 a frame
// gives 10.
int FramesIn(double seconds) {
    return RoundHalfEven(seconds / TestWorld::frameSeconds);
}

}  // namespace

Peer::Peer(std::shared_ptr<const Content> content, std::string_view scene, std::shared_ptr<Transport> transport,
           const std::filesystem::path& dataFolder)
    : TestWorld(std::move(content), dataFolder) {
    network().transport = std::move(transport);
    AddScene(scene);
}

// The server is declared before _content and _scene, so it is built from the arguments before they
// are moved from.
Stage::Stage(std::shared_ptr<const Content> content, std::string scene, Start start)
    : server(content, scene, transport, dataFolder.path()), _content(std::move(content)), _scene(std::move(scene)) {
    if (start == Start::Server) server.manager().StartServer();
    if (start == Start::Host) server.manager().StartHost();
    Frames(start == Start::Host ? 3 : 1);
    if (start == Start::Host) server.atServer = server.network().server.connections().at(0);
}

Peer& Stage::AddPeer() {
    return *_clients.emplace_back(std::make_unique<Peer>(_content, _scene, transport));
}

Peer& Stage::Connect() {
    Peer& client = AddPeer();
    client.manager().StartClient();
    Frames(3);
    // The newest connection is taken to be this client's, so clients have to connect one at a
    // time.
    client.atServer = server.network().server.connections().back();
    return client;
}

Peer& Stage::Join(Object& player) {
    // Kept still while the client connects, so that it starts as a spawned player.
    player.SetActive(false);
    Peer& client = Connect();
    player.SetActive(true);
    server.network().server.AddPlayerForConnection(*client.atServer, player);
    Frames(2);
    return client;
}

// Destroys the peer, so references to it dangle afterwards.
void Stage::Remove(Peer& client) {
    std::erase_if(_clients, [&](const auto& peer) { return peer.get() == &client; });
}

void Stage::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        server.Frames();
        for (const auto& client : _clients) client->Frames();
    }
}

void Stage::Run(double seconds) {
    Frames(FramesIn(seconds));
}

bool Stage::RunUntil(const std::function<bool()>& done, double seconds) {
    // Asks before each frame, so a condition that already holds costs none; 30 seconds allow 1500
    // frames.
    for (int left = FramesIn(seconds); left > 0 && !done(); --left) Frames();
    return done();
}

}  // namespace qinglan
