/*
 * Keeps the upgrade bench and rolls the outcome of each try. The bench holds bag indices, not
 * items: a placed slot stays in the bag, reserved through `isLock`, until its entry is released.
 * StartUpgrade only begins the wait, using the timer and pending flag of the player's crafting;
 * Upgrade then checks everything again, charges gold and stones, and rolls. Luck and protection
 * stones are optional, equipment and enhancement stones are not.
 */
#include "economy/upgrade/PlayerUpgrade.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "economy/crafting/PlayerCrafting.h"
#include "items/EquipmentItem.h"
#include "items/PlayerInventory.h"
#include "platform/base/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {

namespace {

constexpr const char* enhancementStone = "强化石";
constexpr const char* luckStone = "幸运石";
constexpr const char* protectionStone = "保护石";

bool IsEquipment(const Item& item) {
    return dynamic_cast<const EquipmentItem*>(&item.data()) != nullptr;
}

}  // namespace

void PlayerUpgrade::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.link("inventory", inventory);
    f.value("onUpgrade", onUpgrade);
    f.listener("OnDragAndDrop_InventorySlot_UpgradeSlot", &PlayerUpgrade::OnDragAndDrop_InventorySlot_UpgradeSlot);
}

void PlayerUpgrade::OnStartServer() {
    while (upgradeIndices.size() < entries) upgradeIndices.Add(-1);
}

// Null means that the entry points at no bag slot. An emptied slot still gives a pointer, so
// callers test for emptiness too, and they copy the slot before changing it.
const ItemSlot* PlayerUpgrade::Entry(int entry) const {
    if (!inventory || !upgradeIndices.Has(entry)) return nullptr;
    const int32_t index = upgradeIndices[entry];
    return inventory->slots.Has(index) ? &inventory->slots[index] : nullptr;
}

bool PlayerUpgrade::Accepts(int entry, const ItemSlot& slot) {
    if (slot.isEmpty()) return false;
    switch (entry) {
        case equipmentEntry: return IsEquipment(slot.item);
        case stoneEntry: return slot.item.category() == enhancementStone;
        case luckEntry: return slot.item.category() == luckStone;
        case protectionEntry: return slot.item.category() == protectionStone;
        default: return false;
    }
}

// Grows with the current level, so a piece at level 0 costs no gold. With a price of 300 at level
// 4, the first formula gives 400; the second, at item rarity 3, gives 600. Division drops the
// remainder.
int64_t PlayerUpgrade::Cost() const {
    const ItemSlot* equipment = Entry(equipmentEntry);
    if (!equipment || equipment->isEmpty()) return 0;
    const Item& item = equipment->item;
    const ScriptableItem& data = item.data();
    const int64_t price = data.sellPrice;
    const int64_t level = item.itemLevel;
    // The item's own rarity enters the price only when the template has the default rarity and is
    // not a RarityEquipmentItem.
    if (data.rarity != ItemRarity::默认 || dynamic_cast<const RarityEquipmentItem*>(&data)) return price * level / 3;
    return price * level * item.rarity() / 6;
}

bool PlayerUpgrade::CanUpgrade() const {
    const ItemSlot* equipment = Entry(equipmentEntry);
    const ItemSlot* stones = Entry(stoneEntry);
    if (!player || !equipment || !stones || equipment->isEmpty()) return false;
    const int32_t level = equipment->item.itemLevel;
    // The next level's number is the count of stones, so going from 4 to 5 takes 5. The kinds are
    // tested again because a bag slot's contents can change after placement.
    return level < maxLevel && player->gold() >= Cost() && stones->amount >= level + 1 &&
           IsEquipment(equipment->item) && stones->item.category() == enhancementStone;
}

// Clears the reservation without asking whose it is, so call it only for an entry whose slot the
// bench still holds.
void PlayerUpgrade::Release(int entry) {
    const int32_t index = upgradeIndices[entry];
    if (inventory && inventory->slots.Has(index)) {
        ItemSlot slot = inventory->slots[index];
        slot.isLock = false;
        inventory->slots.Set(index, slot);
    }
    upgradeIndices.Set(entry, -1);
}

void PlayerUpgrade::SwapInventory(int32_t inventoryIndex, int32_t upgradeIndex) {
    if (!upgradeIndices.Has(upgradeIndex) || !inventory || !inventory->slots.Has(inventoryIndex)) return;
    if (upgradeIndices[upgradeIndex] == inventoryIndex) return;
    // Check before touching anything: a refused placement must leave the bench and every reservation as they were,
    // and a slot that a sale, a trade or another entry holds stays with it.
    ItemSlot slot = inventory->slots[inventoryIndex];
    if (slot.isLock || !Accepts(upgradeIndex, slot)) return;
    // Frees the slot that this entry held before; otherwise it would stay reserved with no entry
    // pointing at it.
    if (upgradeIndices[upgradeIndex] != -1) Release(upgradeIndex);
    slot.isLock = true;
    inventory->slots.Set(inventoryIndex, slot);
    upgradeIndices.Set(upgradeIndex, inventoryIndex);
    state = UpgradeState::None;
}

void PlayerUpgrade::ClearIndex(int32_t index) {
    if (!upgradeIndices.Has(index) || !inventory || !inventory->slots.Has(upgradeIndices[index])) return;
    Release(index);
}

