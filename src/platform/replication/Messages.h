// Messages are wire records. Each is framed by an id made from its type's name and by its length, and a packet is any
// number of them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "platform/base/Names.h"
#include "platform/base/Text.h"
#include "platform/replication/Wire.h"

namespace qinglan {

class Connection;

template <class Message>
uint16_t MessageId() {
    static const auto hash = static_cast<uint32_t>(StableHash(TypeName<Message>()));
    return static_cast<uint16_t>(hash ^ hash >> 16);
}

// Appends one message whose body is whatever `writeBody` puts.
template <class Message, class WriteBody>
void WriteFramed(Writer& writer, WriteBody writeBody) {
    writer.Put(MessageId<Message>(), uint32_t{0});
    const size_t start = writer.size();
    writeBody();
    writer.Overwrite(start - sizeof(uint32_t), static_cast<uint32_t>(writer.size() - start));
}

enum class Access { Authenticated, Anyone };

// One side's handlers. Registering a message again replaces its handler.
class MessageHandlers {
public:
    // `method` takes (Connection&, const Message&), or on a client the message alone. It ends with `owner`.
    template <class Owner, class Message>
    void Add(std::type_identity_t<Owner>& owner, void (Owner::*method)(Connection&, const Message&),
             Access access = Access::Authenticated) {
        Add<Message>(
            [link = Ref<Owner>{owner}, method](Connection& sender, const Message& message) {
                if (link) (link.get()->*method)(sender, message);
            },
            access);
    }

    template <class Owner, class Message>
    void Add(std::type_identity_t<Owner>& owner, void (Owner::*method)(const Message&),
             Access access = Access::Authenticated) {
        Add<Message>(
            [link = Ref<Owner>{owner}, method](Connection&, const Message& message) {
                if (link) (link.get()->*method)(message);
            },
            access);
    }

    template <class Message>
    void Add(std::function<void(Connection&, const Message&)> handler, Access access = Access::Authenticated) {
        AddUndecoded<Message>(
            [handler = std::move(handler)](Connection& sender, Reader& body) {
                const auto message = body.Get<Message>();
                body.ExpectEnd();
                handler(sender, message);
            },
            access);
    }

    template <class Message>
    void AddUndecoded(std::function<void(Connection&, Reader&)> handler, Access access = Access::Authenticated) {
        Register(MessageId<Message>(), {TypeName<Message>(), access, std::move(handler)});
    }

    void Clear() { _handlers.clear(); }

    // Handles a packet's messages in order. One that is malformed, unknown or not allowed yet, or whose handler
    // throws, closes the sender's connection with a log line.
    void HandlePacket(Connection& sender, std::span<const uint8_t> packet, World& world) const;

private:
    struct Handler {
        std::string name;
        Access access;
        std::function<void(Connection&, Reader&)> handle;
    };

    void Register(uint16_t id, Handler handler);

    std::map<uint16_t, std::shared_ptr<const Handler>> _handlers;
};

}  // namespace qinglan
