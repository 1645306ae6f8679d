/*
 * Decides when a creature item may be used, and summons or dismisses mounts. Each CanUse builds on
 * the one of its base class, and Use relies on what CanUse has established, such as a valid
 * prefab, bag and slot. While a mount is out, the player's mount control and the item in the slot
 * both refer to it, and that pair tells which item may dismiss it.
 */
#include "items/SummonableItem.h"

#include "core/entity/Player.h"
#include "core/pets/Mount.h"
#include "core/pets/Pet.h"
#include "core/pets/PlayerMountControl.h"
#include "core/pets/PlayerPetControl.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "items/PlayerInventory.h"
#include "platform/replication/Network.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {

void SummonableItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("summonPrefab", summonPrefab);
    f.value("revivePrice", revivePrice);
    f.value("removeItemIfDied", removeItemIfDied);
}

bool SummonableItem::CanUse(Player& player, int inventoryIndex) const {
    if (!UsableItem::CanUse(player, inventoryIndex)) return false;
    const std::string& state = player.state();
    if (state != EntityState::idle && state != EntityState::moving) return false;
    if (player.now() < player.nextRiskyActionTime) return false;
    if (!summonPrefab) return false;
    const auto* bag = player.object().Get<PlayerInventory>();
    // The index is tested before the slot is read, so overrides may read the same slot once this
    // method has returned true.
    if (!bag || !bag->slots.Has(inventoryIndex)) return false;
    const ItemSlot& slot = bag->slots[inventoryIndex];
    // The level compared is the creature's, as stored in the item; the template's minLevel was
    // already checked by the base.
    return slot.item.summonedHealth > 0 && player.level->current >= slot.item.itemLevel;
}

void SummonableItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    // Set for a dismissal as well as for a summoning, so the two cannot follow each other at once.
    player.nextRiskyActionTime = player.now() + 1;
}

bool MountItem::CanUse(Player& player, int inventoryIndex) const {
    if (!SummonableItem::CanUse(player, inventoryIndex)) return false;
    // Only a mount's template makes a mount; content that names another creature here summons nothing.
    if (!player.mountControl || !dynamic_cast<const Mount*>(&*summonPrefab)) return false;
    const Ref<Mount>& out = player.mountControl->activeMount;
    if (!out) return true;
    const ItemSlot& slot = player.object().Get<PlayerInventory>()->slots[inventoryIndex];
    // Compared by identity, not by kind: with two equal mount items, only the one whose creature
    // is out may send it back.
    return &out->object() == slot.item.summoned.get();
}

void MountItem::Use(Player& player, int inventoryIndex) const {
    SummonableItem::Use(player, inventoryIndex);
    PlayerMountControl& control = *player.mountControl;
    // Dismissal ends here, before the slot is copied; storing an earlier copy afterwards would
    // overwrite what the mount wrote back.
    if (const Ref<Mount> out = control.activeMount; out) {
        // The mount writes its state back into the item as it goes.
        out->object().Destroy();
        return;
    }
    PlayerInventory& bag = *player.object().Get<PlayerInventory>();
    ItemSlot slot = bag.slots[inventoryIndex];
    World& world = player.world();
    auto& mount =
        world.Instantiate(Prefab<Mount>(summonPrefab.source()), player.object().position(), player.object().rotation());
    mount.object().name = summonPrefab.name();
    mount.owner = Ref<Player>{&player};
    // Given before the spawn, so the mount enters the network with the health kept in its item.
    if (mount.health) mount.health->SetCurrent(slot.item.summonedHealth);
    Network::Of(world).server.Spawn(mount.object(), player.identity().owner().get());
    control.activeMount = Ref<Mount>{&mount};
    // This link lets CanUse recognise the item later, and it keeps the item from being moved into
    // storage.
    slot.item.summoned = Ref<Object>{&mount.object()};
    bag.slots.Set(inventoryIndex, slot);
}

// A pet that is out blocks every pet item, its own included; using the item does not dismiss it.
bool PetItem::CanUse(Player& player, int inventoryIndex) const {
    return SummonableItem::CanUse(player, inventoryIndex) && player.petControl && !player.petControl->activePet;
}

}  // namespace qinglan
