/*
 * Copies a summoned creature's health and level into the item it came from, finding that item by
 * the creature's network id.
 */
#include "core/pets/Summonable.h"

#include "core/entity/Player.h"
#include "core/pets/SummonedItemStore.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"

namespace qinglan {
namespace {

SummonedItemStore* ItemStoreOf(const Player& player) {
    return player.object().Get<SummonedItemStore>();
}

}  // namespace

int Summonable::GetOwnerItemIndex() const {
    if (!owner) return -1;
    const SummonedItemStore* store = ItemStoreOf(*owner);
    return store ? store->FindSummonedItem(netId()) : -1;
}

// The slot is looked up on every call rather than remembered. A slot other than -1 also proves
// that the store exists, so the last line needs no null test.
void Summonable::SyncToOwnerItem() {
    if (!ServerOnly()) return;
    if (!owner) return;
    const int slot = GetOwnerItemIndex();
    if (slot == -1) return;
    ItemStoreOf(*owner)->SyncStateToItemSlot(slot, health->current(), level->current);
}

}  // namespace qinglan
