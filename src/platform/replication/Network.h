// A world's two network roles. It may be a server, a client, both (a host) or neither.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkServer.h"
#include "platform/scene/World.h"

namespace qinglan {

class Network final : public System {
public:
    explicit Network(World& world) : client(world), server(world, client) {}

    static Network& Of(World& world) { return world.Service<Network>(); }

    NetworkClient client;
    NetworkServer server;

    // Whoever makes the world chooses these.
    std::shared_ptr<Transport> transport;
    std::optional<uint16_t> portOverride;

    bool isHost() const { return server.active() && client.active(); }
    bool isDedicatedServer() const { return server.active() && !client.active(); }

    // What a link to this network id leads through on this side; none when it can never lead anywhere.
    std::shared_ptr<Handle> HandleOf(uint32_t netId);

private:
    void BeginFrame() override;
    void EndFrame() override;
    void Shutdown() override;
};

}  // namespace qinglan
