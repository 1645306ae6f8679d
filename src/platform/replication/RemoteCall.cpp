/*
 * Carries a remote call from the side that makes it to the side that runs it. Send puts the call's
 * address before the encoded arguments, frames them once, and hands the same bytes to the server's
 * connection or to the object's observers. On arrival At finds the call by its ordinal, and
 * Receive checks the side before it decodes anything. Both ends must declare a component's calls
 * in the same order, since the ordinal alone tells them apart on the wire.
 */
#include "platform/replication/RemoteCall.h"

#include "platform/replication/Network.h"
#include "platform/replication/Protocol.h"

namespace qinglan {

CallMessage RemoteCall::address() const {
    return {_owner.netId(), static_cast<uint8_t>(_owner.index()), _ordinal};
}

// The ordinal is the call's place in declaration order, from 0: with three calls, 2 finds the last
// and 3 throws.
RemoteCall& RemoteCall::At(const Replicated& component, int ordinal) {
    for (RemoteCall* call = component._calls.first; call; call = call->_next) {
        if (call->_ordinal == ordinal) return *call;
    }
    throw ProtocolError(fmt::format("{} has no remote call {}", component.type().name, ordinal));
}

namespace {

void LogWrongSide(const Replicated& owner, CallKind kind, std::string_view name, bool onServer) {
    // In the order of CallKind, whose value is the index.
    constexpr std::array<std::string_view, 3> kinds{"Command", "RPC", "TargetRPC"};
    owner.log().Error("{} {} called on {}.", kinds[static_cast<size_t>(kind)], name, onServer ? "server" : "client");
}

}  // namespace

void RemoteCall::Receive(Reader& arguments, bool onServer) {
    if (onServer != (_kind == CallKind::Command)) return LogWrongSide(_owner, _kind, _name, onServer);
    try {
        Run(arguments);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", _name, error.what()));
    }
}

void RemoteCall::Send(const Writer& arguments) const {
    // A command goes out from a client, a call to observers from the server.
    const Network& network = _owner.network();
    const bool command = _kind == CallKind::Command;
    if (command ? !(_owner.isClient() || network.client.active()) : !(_owner.isServer() || network.server.active())) {
        return LogWrongSide(_owner, _kind, _name, command);
    }

    Writer message;
    WriteFramed<CallMessage>(message, [&] {
        message.Put(address());
        message.PutBytes(arguments.bytes().data(), arguments.size());
    });

    if (command) {
        // The server would close the connection for it, so it never leaves.
        if (message.size() > maxPacketToServer) {
            return _owner.log().Error("Command {} is {} bytes long, more than a server takes", _name, message.size());
        }
        if (!_owner.isOwned()) return _owner.log().Warning("Command {} called for an object that is not ours", _name);
        if (Connection* server = _owner.network().client.connection()) server->SendFramed(message.bytes(), _channel);
        return;
    }
    const NetworkIdentity& identity = _owner.identity();
    // A TargetRpc goes out only if the owner is among the observers, and an object without
    // observers sends nothing.
    for (Connection* observer : identity.observers()) {
        if (observer == identity.owner().get()) {
            observer->SendFramed(message.bytes(), _channel);
        } else if (_kind == CallKind::Rpc) {
            observer->Batch(message.bytes(), _channel);
        }
    }
}

}  // namespace qinglan
