/*
 * Makes the storage offer to a player whose level is high enough, and on selection raises an event
 * on the client; a player without a level component gets no offer.
 */
#include "items/NpcStorage.h"

#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void NpcStorage::Describe(Fields& f) {
    f.value("characterLevelRequired", characterLevelRequired);
    f.value("onOpenStorage", onOpenStorage);
}

bool NpcStorage::HasOffer(Player& player) {
    return player.level && player.level->current >= characterLevelRequired;
}

void NpcStorage::OnSelect(Player&) {
    if (!ClientOnly()) return;
    onOpenStorage.Invoke();
}

}  // namespace qinglan
