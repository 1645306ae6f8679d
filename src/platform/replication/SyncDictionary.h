// A dictionary that the server sends to observers, ordered by key.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <utility>

#include "platform/replication/Replicated.h"
#include "platform/scene/Event.h"

namespace qinglan {

// Keeps a sorted map in step between the server and its observers. Set and Remove pass each real
// change to Changed, which notes the key on the server and raises onChanged on either side. Write
// later sends the entries of the noted keys, and Read applies them through the same Set and
// Remove. Only keys are noted, so a delta carries the value at the time of writing, not the steps
// that led to it.
template <class Key, class Value>
class SyncDictionary final : public SyncedCollection {
public:
    explicit SyncDictionary(Replicated* owner) : SyncedCollection(*owner) {}

    // For each key that was set to another value or removed, on whichever side.
    Event<const Key&> onChanged;

    int size() const { return static_cast<int>(_entries.size()); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    template <class Lookup>
    const Value* Find(const Lookup& key) const {
        const auto found = _entries.find(key);
        return found == _entries.end() ? nullptr : &found->second;
    }

    void Set(const Key& key, Value value) {
        const Value* old = Find(key);
        // An equal value is not sent again and raises no event.
        if (old && *old == value) return;
        _entries.insert_or_assign(key, std::move(value));
        Changed(key);
    }

    void Remove(const Key& key) {
        // Extracting keeps the key alive for the listeners, even if the caller's reference is to
        // the key of the removed entry.
        const auto removed = _entries.extract(key);
        if (removed) Changed(removed.key());
    }

private:
    void Changed(const Key& key) {
        if (MarkChanged()) _changedKeys.insert(key);
        onChanged.Invoke(key);
    }

    void Write(Writer& writer, bool initial) const override {
        writer.Put(static_cast<int32_t>(initial ? _entries.size() : _changedKeys.size()));
        if (initial) {
            for (const auto& [key, value] : _entries) writer.Put(key, value);
            return;
        }
        // A key set to 1 and then to 2 goes out once, with 2; one set and then removed goes out
        // with false and no value.
        for (const Key& key : _changedKeys) {
            const Value* value = Find(key);
            writer.Put(key, value != nullptr);
            if (value) writer.Put(*value);
        }
    }

    void Read(Reader& reader, bool initial) override {
        for (int left = reader.GetCount().value_or(0); left > 0; --left) {
            const auto key = reader.Get<Key>();
            if (initial || reader.Get<bool>()) {
                Set(key, reader.Get<Value>());
            } else {
                Remove(key);
            }
        }
    }

    void ForgetChanges() override { _changedKeys.clear(); }

    std::map<Key, Value, std::less<>> _entries;
    std::set<Key> _changedKeys;
};

}  // namespace qinglan
