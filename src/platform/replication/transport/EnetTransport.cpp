#include "platform/replication/transport/EnetTransport.h"
#include "platform/replication/transport/EnetMemory.h"

#include <enet/enet.h>
#include <fcntl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace qinglan {
namespace {

using Steady = std::chrono::steady_clock;

// The library's own farewell makes the receiver discard what came just before it. An endpoint that cannot wait for
// acknowledgements sends an empty packet on the third channel instead.
constexpr uint8_t reliableChannel = 0;
constexpr uint8_t unreliableChannel = 1;
constexpr uint8_t farewellChannel = 2;
constexpr size_t channelCount = 3;

constexpr int socketBufferBytes = 4 * 1024 * 1024;
constexpr size_t waitingPacketsPerPeer = 4;
constexpr size_t smallestFragment = ENET_PROTOCOL_MINIMUM_MTU / 2;
constexpr uint32_t datagramsPerRound = 256;  // what the library reads in one call
constexpr int maxRoundsPerPoll = 64;
constexpr size_t maxEventsPerPoll = 50'000;
constexpr std::chrono::milliseconds lingerOnDestruction{250};

using Host = std::unique_ptr<ENetHost, decltype(&enet_host_destroy)>;
using Packet = std::unique_ptr<ENetPacket, decltype(&enet_packet_destroy)>;

struct Link {
    enum class State { Connecting, Open, Closing };

    PeerId id = 0;
    ENetPeer* peer = nullptr;  // none when the address did not resolve
    State state = State::Connecting;
    Steady::time_point deadline;
    uint32_t lastHeard = 0;
    size_t backlog = 0;
    bool broken = false;
    const char* brokenBy = "";  // told to the listener when the peer sent what it must not
};

Link* LinkOf(const ENetPeer& peer) {
    return static_cast<Link*>(peer.data);
}

// Whether no fragment in the datagram announces an oversized packet, or more fragments than its packet can need.
bool HasModestFragments(std::span<const uint8_t> commands, size_t maxPacket) {
    while (commands.size() >= sizeof(ENetProtocolCommandHeader)) {
        ENetProtocol command{};
        std::memcpy(&command, commands.data(), std::min(sizeof command, commands.size()));
        const uint8_t kind = command.header.command & ENET_PROTOCOL_COMMAND_MASK;
        if (kind == ENET_PROTOCOL_COMMAND_NONE || kind >= ENET_PROTOCOL_COMMAND_COUNT) break;

        size_t size = enet_protocol_command_size(kind);
        switch (kind) {
            case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: size += ntohs(command.sendReliable.dataLength); break;
            case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: size += ntohs(command.sendUnreliable.dataLength); break;
            case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED: size += ntohs(command.sendUnsequenced.dataLength); break;
            case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
            case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT: {
                const size_t total = ntohl(command.sendFragment.totalLength);
                if (total > maxPacket) return false;
                if (ntohl(command.sendFragment.fragmentCount) > total / smallestFragment + 1) return false;
                size += ntohs(command.sendFragment.dataLength);
                break;
            }
            default: break;
        }
        commands = commands.subspan(std::min(size, commands.size()));
    }
    return true;
}

// Sees each datagram before the library, which would leave an oversized packet unanswered with its link open, and
// would allocate for any fragment count. Returns 1 to discard the datagram.
int ScreenDatagram(ENetHost* host, ENetEvent* /*event*/) {
    const std::span<const uint8_t> datagram(host->receivedData, host->receivedDataLength);
    if (datagram.size() < sizeof(ENetProtocolHeader)) return 0;

    const unsigned header = datagram[0] << 8U | datagram[1];
    const bool timed = (header & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0;
    const size_t headerSize = timed ? sizeof(ENetProtocolHeader) : offsetof(ENetProtocolHeader, sentTime);
    if (HasModestFragments(datagram.subspan(headerSize), host->maximumPacketSize)) return 0;

    const size_t index = header & ENET_PROTOCOL_MAXIMUM_PEER_ID;
    if (index >= host->peerCount) return 1;

    const ENetPeer& peer = host->peers[index];
    const bool genuine =
        peer.address.host == host->receivedAddress.host && peer.address.port == host->receivedAddress.port;
    if (Link* link = LinkOf(peer); link && genuine) {
        link->broken = true;
        link->brokenBy = "it sent a packet larger than the largest allowed";
    }
    return 1;
}

// None on failure, with the reason in errno.
Host OpenHost(const ENetAddress* address, size_t peers, size_t maxPacket) {
    UseEnetMemory();
    Host host(enet_host_create(nullptr, peers, channelCount, 0, 0), &enet_host_destroy);
    if (!host) return host;

    if (address && enet_socket_bind(host->socket, address) < 0) {
        const int reason = errno;
        host.reset();
        errno = reason;
        return host;
    }
    // A program that the process starts must not hold the port, nor keep it bound once the process is gone.
    fcntl(host->socket, F_SETFD, fcntl(host->socket, F_GETFD) | FD_CLOEXEC);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, socketBufferBytes);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, socketBufferBytes);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_BROADCAST, 0);
    host->maximumPacketSize = maxPacket;
    host->maximumWaitingData = maxPacket * waitingPacketsPerPeer;
    host->intercept = &ScreenDatagram;
    return host;
}

