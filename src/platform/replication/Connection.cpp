/*
 * Gathers outgoing messages into one batch per channel and hands each batch to the endpoint when
 * it is flushed or would grow too large. A null `_endpoint` is what marks the link as closed.
 */
#include "platform/replication/Connection.h"

namespace qinglan {
namespace {

// An unreliable batch fits one datagram, so that one loss costs no more than it must.
constexpr std::array<size_t, 2> largestBatch{maxPacketToServer / 2, 1100};

}  // namespace

std::string Connection::description() const {
    return fmt::format("connection({}, {})", _id, _address);
}

void Connection::SendFramed(std::span<const uint8_t> messages, Channel channel) {
    Batch(messages, channel);
    _holdsMoreThanChanges = isOpen();
}

void Connection::Batch(std::span<const uint8_t> messages, Channel channel) {
    if (!isOpen()) return;
    const auto lane = static_cast<size_t>(channel);
    // Flushed before the append: with 900 bytes held, 300 more would pass 1100, so the 900 leave
    // first. A single message above the limit still goes out whole.
    if (_batches[lane].size() + messages.size() > largestBatch[lane]) Flush(channel);
    _batches[lane].PutBytes(messages.data(), messages.size());
}

size_t Connection::backlog() const {
    if (!isOpen()) return 0;
    return _batches[0].size() + _batches[1].size() + _endpoint->Backlog(_peer);
}

void Connection::Disconnect() {
    if (!isOpen()) return;
    // Has to come before the endpoint is let go, since a closed connection drops its batches
    // unsent.
    Flush();
    std::exchange(_endpoint, nullptr)->Close(_peer);
}

void Connection::Flush() {
    Flush(Channel::Reliable);
    Flush(Channel::Unreliable);
    _holdsMoreThanChanges = false;
}

void Connection::Flush(Channel channel) {
    Writer& batch = _batches[static_cast<size_t>(channel)];
    if (isOpen() && batch.size() > 0) _endpoint->Send(_peer, batch.bytes(), channel);
    batch.Clear();
}

}  // namespace qinglan