void PlayerUpgrade::ClearIndices() {
    for (int entry = 0; entry < upgradeIndices.size(); ++entry) {
        if (upgradeIndices[entry] != -1) Release(entry);
    }
}

void PlayerUpgrade::StartUpgrade() {
    if (!player || !player->crafting) return;
    const std::string& current = player->state();
    // An upgrade cannot begin from any other state, such as during a trade.
    if (current != EntityState::idle && current != EntityState::moving) return;
    if (!CanUpgrade()) return;
    // A craft accepted in the same frame keeps the bench: the craft would otherwise wait for an answer that never
    // comes.
    if (player->crafting->requestPending) return;
    // Nothing is charged yet. Raising crafting's flag as well keeps a craft and an upgrade from
    // sharing the one timer.
    upgradePending = true;
    player->crafting->requestPending = true;
    player->crafting->endTime = now() + duration;
}

// Spends one stone only if its kind and stage both match the equipment's. A stone of another stage
// stays in the bag and gives no bonus, and the upgrade goes on without it.
bool PlayerUpgrade::TakeStageStone(int entry, const char* category, int32_t stage) {
    const ItemSlot* held = Entry(entry);
    if (!held || held->amount < 1 || held->item.category() != category) return false;
    if (static_cast<int32_t>(held->item.data().stage) != stage) return false;
    ItemSlot slot = *held;
    slot.DecreaseAmount(1);
    inventory->slots.Set(upgradeIndices[entry], slot);
    return true;
}

void PlayerUpgrade::Upgrade() {
    if (!ServerOnly()) return;
    onUpgrade.Invoke();
    // The bench or the purse may have changed during the wait: then nothing is charged and nothing is answered.
    if (!CanUpgrade()) return;
    // A working copy: the level changes here first and reaches the bag only with the last write,
    // so Cost below still reads the old level.
    ItemSlot equipment = *Entry(equipmentEntry);
    const int32_t level = equipment.item.itemLevel;
    const auto stage = static_cast<int32_t>(equipment.item.data().stage);

    player->SetGold(player->gold() - Cost());
    ItemSlot stones = *Entry(stoneEntry);
    stones.DecreaseAmount(level + 1);
    inventory->slots.Set(upgradeIndices[stoneEntry], stones);
    // From here on the stones are gone, whatever the roll brings.
    const int32_t base = TakeStageStone(luckEntry, luckStone, stage) ? 95 : 90;
    const bool isProtected = TakeStageStone(protectionEntry, protectionStone, stage);

    Random& random = world().random();
    // Each level takes 10 off the base: at level 3 the limit is 60, or 65 with a luck stone.
    if (random.Range(0, 100) < base - 10 * level) {
        equipment.item.itemLevel = level + 1;
        TargetUpgradeSuccess();
    } else if (level < 1) {
        // At level 0 there is nothing to lose, so a failure ends here.
        TargetUpgradeFailed();
    } else if (random.Value() >= (isProtected ? 0.0f : 0.05f) + 0.05f * static_cast<float>(level)) {
        // The level holds when the roll reaches the limit. At level 6 that is 0.35 without
        // protection and 0.30 with it; a lower roll goes on to a loss.
        TargetUpgradeFailed();
    } else if (isProtected || level < 5 || random.Value() >= 0.05f * static_cast<float>(level)) {
        // With protection, or below level 5, the loss is always one level. Otherwise a second roll
        // decides: at level 6, 0.30 or more costs a level.
        equipment.item.itemLevel = level - 1;
        TargetUpgradeLevelDrop();
    } else {
        // Only unprotected equipment of level 5 or higher gets here, after failing every roll.
        equipment.amount = 0;
        TargetUpgradeEquipmentDestroyed();
    }
    // The item keeps its reservation, so that a success stays on the bench for the next try.
    inventory->slots.Set(upgradeIndices[equipmentEntry], equipment);
    // Must follow the write above, so that a destroyed piece is seen as an empty slot and leaves
    // the bench along with used-up stones.
    ForgetEmptiedEntries();
}

void PlayerUpgrade::ForgetEmptiedEntries() {
    // An emptied slot is no longer the bench's: whatever fills it next belongs to the bag, and a later release must
    // not undo a reservation that a sale or another bench has made on it since.
    for (int entry = 0; entry < upgradeIndices.size(); ++entry) {
        const ItemSlot* held = Entry(entry);
        if (held && held->isEmpty()) Release(entry);
    }
}

void PlayerUpgrade::OnDragAndDrop_InventorySlot_UpgradeSlot(std::array<int32_t, 2> slotIndices) {
    const auto [bagIndex, entry] = slotIndices;
    if (state == UpgradeState::InProgress || !inventory || !inventory->slots.Has(bagIndex)) return;
    // A bag slot already on the bench cannot take a second entry. SwapInventory refuses it too,
    // through the reservation.
    if (std::ranges::find(upgradeIndices, bagIndex) != upgradeIndices.end()) return;
    const ItemSlot& slot = inventory->slots[bagIndex];
    if (!Accepts(entry, slot)) return;
    if (entry == equipmentEntry && dynamic_cast<const AmmoItem*>(&slot.item.data())) return;
    CmdSwapInventoryUpgrade(bagIndex, entry);
}

}  // namespace qinglan
