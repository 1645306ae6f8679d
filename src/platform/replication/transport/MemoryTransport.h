// A little network inside the process, shared by a host and its own client or by the worlds of a test. Nothing is
// lost or reordered: a packet arrives at the receiver's next Poll.
#pragma once

#include <map>

#include "platform/replication/transport/Transport.h"

namespace qinglan {

class MemoryTransport : public Transport {
public:
    // Where the server sees the next client come from.
    std::string clientAddress = "127.0.0.1";

    // The endpoints may outlive the transport.
    std::unique_ptr<Endpoint> Listen(uint16_t port) override;
    std::unique_ptr<Endpoint> Connect(const std::string& address, uint16_t port) override;

private:
    struct Mailbox;
    class MemoryEndpoint;

    std::map<uint16_t, std::weak_ptr<Mailbox>> _servers;
};

}  // namespace qinglan
