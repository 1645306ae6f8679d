/*
 * Describes playerPrefab as a field, which lets content tie a start position to a class.
 */
#include "net/NetworkStartPositionForClass.h"

#include "core/entity/Player.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void NetworkStartPositionForClass::Describe(Fields& f) {
    f.value("playerPrefab", playerPrefab);
}

}  // namespace qinglan
