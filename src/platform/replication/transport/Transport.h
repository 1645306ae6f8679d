// How packets travel between a server and its clients. The replication layer sees nothing else of the network.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace qinglan {

enum class Channel : uint8_t { Reliable, Unreliable };

// The other end of a link, as one endpoint numbers it. Numbers start at 1 and are never reused.
using PeerId = uint64_t;

// The largest packet that each side takes. A peer that sends a larger one loses its link.
constexpr size_t maxPacketToServer = size_t{64} * 1024;
constexpr size_t maxPacketToClient = size_t{1024} * 1024;

// One side's end of its links: a listening server has many peers, a client has one. Destroying it closes them all,
// after sending what is queued, and tells the peers so.
class Endpoint {
public:
    // May call Send and Close from inside these, but not destroy the endpoint.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnConnected(PeerId peer, const std::string& address) = 0;
        virtual void OnPacket(PeerId peer, std::span<const uint8_t> bytes) = 0;
        // The peer left, fell silent or, for a client, could not be reached. Not called for a link closed from here.
        // With the reason when the link broke for what came over it; empty for a close or a silence.
        virtual void OnDisconnected(PeerId peer, std::string_view reason) = 0;
    };

    virtual ~Endpoint() = default;

    // Reports what has arrived. Never blocks, and returns even while a peer floods.
    virtual void Poll(Listener& listener) = 0;

    // Takes in what has arrived and answers what the link itself answers, acknowledgements and resends, but reports
    // nothing: the next Poll reports it first, in its order. A long piece of work within a frame calls it now and
    // then, so that the system's buffer does not overflow meanwhile, and the peers do not send again what they think
    // lost.
    virtual void ReadAhead() = 0;

    // Queues a packet; nothing happens for a peer that is gone.
    virtual void Send(PeerId peer, std::span<const uint8_t> bytes, Channel channel) = 0;
    virtual void Flush() = 0;

    // The bytes sent to the peer that it has not taken yet.
    virtual size_t Backlog(PeerId peer) const = 0;

    // Ends the link once its queued reliable packets are delivered, or a few seconds have passed. Nothing more is
    // reported of the peer.
    virtual void Close(PeerId peer) = 0;
};

class Transport {
public:
    virtual ~Transport() = default;

    // Throws std::runtime_error, with a message for the operator, when the port cannot be had.
    virtual std::unique_ptr<Endpoint> Listen(uint16_t port) = 0;

    // The outcome, good or bad, is reported by a later Poll.
    virtual std::unique_ptr<Endpoint> Connect(const std::string& address, uint16_t port) = 0;
};

}  // namespace qinglan
