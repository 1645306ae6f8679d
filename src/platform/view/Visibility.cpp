#include "platform/view/Visibility.h"

#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/Object.h"

namespace qinglan {

// A host holds every object of the server, but its player sees only what any client would be sent.
bool IsShown(const Object& object) {
    const auto* identity = object.GetInParents<NetworkIdentity>();
    return object.isActive() && (!identity || !identity->isServer() || identity->isClient());
}

}  // namespace qinglan
