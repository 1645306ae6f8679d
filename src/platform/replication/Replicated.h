// A component whose state the server sends to its observers, and whose remote calls cross the network. Its members
// declare all of that (Synced.h, SyncList.h, SyncDictionary.h, RemoteCall.h):
//
//     class Purse : public Replicated {
//     public:
//         Synced<int64_t> coins{this};
//         Command<int> CmdSpend{this, "CmdSpend", &Purse::Spend};
//
//     private:
//         void Spend(int amount);    // runs on the server, for the owner only
//     };
//
// A full update is every field in declaration order, base class first. A delta is, for each class that declares fields,
// the component's whole 64-bit change mask and then that class's changed fields. Lists and dictionaries follow the
// fields, with change records of their own.
#pragma once

#include <cstdint>
#include <limits>
#include <source_location>

#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/Wire.h"
#include "platform/scene/Component.h"

namespace qinglan {

class Network;
class RemoteCall;
class SyncedCollection;
class SyncedField;

// The name of the calling function, unless a text is given.
struct Signature {
#ifdef __cpp_lib_source_location
    Signature(std::source_location caller = std::source_location::current()) : text(caller.function_name()) {}
#else
    Signature() = default;
#endif
    Signature(const char* signature) : text(signature) {}

    const char* text = "";
};

// The guards of operations that belong to one side: false, with a warning, in a process without that side.
bool ServerOnly(World& world, Signature signature = {});
bool ClientOnly(World& world, Signature signature = {});

class Replicated : public Component {
public:
    float syncInterval = 0.1f;  // changes leave at most this often
    bool ownerOnly = false;  // its state goes to the owner alone

    void Describe(Fields& f) override;

    // These three come when the object is spawned on that side: after Awake, and before Start unless it was kept
    // unspawned for a frame. A client has the object's state by then.
    virtual void OnStartServer() {}
    virtual void OnStartClient() {}
    virtual void OnStartLocalPlayer() {}

    // For a component that sends a record of its own making, and calls SetDirty itself.
    virtual void OnSerialize(Writer& writer, bool initial);
    virtual void OnDeserialize(Reader& reader, bool initial);

    void SetDirty(uint64_t bits = 1);
    uint64_t changeMask() const { return _changeMask; }

    // The server's. A component whose work waits on the object's news rests until OnStirred: the object's synced
    // state changed, it was seen by its first observer or left by its last, it was hidden or shown, or something
    // else asked it to stir (see NetworkIdentity::Stir). It is stirred once for each rest.
    void Rest();
    virtual void OnStirred() {}

    NetworkIdentity& identity() const;
    Network& network() const;
    uint32_t netId() const { return _identity ? _identity->netId() : 0; }
    bool isServer() const { return _identity && _identity->isServer(); }
    bool isClient() const { return _identity && _identity->isClient(); }
    bool isOwned() const { return _identity && _identity->isOwned(); }
    bool isLocalPlayer() const { return _identity && _identity->isLocalPlayer(); }

    // In declaration order.
    std::vector<RemoteCall*> remoteCalls() const;

protected:
    // `if (!ServerOnly()) return;` They hold for an object that is not spawned, too.
    bool ServerOnly(Signature signature = {}) const { return isServer() || qinglan::ServerOnly(world(), signature); }
    bool ClientOnly(Signature signature = {}) const { return isClient() || qinglan::ClientOnly(world(), signature); }

private:
    friend class NetworkIdentity;
    friend class NetworkServer;
    friend class RemoteCall;
    friend class SyncedCollection;
    friend class SyncedField;

    // The members of one kind, chained through themselves so that making a component allocates nothing for them.
    template <class Member>
    struct Chain {
        Member* first = nullptr;
        Member** end = &first;
        int count = 0;

        int Append(Member* member, Member*& next) {
            *std::exchange(end, &next) = member;
            return count++;
        }
    };

    void NoteChange();
    void ForgetChanges();

    NetworkIdentity* _identity = nullptr;
    uint64_t _changeMask = 0;
    bool _hasChanges = false;
    bool _resting = false;
    double _lastSent = -std::numeric_limits<double>::infinity();
    Chain<SyncedField> _fields;
    Chain<SyncedCollection> _collections;
    Chain<RemoteCall> _calls;
};

// The untyped part of Synced.
class SyncedField {
public:
    SyncedField(const SyncedField&) = delete;

protected:
    // `bit` is 0 for the next one in declaration order.
    SyncedField(Replicated& owner, const void* declaringClass, uint64_t bit);
    virtual ~SyncedField() = default;

    void MarkChanged() { _owner.SetDirty(_bit); }

private:
    friend class Replicated;

    virtual void Write(Writer& writer) const = 0;
    virtual void Read(Reader& reader) = 0;

    Replicated& _owner;
    const void* _declaringClass;
    uint64_t _bit;
    SyncedField* _next = nullptr;
};

// The untyped part of SyncList and SyncDictionary. A delta holds the present value of each entry that changed, so it
// does no harm to an observer whose full update already had it.
class SyncedCollection {
public:
    SyncedCollection(const SyncedCollection&) = delete;
    SyncedCollection& operator=(const SyncedCollection&) = delete;

protected:
    explicit SyncedCollection(Replicated& owner) : _owner(owner) { owner._collections.Append(this, _next); }
    virtual ~SyncedCollection() = default;

    // False where no delta will be sent, so that there is nothing to remember.
    bool MarkChanged();

private:
    friend class Replicated;

    virtual void Write(Writer& writer, bool initial) const = 0;
    virtual void Read(Reader& reader, bool initial) = 0;
    virtual void ForgetChanges() = 0;

    Replicated& _owner;
    bool _changed = false;
    SyncedCollection* _next = nullptr;
};

}  // namespace qinglan
