#include "economy/services/PlayerNpcRevive.h"

#include "core/pets/Summonable.h"
#include "economy/services/NpcServices.h"
#include "economy/shop/ChosenBagSlot.h"
#include "economy/shop/NpcService.h"
#include "items/PlayerInventory.h"
#include "items/SummonableItem.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void PlayerNpcRevive::Describe(Fields& f) {
    f.link("player", player);
    f.link("inventory", inventory);
    f.listener("OnDragAndDrop_InventorySlot_NpcReviveSlot",
               &PlayerNpcRevive::OnDragAndDrop_InventorySlot_NpcReviveSlot);
    f.listener("OnDragAndClear_NpcReviveSlot", &PlayerNpcRevive::OnDragAndClear_NpcReviveSlot);
}

const SummonableItem* PlayerNpcRevive::SummonableAt(int32_t bagIndex) const {
    if (!inventory || !inventory->slots.Has(bagIndex)) return nullptr;
    const ItemSlot& slot = inventory->slots[bagIndex];
    return slot.isEmpty() ? nullptr : dynamic_cast<const SummonableItem*>(&slot.item.data());
}

void PlayerNpcRevive::Revive(int32_t index) {
    if (!ServingOffer<NpcRevive>(*player, &Npc::revive)) return;
    const SummonableItem* kind = SummonableAt(index);
    if (!kind) return;
    ItemSlot slot = inventory->slots[index];
    if (slot.item.summonedHealth != 0 || !kind->summonPrefab || !kind->summonPrefab->health) return;
    // A creature that is out keeps its health in itself and writes it into the item when it goes back: a revive now
    // would be overwritten by that, or would raise the dead creature's item while the creature still walks.
    if (HasSummonedOut(slot.item)) return;
    if (player->gold() < kind->revivePrice) return;

    player->SetGold(player->gold() - kind->revivePrice);
    slot.item.summonedHealth = kind->summonPrefab->health->max();
    inventory->slots.Set(index, slot);
}

void PlayerNpcRevive::OnDragAndDrop_InventorySlot_NpcReviveSlot(std::array<int32_t, 2> slotIndices) {
    const int32_t from = slotIndices[0];
    if (!SummonableAt(from)) return;
    if (ChosenBagSlot* window = ChosenBagSlots::Of(world()).Find(reviveSlotKind)) {
        window->ChooseBagSlot(from, inventory->slots[from].amount);
    }
}

void PlayerNpcRevive::OnDragAndClear_NpcReviveSlot(int32_t) {
    if (ChosenBagSlot* window = ChosenBagSlots::Of(world()).Find(reviveSlotKind)) window->ClearBagSlot();
}

}  // namespace qinglan