class EnetEndpoint : public Endpoint {
public:
    EnetEndpoint(Host host, const EnetTransport::Patience& patience) : _patience(patience), _host(std::move(host)) {}

    ~EnetEndpoint() override {
        if (!_host) return;

        const auto deadline = Steady::now() + lingerOnDestruction;
        const auto waits = [](const auto& entry) { return entry.second.backlog > 0; };
        while (std::ranges::any_of(_links, waits) && Steady::now() < deadline)
            enet_host_service(_host.get(), nullptr, 1);

        for (auto& [id, link] : _links) {
            if (link.peer) Queue(link, {}, farewellChannel, ENET_PACKET_FLAG_UNSEQUENCED);
        }
        enet_host_flush(_host.get());
    }

    void Dial(const std::string& name, uint16_t port) {
        ENetAddress address{.host = 0, .port = port};
        const bool resolved = _host && enet_address_set_host(&address, name.c_str()) == 0;
        Add(resolved ? enet_host_connect(_host.get(), &address, channelCount, 0) : nullptr);
        _dials = true;
    }

    void Poll(Listener& listener) override {
        if (_host) Receive(listener);
        Sweep(listener);
    }

    // The library keeps what it reads for the next check of its events, which Receive makes after its first read.
    void ReadAhead() override {
        if (!_host) return;
        for (int round = 0; round < maxRoundsPerPoll; ++round) {
            _host->totalReceivedPackets = 0;
            enet_host_service(_host.get(), nullptr, 0);
            if (_host->totalReceivedPackets < datagramsPerRound) return;
        }
    }

    void Send(PeerId peer, std::span<const uint8_t> bytes, Channel channel) override {
        const auto link = _links.find(peer);
        if (link == _links.end() || link->second.state != Link::State::Open) return;

        if (channel == Channel::Reliable) {
            Queue(link->second, bytes, reliableChannel, ENET_PACKET_FLAG_RELIABLE);
        } else {
            Queue(link->second, bytes, unreliableChannel, ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
        }
    }

    void Flush() override {
        if (_host) enet_host_flush(_host.get());
    }

    size_t Backlog(PeerId peer) const override {
        const auto link = _links.find(peer);
        return link == _links.end() || link->second.state != Link::State::Open ? 0 : link->second.backlog;
    }

    void Close(PeerId peer) override {
        const auto link = _links.find(peer);
        if (link == _links.end() || link->second.state == Link::State::Closing) return;

        link->second.state = Link::State::Closing;
        link->second.deadline = Steady::now() + _patience.closing;
    }

private:
    Link& Add(ENetPeer* peer) {
        const PeerId id = ++_lastPeer;
        Link& link = _links[id];
        link = {.id = id, .peer = peer, .deadline = Steady::now() + _patience.connecting, .broken = !peer};
        if (!peer) return link;

        peer->data = &link;
        // The library looks at its limits only between ever rarer resends, so Sweep is what keeps the time.
        const auto silence = static_cast<uint32_t>(_patience.silence.count());
        enet_peer_timeout(peer, 0, silence, silence);
        return link;
    }

    void Queue(Link& link, std::span<const uint8_t> bytes, uint8_t channel, uint32_t flags) {
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
        if (!packet) {
            link.broken = true;
            return;
        }
        link.backlog += bytes.size();
        packet->userData = &link;
        packet->freeCallback = [](ENetPacket* sent) {
            static_cast<Link*>(sent->userData)->backlog -= sent->dataLength;
        };

        // The library has one limit for both directions, and ours is for what comes in.
        const size_t incomingLimit = std::exchange(_host->maximumPacketSize, bytes.size());
        if (enet_peer_send(link.peer, channel, packet) < 0) {
            enet_packet_destroy(packet);
            link.broken = true;
        }
        _host->maximumPacketSize = incomingLimit;
    }

    // Servicing walks every peer, so it is done once for a batch of datagrams and not once for each event.
    void Receive(Listener& listener) {
        size_t events = 0;
        for (int round = 0; round < maxRoundsPerPoll && events < maxEventsPerPoll; ++round) {
            _host->totalReceivedPackets = 0;
            enet_host_service(_host.get(), nullptr, 0);
            for (ENetEvent event; enet_host_check_events(_host.get(), &event) > 0; ++events) Report(event, listener);
            if (_host->totalReceivedPackets < datagramsPerRound) return;
        }
    }

    void Report(const ENetEvent& event, Listener& listener) {
        const Packet packet(event.packet, &enet_packet_destroy);
        Link* link = LinkOf(*event.peer);
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            if (link || !_dials) {
                Open(link ? *link : Add(event.peer), listener);
            } else {
                enet_peer_disconnect_now(event.peer, 0);  // a stranger calling a client's socket
            }
            return;
        }
        if (!link) return;

        if (event.type == ENET_EVENT_TYPE_DISCONNECT || event.channelID == farewellChannel) {
            enet_peer_reset(event.peer);
            End(*link, listener);
        } else if (link->state == Link::State::Open && !link->broken) {
            listener.OnPacket(link->id, {packet->data, packet->dataLength});
        }
    }

