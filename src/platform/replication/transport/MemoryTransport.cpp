/*
 * Joins two endpoints by letting each post letters straight into the other's mailbox. An endpoint
 * owns its own mailbox, while its links hold the other side's weakly, so a destroyed endpoint is
 * simply no longer reached. Send and Close post to the remote mailbox; Poll empties the local one
 * and turns its letters into listener calls. A link must be entered in a mailbox before a letter
 * for it is posted there, because Post drops letters without one.
 */
#include "platform/replication/transport/MemoryTransport.h"

#include <fmt/format.h>

#include <deque>
#include <stdexcept>
#include <vector>

namespace qinglan {

struct MemoryTransport::Mailbox {
    struct Link {
        std::weak_ptr<Mailbox> remote;
        PeerId remoteId = 0;  // the number that the other side has for this link
        std::string address;
        // Payload posted to this mailbox over the link and not yet polled; the sender reads it as
        // its Backlog.
        size_t waitingBytes = 0;
    };

    struct Letter {
        enum class Kind { Connected, Packet, Disconnected };

        Kind kind;
        PeerId peer;
        std::vector<uint8_t> bytes;
    };

    explicit Mailbox(size_t maxPacket) : maxPacket(maxPacket) {}

    void Post(Letter letter) {
        const auto link = links.find(letter.peer);
        if (link == links.end()) return;

        link->second.waitingBytes += letter.bytes.size();
        letters.push_back(std::move(letter));
    }

    size_t maxPacket;
    PeerId lastPeer = 0;
    std::map<PeerId, Link> links;
    std::deque<Letter> letters;
};

class MemoryTransport::MemoryEndpoint : public Endpoint {
public:
    using Kind = Mailbox::Letter::Kind;

    explicit MemoryEndpoint(std::shared_ptr<Mailbox> mailbox) : _mailbox(std::move(mailbox)) {}

    // Close erases the link that it is given, so begin() moves on to the next until none is left.
    ~MemoryEndpoint() override {
        while (!_mailbox->links.empty()) Close(_mailbox->links.begin()->first);
    }

    void Poll(Listener& listener) override {
        // Only what is here now, or two sides that answer each other would never let go.
        for (size_t left = _mailbox->letters.size(); left > 0; --left) {
            const Mailbox::Letter letter = std::move(_mailbox->letters.front());
            _mailbox->letters.pop_front();
            Deliver(letter, listener);
        }
    }

    void Send(PeerId peer, std::span<const uint8_t> bytes, Channel /*channel*/) override {
        if (const auto [remote, id] = OtherSide(peer); remote) {
            remote->Post({Kind::Packet, id, {bytes.begin(), bytes.end()}});
        }
    }

    void Flush() override {}
    void ReadAhead() override {}  // what is sent waits in memory, which nothing overflows

    size_t Backlog(PeerId peer) const override {
        const auto [remote, id] = OtherSide(peer);
        return remote && remote->links.contains(id) ? remote->links.at(id).waitingBytes : 0;
    }

    void Close(PeerId peer) final {
        // Posted before the erase, which forgets the remote mailbox and the number to post to.
        if (const auto [remote, id] = OtherSide(peer); remote) remote->Post({Kind::Disconnected, id});
        _mailbox->links.erase(peer);
    }

private:
    std::pair<std::shared_ptr<Mailbox>, PeerId> OtherSide(PeerId peer) const {
        const auto link = _mailbox->links.find(peer);
        if (link == _mailbox->links.end()) return {};
        return {link->second.remote.lock(), link->second.remoteId};
    }

    void Deliver(const Mailbox::Letter& letter, Listener& listener) {
        const auto link = _mailbox->links.find(letter.peer);
        if (link == _mailbox->links.end()) return;

        // Settled before any callback, since the listener may close the link and so invalidate the
        // iterator.
        link->second.waitingBytes -= letter.bytes.size();
        if (letter.kind == Kind::Connected) {
            // A copy, since the listener may close the link.
            listener.OnConnected(letter.peer, std::string(link->second.address));
        } else if (letter.kind == Kind::Packet && letter.bytes.size() <= _mailbox->maxPacket) {
            listener.OnPacket(letter.peer, letter.bytes);
        } else {
            // The link is gone before the listener hears of it. After a Disconnected letter the
            // other side has already erased its own link, so the notice that Close posts is
            // dropped there. After an oversized packet, such as 65,537 bytes to a server, that
            // notice is what tells the sender.
            Close(letter.peer);
            const bool oversized = letter.kind == Kind::Packet;
            listener.OnDisconnected(letter.peer, oversized ? "it sent a packet larger than the largest allowed" : "");
        }
    }

    std::shared_ptr<Mailbox> _mailbox;
};

std::unique_ptr<Endpoint> MemoryTransport::Listen(uint16_t port) {
    if (!_servers[port].expired()) throw std::runtime_error(fmt::format("Port {} is already in use.", port));

    auto server = std::make_shared<Mailbox>(maxPacketToServer);
    // Held weakly, so the port is free again once the server's endpoint is destroyed.
    _servers[port] = server;
    return std::make_unique<MemoryEndpoint>(std::move(server));
}

std::unique_ptr<Endpoint> MemoryTransport::Connect(const std::string& address, uint16_t port) {
    using Kind = Mailbox::Letter::Kind;

    auto client = std::make_shared<Mailbox>(maxPacketToClient);
    const PeerId serverId = ++client->lastPeer;
    if (const auto server = _servers[port].lock()) {
        // Each side numbers the link for itself: a server's second client is peer 2 there, while
        // that client knows the server as peer 1.
        const PeerId clientId = ++server->lastPeer;
        server->links[clientId] = {client, serverId, clientAddress};
        client->links[serverId] = {server, clientId, address};
        server->Post({Kind::Connected, clientId});
        client->Post({Kind::Connected, serverId});
    } else {
        // A link without a remote, made only so that Post accepts the letter and the first Poll
        // can report the failure.
        client->links[serverId] = {};
        client->Post({Kind::Disconnected, serverId});
    }
    return std::make_unique<MemoryEndpoint>(std::move(client));
}

}  // namespace qinglan
