// How values are written to the network and read back. Numbers are little-endian; a text or an array is an int32 count
// (-1 when absent) and then its bytes or elements; an enumeration is its underlying number.
//
// A record names its fields once, in order:
//
//     struct Quest {
//         int progress = 0;
//         bool completed = false;
//         static constexpr auto wire = std::tuple{&Quest::progress, &Quest::completed};
//     };
//
// Another type joins by a WriteWire and a ReadWire overload beside it.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Content.h"
#include "platform/scene/Ref.h"

namespace qinglan {

static_assert(std::endian::native == std::endian::little, "numbers are sent as they lie in memory");

// What the peer sent makes no sense. It costs the peer its connection.
class ProtocolError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

class Writer {
public:
    template <class... Values>
    void Put(const Values&... values) {
        (WriteWire(*this, values), ...);
    }

    void PutBytes(const void* bytes, size_t count);
    void Overwrite(size_t offset, uint32_t value) { std::memcpy(&_bytes.at(offset), &value, sizeof value); }
    void Clear() { _bytes.clear(); }

    std::span<const uint8_t> bytes() const { return _bytes; }
    size_t size() const { return _bytes.size(); }

private:
    std::vector<uint8_t> _bytes;
};

class Reader {
public:
    // Links and templates are looked up in `world`.
    Reader(std::span<const uint8_t> bytes, World& world) : _rest(bytes), _world(world) {}

    template <class T>
    T Get() {
        T value{};
        ReadWire(*this, value);
        return value;
    }

    std::span<const uint8_t> GetBytes(size_t count);

    // None for -1. A count is never larger than the bytes left, so nothing is allocated on the sender's word.
    std::optional<int> GetCount();

    bool atEnd() const { return _rest.empty(); }
    void ExpectEnd() const;

    const Content& content() const;

    // An object by its network id, or its component; none when there is no such thing here, or not yet.
    AnyRef GetObjectLink();
    AnyRef GetComponentLink(ComponentTest test);

private:
    std::span<const uint8_t> _rest;
    World& _world;
};

template <class T>
concept PlainNumber = std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <class T>
concept WireRecord = requires {
    T::wire;
};

template <PlainNumber T>
void WriteWire(Writer& writer, T value) {
    writer.PutBytes(&value, sizeof value);
}

template <PlainNumber T>
void ReadWire(Reader& reader, T& value) {
    std::memcpy(&value, reader.GetBytes(sizeof value).data(), sizeof value);
}

void ReadWire(Reader& reader, bool& value);

void WriteWire(Writer& writer, Vec2 value);
void ReadWire(Reader& reader, Vec2& value);

// An absent text or array reads as an empty one, unless the field is optional.
void WriteWire(Writer& writer, const std::string& text);
void ReadWire(Reader& reader, std::optional<std::string>& text);
void ReadWire(Reader& reader, std::string& text);

// A date never crosses: clients read the zero date, and are sent a text where they need one.
inline void WriteWire(Writer&, DateTime) {}
inline void ReadWire(Reader&, DateTime& date) {
    date = {};
}

template <class T>
void WriteWire(Writer& writer, const std::vector<T>& array) {
    writer.Put(static_cast<int32_t>(array.size()));
    for (const T& element : array) writer.Put(element);
}

template <class T>
void ReadWire(Reader& reader, std::optional<std::vector<T>>& array) {
    array.reset();
    const std::optional<int> count = reader.GetCount();
    if (!count) return;
    std::vector<T>& elements = array.emplace();
    for (int i = 0; i < *count; ++i) elements.push_back(reader.Get<T>());
}

template <class T>
void ReadWire(Reader& reader, std::vector<T>& array) {
    array = reader.Get<std::optional<std::vector<T>>>().value_or(std::vector<T>{});
}

template <class Counted>
void WriteWire(Writer& writer, const std::optional<Counted>& value) {
    if (value) {
        writer.Put(*value);
    } else {
        writer.Put(int32_t{-1});
    }
}

template <WireRecord T>
void WriteWire(Writer& writer, const T& record) {
    std::apply([&](auto... field) { writer.Put(record.*field...); }, T::wire);
}

template <WireRecord T>
void ReadWire(Reader& reader, T& record) {
    std::apply([&](auto... field) { (ReadWire(reader, record.*field), ...); }, T::wire);
}

template <class T>
void WriteWire(Writer& writer, const AssetKey<T>& key) {
    writer.Put(key.value());
}

template <class T>
void ReadWire(Reader& reader, AssetKey<T>& key) {
    const auto hash = reader.Get<int32_t>();
    key = {hash, reader.content().Find<T>(hash)};
}

// An object is its network id, 0 for none. A component is that and, unless it is 0, its index on the object.
void WriteLink(Writer& writer, const Object* object);
void WriteLink(Writer& writer, const Component* component);

template <class T>
void WriteWire(Writer& writer, const Ref<T>& link) {
    if constexpr (std::is_same_v<T, Object>) {
        WriteLink(writer, link.object());
    } else {
        WriteLink(writer, link.component());
    }
}

template <class T>
void ReadWire(Reader& reader, Ref<T>& link) {
    if constexpr (std::is_same_v<T, Object>) {
        link = Ref<T>::Trusting(reader.GetObjectLink());
    } else {
        link = Ref<T>::Trusting(reader.GetComponentLink(IsA<T>));
    }
}

}  // namespace qinglan
