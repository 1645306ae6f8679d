/*
 * Adds the player's own components, then experience and attributes, then three zone kinds to the
 * registry it is given; the types come from the entity, vitals and world headers.
 */
#include "core/CoreTypes.h"
#include "core/entity/Player.h"
#include "core/entity/PlayerIndicator.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "core/entity/PlayerTabTargeting.h"
#include "core/vitals/PlayerAttribute.h"
#include "core/vitals/PlayerExperience.h"
#include "core/world/Zones.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

void AddEntityTypes(TypeRegistry& types) {
    types.Add<Player, PlayerIndicator, PlayerTabTargeting, PlayerOwnerSyncVar>();
    types.Add<PlayerExperience, PlayerAttribute>();
    types.Add<SafeZone, PKZone, PlantZone>();
}

}  // namespace qinglan