    void Open(Link& link, Listener& listener) const {
        if (link.state != Link::State::Connecting) return;

        link.state = Link::State::Open;
        link.deadline = Steady::now() + _patience.silence;
        // Both sides answer once a frame. The throttle would take that jitter for congestion and drop packets.
        link.peer->packetThrottleDeceleration = 0;

        std::array<char, INET_ADDRSTRLEN> address{};
        enet_address_get_host_ip(&link.peer->address, address.data(), address.size());
        listener.OnConnected(link.id, address.data());
    }

    void Sweep(Listener& listener) {
        const auto now = Steady::now();
        for (auto next = _links.begin(); next != _links.end();) {
            Link& link = (next++)->second;
            if (link.state == Link::State::Open && now >= link.deadline) HearSince(link, now);
            const bool delivered = link.state == Link::State::Closing && link.backlog == 0;
            if (link.broken || delivered || now >= link.deadline) End(link, listener);
        }
    }

    // The silence counts from the peer's last datagram, which the library notes as it reads; that is looked at only
    // once the time is up, so that a sweep of a full server reads the links alone and not every peer of the library.
    void HearSince(Link& link, Steady::time_point now) const {
        const uint32_t heard = link.peer->lastReceiveTime;
        if (std::exchange(link.lastHeard, heard) == heard) return;
        const std::chrono::milliseconds since{enet_time_get() - heard};
        link.deadline = now - since + _patience.silence;
    }

    void End(Link& link, Listener& listener) {
        // Either way the queued packets, which point at the link, are freed here.
        if (link.peer) {
            link.peer->data = nullptr;
            if (link.peer->state == ENET_PEER_STATE_CONNECTED) {
                enet_peer_disconnect(link.peer, 0);
            } else {
                enet_peer_disconnect_now(link.peer, 0);
            }
        }
        const PeerId id = link.id;
        const char* brokenBy = link.brokenBy;
        const bool closedHere = link.state == Link::State::Closing;
        _links.erase(id);
        if (!closedHere) listener.OnDisconnected(id, brokenBy);
    }

    EnetTransport::Patience _patience;
    bool _dials = false;
    PeerId _lastPeer = 0;
    std::unordered_map<PeerId, Link> _links;
    Host _host;  // after the links, which its packets point at
};

}  // namespace

std::unique_ptr<Endpoint> EnetTransport::Listen(uint16_t port) {
    ENetAddress address{.host = 0, .port = port};
    if (enet_address_set_host_ip(&address, _listenAddress.c_str()) < 0) {
        throw std::runtime_error(fmt::format("Cannot listen on \"{}\": it is not an IPv4 address.", _listenAddress));
    }
    Host host = OpenHost(&address, maxPeers, maxPacketToServer);
    if (host) return std::make_unique<EnetEndpoint>(std::move(host), patience);

    if (errno == EADDRINUSE) throw std::runtime_error(fmt::format("Port {} is already in use.", port));
    const std::string reason = std::generic_category().message(errno);
    throw std::runtime_error(fmt::format("Cannot listen on port {}: {}.", port, reason));
}

std::unique_ptr<Endpoint> EnetTransport::Connect(const std::string& address, uint16_t port) {
    auto endpoint = std::make_unique<EnetEndpoint>(OpenHost(nullptr, 1, maxPacketToClient), patience);
    endpoint->Dial(address, port);
    return endpoint;
}

}  // namespace qinglan
