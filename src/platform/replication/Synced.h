// A field that the server sends to observers when it changes. Read and assign it like the value it holds; where a
// template wants the plain type, use value(). A client may write it too, until the server's next word.
#pragma once

#include <fmt/format.h>

#include <utility>

#include "platform/replication/Replicated.h"
#include "platform/scene/Event.h"

namespace qinglan {

class ContentReader;
struct ContentNode;

// For a field whose change bit is not the next in declaration order.
enum class ChangeBit : uint64_t { Next = 0 };

template <class T>
class Synced final : public SyncedField {
public:
    // `this`, in a member's initialiser, has the type of the class that declares it: that is its level in a delta.
    template <class Owner>
    explicit Synced(Owner* owner, T initial = {}, ChangeBit bit = ChangeBit::Next)
        : SyncedField(*owner, &typeid(Owner), static_cast<uint64_t>(bit)), _value(std::move(initial)) {}

    // With the value before and after, on whichever side it changes.
    Event<const T&, const T&> onChanged;

    const T& value() const { return _value; }
    operator const T&() const { return _value; }

    Synced& operator=(T value) {
        // Stored even when equal: two links that lead nowhere yet may come to lead to different things.
        const T before = std::exchange(_value, std::move(value));
        if (before == _value) return *this;
        MarkChanged();
        onChanged.Invoke(before, _value);
        return *this;
    }
    Synced& operator=(const Synced& other) { return *this = other._value; }
    Synced& operator+=(const T& more) { return *this = _value + more; }
    Synced& operator-=(const T& less) { return *this = _value - less; }

    // Reaches only the observers that come later.
    void SetSilently(T value) { _value = std::move(value); }
    // Sends the value again as though it had changed: for a client that wrote its own copy in the meantime.
    void Resend() { MarkChanged(); }

    template <class Other>
    bool operator==(const Other& other) const {
        return _value == other;
    }

    // A record's fields can be read through ->, and a link is followed.
    decltype(auto) operator->() const {
        if constexpr (isRef<T>) {
            return (_value);
        } else {
            return &_value;
        }
    }
    auto& operator*() const requires isRef<T> { return *_value; }
    auto* get() const requires isRef<T> { return _value.get(); }
    explicit operator bool() const requires isRef<T> { return static_cast<bool>(_value); }

    template <class U>
    Ref<U> As() const requires isRef<T> {
        return _value.template As<U>();
    }

private:
    void Write(Writer& writer) const override { writer.Put(_value); }
    void Read(Reader& reader) override { *this = reader.Get<T>(); }

    T _value;
};

// Content sets a synchronised field like a plain one. It cannot set a link this way.
template <class T>
requires(!isRef<T>) void ReadValue(ContentReader& reader, const ContentNode& node, Synced<T>& field) {
    T value = field.value();
    ReadValue(reader, node, value);
    field.SetSilently(std::move(value));
}

}  // namespace qinglan

template <class T>
struct fmt::formatter<qinglan::Synced<T>> : fmt::formatter<T> {
    auto format(const qinglan::Synced<T>& field, fmt::format_context& context) const {
        return fmt::formatter<T>::format(field.value(), context);
    }
};
