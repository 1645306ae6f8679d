/*
 * Runs both roles each frame, the server before the client. While the server is active it alone
 * resolves network ids, so an id it does not know gives no handle.
 */
#include "platform/replication/Network.h"

namespace qinglan {

std::shared_ptr<Handle> Network::HandleOf(uint32_t netId) {
    if (netId == 0) return nullptr;
    if (!server.active()) return client.HandleOf(netId);
    const NetworkIdentity* identity = server.Find(netId);
    return identity ? identity->object().handle() : nullptr;
}

void Network::BeginFrame() {
    server.Receive();
    client.Receive();
}

void Network::EndFrame() {
    server.Send();
    client.SendBatch();
}

void Network::Shutdown() {
    client.Stop();
    server.Stop();
}

}  // namespace qinglan
