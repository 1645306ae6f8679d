// The real network: reliable and unreliable packets over UDP.
#pragma once

#include <chrono>

#include "platform/replication/transport/Transport.h"

namespace qinglan {

class EnetTransport : public Transport {
public:
    static constexpr size_t maxPeers = 4000;

    // How long the endpoints made from now on wait before they give a link up.
    struct Patience {
        std::chrono::milliseconds connecting{5'000};
        std::chrono::milliseconds silence{10'000};
        std::chrono::milliseconds closing{3'000};
    };
    Patience patience;

    explicit EnetTransport(std::string listenAddress = "0.0.0.0") : _listenAddress(std::move(listenAddress)) {}

    // The endpoints may outlive the transport. Destroying one waits up to a quarter of a second for its backlog.
    std::unique_ptr<Endpoint> Listen(uint16_t port) override;

    // Waits for the resolver when the address is a host name.
    std::unique_ptr<Endpoint> Connect(const std::string& address, uint16_t port) override;

private:
    std::string _listenAddress;
};

}  // namespace qinglan
