// A list that the server sends to observers. Entries are read-only in place: change a copy and Set it. A bad index
// throws std::out_of_range.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/replication/Replicated.h"
#include "platform/scene/Event.h"

namespace qinglan {

template <class T>
class SyncList final : public SyncedCollection {
public:
    explicit SyncList(Replicated* owner) : SyncedCollection(*owner) {}

    // For each index whose entry changed, on whichever side: the entry before and after, T{} where there was none.
    Event<int, const T&, const T&> onChanged;

    int size() const { return static_cast<int>(_entries.size()); }
    bool empty() const { return _entries.empty(); }
    bool Has(int index) const { return index >= 0 && index < size(); }
    const T& operator[](int index) const { return _entries[Checked(index)]; }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    const std::vector<T>& entries() const { return _entries; }
    // Counts the changes on either side, so that what is derived from the entries can tell when to derive it anew.
    uint64_t revision() const { return _revision; }

    // The index of the first entry that passes, or -1.
    template <class Test>
    int FindIndex(Test test) const {
        const auto found = std::ranges::find_if(_entries, test);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }

    void Set(int index, T entry) {
        const T before = std::exchange(_entries[Checked(index)], std::move(entry));
        if (!(before == _entries[index])) Changed(index, before);
    }

    void Add(T entry) {
        _entries.push_back(std::move(entry));
        Changed(size() - 1, T{});
    }

    void RemoveAt(int index) {
        std::vector<T> rest = _entries;
        rest.erase(rest.begin() + Checked(index));
        Assign(std::move(rest));
    }

    // Allocates nothing when no entry passes.
    template <class Test>
    void RemoveIf(Test test) {
        if (FindIndex(test) < 0) return;
        std::vector<T> rest = _entries;
        std::erase_if(rest, test);
        Assign(std::move(rest));
    }

    void Clear() { Assign({}); }

    void Assign(std::vector<T> entries) {
        const std::vector<T> before = std::exchange(_entries, std::move(entries));
        const int sizeBefore = static_cast<int>(before.size());
        for (int i = 0, count = std::max(size(), sizeBefore); i < count; ++i) {
            if (i >= sizeBefore) {
                Changed(i, T{});
            } else if (!Has(i) || !(before[i] == _entries[i])) {
                Changed(i, before[i]);
            }
        }
    }

private:
    int Checked(int index) const {
        if (!Has(index)) throw std::out_of_range(fmt::format("index {} in a list of {}", index, size()));
        return index;
    }

    void Changed(int index, const T& before) {
        ++_revision;
        if (MarkChanged()) {
            const auto at = std::ranges::lower_bound(_changedIndices, index);
            if (at == _changedIndices.end() || *at != index) _changedIndices.insert(at, index);
        }
        if (onChanged.HasListeners()) onChanged.Invoke(index, before, Has(index) ? _entries[index] : T{});
    }

    void Write(Writer& writer, bool initial) const override {
        if (initial) return writer.Put(_entries);
        const auto last = std::ranges::lower_bound(_changedIndices, size());
        writer.Put(size(), static_cast<int32_t>(last - _changedIndices.begin()));
        for (auto index = _changedIndices.begin(); index != last; ++index) writer.Put(*index, _entries[*index]);
    }

    void Read(Reader& reader, bool initial) override {
        if (initial) return Assign(reader.Get<std::vector<T>>());
        const auto newSize = reader.Get<int32_t>();
        std::vector<T> entries = _entries;
        for (int left = reader.GetCount().value_or(0); left > 0; --left) {
            const auto index = reader.Get<uint32_t>();
            if (index == entries.size()) entries.emplace_back();
            entries.at(index) = reader.Get<T>();
        }
        if (static_cast<size_t>(newSize) > entries.size()) throw ProtocolError("a list grew without its entries");
        entries.resize(newSize);
        Assign(std::move(entries));
    }

    void ForgetChanges() override { _changedIndices.clear(); }

    std::vector<T> _entries;
    std::vector<int32_t> _changedIndices;  // ascending
    uint64_t _revision = 0;
};

}  // namespace qinglan
