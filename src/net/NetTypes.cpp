/*
 * Hands six component classes to the type registry in a single Add call; a new component of this
 * area joins the same list.
 */
#include "net/NetTypes.h"

#include "net/LoginExtended.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/NetworkStartPositionForClass.h"
#include "net/SelectableCharacter.h"
#include "net/database/Database.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

void AddNetTypes(TypeRegistry& types) {
    types.Add<NetworkManagerMMO, NetworkAuthenticatorMMO, LoginExtended, Database, NetworkStartPositionForClass,
              SelectableCharacter>();
}

}  // namespace qinglan
