/*
 * Describes a gem's stats as fields and sets gems from the bag into sockets. Use asks
 * FindEquipableSlotFor for a socket, which tries CanEquip on each in turn, and PlayerGem then
 * makes the move. The bag and the sockets are components of the player's object, looked up afresh
 * in each method.
 */
#include "items/GemItem.h"

#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "economy/gem/PlayerGem.h"
#include "items/PlayerInventory.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void GemItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("healthBonus", healthBonus);
    f.value("healthRecoveryBonus", healthRecoveryBonus);
    f.value("manaBonus", manaBonus);
    f.value("manaRecoveryBonus", manaRecoveryBonus);
    f.value("ATK", ATK);
    f.value("PATK", PATK);
    f.value("MATK", MATK);
    f.value("defenseBonus", defenseBonus);
    f.value("blockChanceBonus", blockChanceBonus);
    f.value("criticalChanceBonus", criticalChanceBonus);
    f.value("stunChanceBonus", stunChanceBonus);
    f.value("loweringBlockChance", loweringBlockChance);
    f.value("loweringCriticalChance", loweringCriticalChance);
    f.value("loweringStunChance", loweringStunChance);
    f.value("accuracyBonus", accuracyBonus);
    f.value("dodgeBonus", dodgeBonus);
    f.value("critDamage", critDamage);
    f.value("blockStrength", blockStrength);
    f.value("sprites", sprites);
}

bool GemItem::CanEquip(Player& player, int inventoryIndex, int gemIndex) const {
    if (!UsableItem::CanUse(player, inventoryIndex)) return false;
    const auto* bag = player.object().Get<PlayerInventory>();
    const auto* sockets = player.object().Get<PlayerGem>();
    // Both indices are tested here, before the slots are read below.
    if (!bag || !sockets || !bag->slots.Has(inventoryIndex) || !sockets->slots.Has(gemIndex)) return false;
    // One and a half gem levels for each player level past sixty, cut to a whole number: at level
    // 61 the reach is 1, at 70 it is 15. At sixty it is 0, which refuses even a fresh gem, whose
    // level is 1.
    const int32_t reach = Truncate(static_cast<float>(player.level->current - 60) * 1.5f);
    if (reach < bag->slots[inventoryIndex].item.gemBonusLevel()) return false;
    return sockets->slots[gemIndex].amount == 0;
}

int GemItem::FindEquipableSlotFor(Player& player, int inventoryIndex) const {
    const auto* sockets = player.object().Get<PlayerGem>();
    if (!sockets) return -1;
    for (int i = 0; i < sockets->slots.size(); ++i) {
        if (CanEquip(player, inventoryIndex, i)) return i;
    }
    return -1;
}

void GemItem::Use(Player& player, int inventoryIndex) const {
    const int socket = FindEquipableSlotFor(player, inventoryIndex);
    // PlayerGem needs no null test here: an index other than -1 comes only from a search that
    // found the component.
    if (socket != -1) player.object().Get<PlayerGem>()->SwapInventoryEquip(inventoryIndex, socket);
    UsableItem::Use(player, inventoryIndex);
}

}  // namespace qinglan
