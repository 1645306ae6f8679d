/*
 * Takes a packet apart into framed messages and runs the handler registered for each id. Any
 * exception on the way, from the reader or from a handler, closes the sender's connection, and
 * that also ends the loop over the rest of the packet.
 */
#include "platform/replication/Messages.h"

#include "platform/replication/Connection.h"
#include "platform/scene/World.h"

namespace qinglan {

void MessageHandlers::HandlePacket(Connection& sender, std::span<const uint8_t> packet, World& world) const {
    Reader reader{packet, world};
    while (!reader.atEnd() && sender.isOpen()) {
        // Held here, because a handler may replace itself.
        std::shared_ptr<const Handler> handler;
        try {
            const auto id = reader.Get<uint16_t>();
            // The body is cut to the framed length, so a handler cannot read on into the next
            // message.
            Reader body{reader.GetBytes(reader.Get<uint32_t>()), world};
            const auto found = _handlers.find(id);
            if (found == _handlers.end()) throw ProtocolError(fmt::format("unknown message {}", id));

            handler = found->second;
            if (handler->access == Access::Authenticated && !sender.isAuthenticated) {
                throw ProtocolError("the connection is not authenticated");
            }
            handler->handle(sender, body);
        } catch (const std::exception& error) {
            world.log().Error("closing {}: {}: {}", sender.description(), handler ? handler->name : "a packet",
                              error.what());
            sender.Disconnect();
        }
    }
}

void MessageHandlers::Register(uint16_t id, Handler handler) {
    std::shared_ptr<const Handler>& slot = _handlers[id];
    // Ids have only 16 bits, so two names may collide; the same name simply replaces its handler.
    if (slot && slot->name != handler.name) {
        throw std::logic_error(fmt::format("the messages {} and {} have the same id", slot->name, handler.name));
    }
    slot = std::make_shared<const Handler>(std::move(handler));
}

}  // namespace qinglan
