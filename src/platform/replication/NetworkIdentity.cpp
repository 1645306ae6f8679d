/*
 * Connects an object's Replicated components to the server and client that share it. Awake gathers
 * them once, and calls, stirring and lookups by index then walk that list. Movement and hiding go
 * to the interest grid, when the object is in one.
 */
#include "platform/replication/NetworkIdentity.h"

#include "platform/replication/Network.h"
#include "platform/replication/Replicated.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void NetworkIdentity::OnValidate(Validation& check) {
    if (object().parent() && object().parent()->GetInParents<NetworkIdentity>()) {
        check.Fail("a networked object inside another, expected one NetworkIdentity at the top");
    }
}

void NetworkIdentity::Awake() {
    _replicated = object().GetAll<Replicated>();
    for (Replicated* component : _replicated) component->_identity = this;
}

void NetworkIdentity::OnMoved() {
    if (_interest) _interest->Moved(*this);
}

void NetworkIdentity::OnDestroy() {
    // An id of 0 means it was never spawned, so neither side has it in a table. On a host both
    // sides may hold this same object, hence both are told.
    if (_netId == 0) return;
    Network& network = Network::Of(world());
    network.server.Forget(*this);
    network.client.Forget(*this);
}

void NetworkIdentity::SetForceHidden(bool hidden) {
    if (std::exchange(_forceHidden, hidden) == hidden) return;
    if (_interest) _interest->VisibilityChanged(*this);
    Stir();
}

void NetworkIdentity::StirResting() {
    // Cleared before the callbacks, so that a component which rests again inside OnStirred is not
    // lost.
    _resting = false;
    for (Replicated* component : _replicated) {
        if (std::exchange(component->_resting, false)) world().Guarded(*component, [&] { component->OnStirred(); });
    }
}

void NetworkIdentity::Tell(void (Replicated::*callback)()) {
    for (Replicated* component : _replicated) world().Guarded(*component, [&] { (component->*callback)(); });
}

// Matches the component's own index, not its place in the list. The index can come from a peer's
// message, so an unknown one ends in a ProtocolError.
Replicated& NetworkIdentity::ReplicatedAt(int componentIndex) const {
    for (Replicated* component : _replicated) {
        if (component->index() == componentIndex) return *component;
    }
    throw ProtocolError(fmt::format("'{}' has no networked component {}", name(), componentIndex));
}

}  // namespace qinglan
