// A server and its clients in one process, on one hand-stepped clock. Everything between them goes through the real
// codec, so a test sends real commands and reads what a client was really sent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/replication/Network.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/transport/MemoryTransport.h"
#include "support/TestWorld.h"

namespace qinglan {

// One process of the stage, with the scene added.
class Peer : public TestWorld {
public:
    Peer(std::shared_ptr<const Content> content, std::string_view scene, std::shared_ptr<Transport> transport,
         const std::filesystem::path& dataFolder = {});

    Network& network() { return Network::Of(*this); }
    NetworkManager& manager() { return *NetworkManager::singleton(*this); }

    // The server's end of this client's connection, once Stage::Connect has made it.
    std::shared_ptr<Connection> atServer;

    // This client's copy of a component on the server; none while it does not observe the object.
    template <class T>
    Ref<T> See(const T& onServer) {
        const NetworkIdentity* copy = network().client.Find(onServer.object().template Get<NetworkIdentity>()->netId());
        return copy ? static_cast<T*>(copy->object().components().at(onServer.index())) : nullptr;
    }
    template <class T>
    Ref<T> See(const Ref<T>& onServer) {
        return See(*onServer);
    }
};

class Stage {
public:
    enum class Start { Server, Host, Nothing };

    // Every peer adds `scene`, which holds a NetworkManager.
    Stage(std::shared_ptr<const Content> content, std::string scene, Start start = Start::Server);

    TemporaryFolder dataFolder;
    std::shared_ptr<MemoryTransport> transport = std::make_shared<MemoryTransport>();
    Peer server;

    // A client process that has not started anything yet.
    Peer& AddPeer();

    // One that has connected; it is authenticated too when the scene has no authenticator.
    Peer& Connect();

    // One whose player, already built on the server, has entered the world.
    Peer& Join(Object& player);

    // Ends a client's process.
    void Remove(Peer& client);

    template <class T = Object>
    T& Spawn(std::string_view templateName, Vec2 position = {}, Connection* owner = nullptr) {
        T& made = server.Make<T>(templateName, position);
        server.network().server.Spawn(*Ref<T>{made}.object(), owner);
        return made;
    }

    // In each frame the server steps first, then every client.
    void Frames(int count = 1);
    void Run(double seconds);

    // Long enough for a command to arrive and its effects to reach every observer.
    void Settle() { Run(0.2); }

    // False when it has not come true within that time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, double seconds = 30);

private:
    std::shared_ptr<const Content> _content;
    std::string _scene;
    std::vector<std::unique_ptr<Peer>> _clients;
};

}  // namespace qinglan
