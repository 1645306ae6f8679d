#include "ui/controls/PendingUses.h"

#include "core/entity/Player.h"
#include "items/PlayerInventory.h"
#include "items/UsableItem.h"
#include "platform/scene/World.h"

namespace qinglan {

namespace {

const UsableItem* UsableIn(const ItemSlot& slot) {
    return slot.isEmpty() ? nullptr : dynamic_cast<const UsableItem*>(&slot.item.data());
}

}  // namespace

PendingUses& PendingUses::Of(World& world) {
    return world.Service<PendingUses>();
}

bool PendingUses::IsAnswered(const Player& player, int index, const Pending& pending) const {
    if (player.world().now() - pending.sentAt >= timeout) return true;
    // The slot's own change can come before the rest of the answer (the health a potion gave), so only a running
    // cooldown, which the use itself starts, counts as the answer before the time-out.
    const UsableItem* usable = UsableIn(player.inventory->slots[index]);
    return usable && usable->cooldown > 0 && player.GetItemCooldown(usable->cooldownCategory()) > 0;
}

bool PendingUses::Use(Player& player, int index) {
    if (!player.inventory || index < 0 || index >= player.inventory->slots.size()) return false;
    if (const auto pending = _pending.find(index); pending != _pending.end()) {
        if (!IsAnswered(player, index, pending->second)) return false;
        _pending.erase(pending);
    }
    // What the server would refuse is not asked for: a dead or busy player uses nothing.
    if (!player.inventory->InventoryOperationsAllowed()) return false;
    const UsableItem* usable = UsableIn(player.inventory->slots[index]);
    if (!usable || !usable->CanUse(player, index)) return false;

    player.inventory->CmdUseItem(index);
    _pending[index] = {player.world().now()};
    return true;
}

bool PendingUses::UseByHand(Player& player, int index) {
    if (!player.inventory || index < 0 || index >= player.inventory->slots.size()) return false;
    const UsableItem* usable = UsableIn(player.inventory->slots[index]);
    if (!usable || !usable->CanUse(player, index)) return false;
    player.inventory->CmdUseItem(index);
    _pending[index] = {player.world().now()};
    return true;
}

}  // namespace qinglan
