/*
 * Encodes a component's synced state, records what changed, and gets the object queued for
 * sending. Fields, collections and calls link themselves into the component's chains as they are
 * constructed; OnSerialize and OnDeserialize walk these in the same order, so both ends must agree
 * on the declarations. A change runs through SetDirty or a collection's MarkChanged to NoteChange,
 * which puts the object on the server's list. ForgetChanges then clears the record, so it must
 * come after the delta is written.
 */
#include "platform/replication/Replicated.h"

#include <algorithm>

#include "platform/replication/Network.h"
#include "platform/replication/RemoteCall.h"
#include "platform/scene/Fields.h"

namespace qinglan {

bool ServerOnly(World& world, Signature signature) {
    if (Network::Of(world).server.active()) return true;
    world.log().Warning("[Server] function '{}' called when server was not active", signature.text);
    return false;
}

bool ClientOnly(World& world, Signature signature) {
    if (Network::Of(world).client.active()) return true;
    world.log().Warning("[Client] function '{}' called when client was not active", signature.text);
    return false;
}

void Replicated::Describe(Fields& f) {
    f.value("syncInterval", syncInterval);
    f.value("ownerOnly", ownerOnly);
}

void Replicated::OnSerialize(Writer& writer, bool initial) {
    const void* level = nullptr;
    for (const SyncedField* field = _fields.first; field; field = field->_next) {
        // The mask goes out again whenever the declaring class changes. With fields 0 and 1 in a
        // base class and 2 in a derived one, a change of field 2 alone writes mask 4, nothing for
        // the base, then 4 again and the field.
        if (!initial && std::exchange(level, field->_declaringClass) != field->_declaringClass) writer.Put(_changeMask);
        if (initial || (_changeMask & field->_bit) != 0) field->Write(writer);
    }
    for (const SyncedCollection* collection = _collections.first; collection; collection = collection->_next) {
        if (!initial) writer.Put(collection->_changed);
        if (initial || collection->_changed) collection->Write(writer, initial);
    }
}

void Replicated::OnDeserialize(Reader& reader, bool initial) {
    const void* level = nullptr;
    uint64_t mask = 0;
    for (SyncedField* field = _fields.first; field; field = field->_next) {
        if (!initial && std::exchange(level, field->_declaringClass) != field->_declaringClass)
            mask = reader.Get<uint64_t>();
        if (initial || (mask & field->_bit) != 0) field->Read(reader);
    }
    for (SyncedCollection* collection = _collections.first; collection; collection = collection->_next) {
        // A full update carries no flag, so initial must be tested first, or the read would eat a
        // part of the content.
        if (initial || reader.Get<bool>()) collection->Read(reader, initial);
    }
}

void Replicated::SetDirty(uint64_t bits) {
    _changeMask |= bits;
    NoteChange();
}

NetworkIdentity& Replicated::identity() const {
    if (!_identity) throw std::logic_error("'" + name() + "' has no NetworkIdentity");
    return *_identity;
}

Network& Replicated::network() const {
    return Network::Of(world());
}

std::vector<RemoteCall*> Replicated::remoteCalls() const {
    std::vector<RemoteCall*> calls;
    for (RemoteCall* call = _calls.first; call; call = call->_next) calls.push_back(call);
    return calls;
}

void Replicated::Rest() {
    if (!isServer() || _resting) return;
    _resting = true;
    _identity->_resting = true;
}

void Replicated::NoteChange() {
    if (!isServer()) return;
    _identity->Stir();
    _hasChanges = true;
    // The earliest time among the components wins: sent last at 10.0 with an interval of 0.1, this
    // one is due at 10.1, unless an earlier time is already set. Before the first send _lastSent
    // is minus infinity, so the change is due at once.
    _identity->_nextDue = std::min(_identity->_nextDue, _lastSent + syncInterval);
    if (!std::exchange(_identity->_hasChanges, true)) network().server.NoteChange(*_identity);
}

void Replicated::ForgetChanges() {
    _changeMask = 0;
    _hasChanges = false;
    for (SyncedCollection* collection = _collections.first; collection; collection = collection->_next) {
        if (std::exchange(collection->_changed, false)) collection->ForgetChanges();
    }
}

SyncedField::SyncedField(Replicated& owner, const void* declaringClass, uint64_t bit)
    : _owner(owner), _declaringClass(declaringClass), _bit(bit) {
    const int ordinal = owner._fields.Append(this, _next);
    // Ordinals run on across base and derived classes, because all share one mask. The check must
    // precede the shift, which is undefined for 64.
    if (ordinal >= 64) throw std::logic_error("a component has at most 64 synchronised fields");
    if (bit == 0) _bit = uint64_t{1} << ordinal;
}

bool SyncedCollection::MarkChanged() {
    if (!_owner.isServer()) return false;
    _changed = true;
    _owner.NoteChange();
    return true;
}

}  // namespace qinglan
