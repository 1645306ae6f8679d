/*
 * Appends values to a growing byte buffer and takes them back from the front of a span that
 * shrinks with each read. No type tags are sent, so the reader must ask for the same types in the
 * same order as they were written. Input that is cut short, has an impossible count or holds text
 * that is not UTF-8 ends in a ProtocolError.
 */
#include "platform/replication/Wire.h"

#include "platform/base/Text.h"
#include "platform/replication/Network.h"

namespace qinglan {
namespace {

uint32_t NetIdOf(const Object* object) {
    const NetworkIdentity* identity = object ? object->Get<NetworkIdentity>() : nullptr;
    return identity ? identity->netId() : 0;
}

}  // namespace

void Writer::PutBytes(const void* bytes, size_t count) {
    const auto* first = static_cast<const uint8_t*>(bytes);
    _bytes.insert(_bytes.end(), first, first + count);
}

std::span<const uint8_t> Reader::GetBytes(size_t count) {
    if (count > _rest.size()) throw ProtocolError("the message is cut short");
    // The result is a view into the message and not a copy, so it lasts only as long as the
    // message's bytes.
    return std::exchange(_rest, _rest.subspan(count)).first(count);
}

std::optional<int> Reader::GetCount() {
    const auto count = Get<int32_t>();
    if (count == -1) return std::nullopt;
    // The count's own four bytes are already taken here: a count of 5 with 4 bytes after it
    // throws, while 4 passes.
    if (count < 0 || static_cast<size_t>(count) > _rest.size()) {
        throw ProtocolError(fmt::format("a count of {} with {} bytes left", count, _rest.size()));
    }
    return count;
}

void Reader::ExpectEnd() const {
    if (!atEnd()) throw ProtocolError(fmt::format("the message is {} bytes too long", _rest.size()));
}

const Content& Reader::content() const {
    return _world.content();
}

AnyRef Reader::GetObjectLink() {
    return {Network::Of(_world).HandleOf(Get<uint32_t>()), -1, nullptr};
}

AnyRef Reader::GetComponentLink(ComponentTest test) {
    const auto netId = Get<uint32_t>();
    // No index byte follows a zero id; reading one would swallow the start of the next field.
    if (netId == 0) return {};
    return {Network::Of(_world).HandleOf(netId), Get<uint8_t>(), test};
}

void ReadWire(Reader& reader, bool& value) {
    // Any byte but 0 is true; copying, say, a 2 straight into a bool would be undefined behaviour.
    value = reader.Get<uint8_t>() != 0;
}

void WriteWire(Writer& writer, Vec2 value) {
    writer.Put(value.x, value.y);
}

void ReadWire(Reader& reader, Vec2& value) {
    value.x = reader.Get<float>();
    value.y = reader.Get<float>();
}

void WriteWire(Writer& writer, const std::string& text) {
    writer.Put(static_cast<int32_t>(text.size()));
    writer.PutBytes(text.data(), text.size());
}

void ReadWire(Reader& reader, std::optional<std::string>& text) {
    text.reset();
    const std::optional<int> count = reader.GetCount();
    if (!count) return;
    const std::span<const uint8_t> bytes = reader.GetBytes(*count);
    if (!IsValidUtf8(text.emplace(bytes.begin(), bytes.end()))) throw ProtocolError("a text is not UTF-8");
}

void ReadWire(Reader& reader, std::string& text) {
    text = reader.Get<std::optional<std::string>>().value_or("");
}

void WriteLink(Writer& writer, const Object* object) {
    writer.Put(NetIdOf(object));
}

void WriteLink(Writer& writer, const Component* component) {
    const uint32_t netId = NetIdOf(component ? &component->object() : nullptr);
    writer.Put(netId);
    if (netId != 0) writer.Put(static_cast<uint8_t>(component->index()));
}

}  // namespace qinglan
