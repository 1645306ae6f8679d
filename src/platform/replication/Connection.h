// One link between a client and the server, as either side sees it. What is sent in a frame leaves in one batch at its
// end; on the server, a batch of nothing but the changes of what the client watches, and the calls on it, may wait a
// frame or two for the client's beat, three frames after the last datagram to it. A closed connection can be kept and
// used: sending to it does nothing.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/replication/Messages.h"
#include "platform/replication/transport/Transport.h"
#include "platform/scene/Ref.h"

namespace qinglan {

class NetworkIdentity;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(uint64_t id, Endpoint& endpoint, PeerId peer, std::string address, bool isLocal)
        : _id(id), _endpoint(&endpoint), _peer(peer), _address(std::move(address)), _isLocal(isLocal) {}

    bool isAuthenticated = false;

    uint64_t id() const { return _id; }
    const std::string& address() const { return _address; }
    std::string description() const;
    bool isOpen() const { return _endpoint != nullptr; }
    bool isLocal() const { return _isLocal; }  // between a host and its own client
    bool isReady() const { return _isReady; }  // the client wants to be sent the world
    // The bytes sent that the other side has not taken yet, those still batched for this frame's end included.
    size_t backlog() const;

    // On the server: it outlives the link, until NetworkServer::DestroyPlayerForConnection.
    const Ref<Object>& player() const { return _player; }

    template <WireRecord Message>
    void Send(const Message& message, Channel channel = Channel::Reliable) {
        Writer framed;
        WriteFramed<Message>(framed, [&] { framed.Put(message); });
        SendFramed(framed.bytes(), channel);
    }
    void SendFramed(std::span<const uint8_t> messages, Channel channel = Channel::Reliable);

    // Closes the link once what was sent is delivered. Each side learns of it at the start of a later frame.
    void Disconnect();

private:
    friend class Interest;
    friend class NetworkClient;
    friend class NetworkServer;
    friend class RemoteCall;

    void Flush();
    void Flush(Channel channel);
    bool holdsBatched() const { return _batches[0].size() + _batches[1].size() > 0; }
    // What SendFramed does, for what may wait for the connection's beat: the changes of what the client watches and
    // the calls on it.
    void Batch(std::span<const uint8_t> messages, Channel channel);

    uint64_t _id;
    Endpoint* _endpoint;
    PeerId _peer;
    std::string _address;
    bool _isLocal;
    bool _isReady = false;
    bool _closeReported = false;
    std::array<Writer, 2> _batches;
    bool _holdsMoreThanChanges = false;
    uint64_t _lastSendFrame = 0;  // of the server's frames

    Ref<Object> _player;
    std::vector<NetworkIdentity*> _owned;
    std::vector<NetworkIdentity*> _observed;
    double _nextLook = 0;
    Vec2 _lookedFrom{};
};

}  // namespace qinglan
