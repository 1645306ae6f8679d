/*
 * Sockets are the inherited slots, while the bench is just two bag indices whose reservation is
 * the lock flag on the bag slots they name. A drop on the client is sorted by item kind into a
 * command, which reaches Place through PlaceGem or PlacePearl; Upgrade later reads both entries
 * afresh, takes payment and rolls. The bonus getters walk the sockets and multiply each gem's stat
 * by its level. Health and mana totals come from a cache that is valid for one revision of the
 * slots.
 */
#include "economy/gem/PlayerGem.h"

#include <algorithm>
#include <limits>

#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "items/PlainItems.h"
#include "items/PlayerInventory.h"
#include "platform/base/Numbers.h"
#include "platform/base/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {

namespace {

// The amount is tested first, so the template of an empty slot is not read.
const GemItem* GemIn(const ItemSlot& slot) {
    return slot.amount > 0 ? dynamic_cast<const GemItem*>(&slot.item.data()) : nullptr;
}

bool IsPearl(const ItemSlot& slot) {
    return slot.amount > 0 && slot.item.category() == PlayerGem::pearlCategory;
}

// A total beyond 32 bits stops at the nearest limit instead of changing sign: 3,000,000,000
// becomes 2,147,483,647.
int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void PlayerGem::Describe(Fields& f) {
    ItemContainer::Describe(f);
    f.link("player", player);
    f.value("gemIndices", gemIndices);
    f.value("pearlIndices", pearlIndices);
    f.listener("OnDragAndDrop_InventorySlot_GemUpgradeSlot", &PlayerGem::OnDragAndDrop_InventorySlot_GemUpgradeSlot);
}

void PlayerGem::SwapInventoryEquip(int inventoryIndex, int gemIndex) {
    if (!player || !ServerOnly()) return;
    PlayerInventory* bag = object().Get<PlayerInventory>();
    if (!bag || !bag->InventoryOperationsAllowed()) return;
    if (!bag->slots.Has(inventoryIndex) || !slots.Has(gemIndex)) return;
    const ItemSlot carried = bag->slots[inventoryIndex];
    if (carried.amount > 0) {
        // Goods promised to a sale or a bench stay where the promise can find them.
        if (carried.isLock) return;
        const GemItem* gem = GemIn(carried);
        if (!gem || !gem->CanEquip(*player, inventoryIndex, gemIndex)) return;
    }
    // The bag slot can be overwritten first because `carried` is a copy; with a reference the gem
    // would be lost before it reached the socket.
    bag->slots.Set(inventoryIndex, slots[gemIndex]);
    slots.Set(gemIndex, carried);
}

void PlayerGem::TakeOut(int32_t gemIndex) {
    if (!slots.Has(gemIndex) || slots[gemIndex].amount <= 0) return;
    PlayerInventory* bag = object().Get<PlayerInventory>();
    const ItemSlot socketed = slots[gemIndex];
    // The bag takes the gem before the socket is cleared, so a refused Add leaves it socketed.
    if (!bag || !bag->Add(socketed.item, socketed.amount)) return;
    slots.Set(gemIndex, ItemSlot{});
}

// The result points into the bag's own slot, so read what you need from it before that slot is set
// again.
const ItemSlot* PlayerGem::Entry(int32_t index) const {
    const PlayerInventory* bag = object().Get<PlayerInventory>();
    if (!bag || !bag->slots.Has(index)) return nullptr;
    const ItemSlot& slot = bag->slots[index];
    return slot.isEmpty() ? nullptr : &slot;
}

// The kind is tested on every read, because an entry is only an index and does not vouch for what
// the slot holds now.
const ItemSlot* PlayerGem::BenchGem() const {
    const ItemSlot* slot = Entry(gemIndices);
    return slot && GemIn(*slot) ? slot : nullptr;
}

const ItemSlot* PlayerGem::BenchPearl() const {
    const ItemSlot* slot = Entry(pearlIndices);
    return slot && IsPearl(*slot) ? slot : nullptr;
}

// Category and class are separate tests: an item in the pearl category whose template is not a
// LevelItme gives null, and Upgrade then does nothing.
const LevelItme* PlayerGem::BenchPearlTemplate() const {
    const ItemSlot* slot = BenchPearl();
    return slot ? dynamic_cast<const LevelItme*>(&slot->item.data()) : nullptr;
}

int64_t PlayerGem::Cost(int32_t gemLevel) {
    // Past this level even 64 bits would wrap; no purse holds that much, so the price stays out of reach.
    constexpr int64_t dearest = 960'000'000;
    const int64_t level = gemLevel;
    if (level > dearest || level < -dearest) return std::numeric_limits<int64_t>::max();
    // Equal to 10 * level * (level + 1): level 1 costs 20, level 2 costs 60, level 10 costs 1,100,
    // and level 0 is free.
    return (10 * level + 10) * level;
}

// The casts keep the fraction: pearl level 3 on gem level 4 gives 0.75, where whole-number
// division would give 0.
float PlayerGem::Chance(int32_t pearlLevel, int32_t gemLevel) {
    return static_cast<float>(pearlLevel) / static_cast<float>(gemLevel);
}

// The bag needs no null test after the first line: `accepted` is true only when Entry has found
// the bag and a filled slot in it.
void PlayerGem::Place(Synced<int32_t>& entry, int32_t inventoryIndex, bool accepted) {
    if (!accepted || entry == inventoryIndex) return;
    PlayerInventory* bag = object().Get<PlayerInventory>();
    ItemSlot slot = bag->slots[inventoryIndex];
    // Unlocking the old slot before locking the new one keeps an entry from holding two
    // reservations. The copy above stays current, since Release writes a different slot: equal
    // indices have already returned.
    Release(entry);
    slot.isLock = true;
    bag->slots.Set(inventoryIndex, slot);
    entry = inventoryIndex;
}

void PlayerGem::PlaceGem(int32_t inventoryIndex, int32_t upgradeIndex) {
    // Checked before anything moves: a refused placement leaves both entries and every reservation as they were,
    // and a slot that a sale, a trade or the other entry holds stays with it.
    const ItemSlot* slot = Entry(inventoryIndex);
    Place(gemIndices, inventoryIndex, upgradeIndex == 0 && slot && !slot->isLock && GemIn(*slot));
}

void PlayerGem::PlacePearl(int32_t inventoryIndex, int32_t upgradeIndex) {
    const ItemSlot* slot = Entry(inventoryIndex);
    Place(pearlIndices, inventoryIndex, upgradeIndex == 0 && slot && !slot->isLock && IsPearl(*slot));
}

// The entry is reset even when the bag or slot cannot be found, and a second call stops at -1. The
// lock is cleared whatever the slot holds, so an entry must not outlive its own reservation.
void PlayerGem::Release(Synced<int32_t>& entry) {
    if (entry == -1) return;
    PlayerInventory* bag = object().Get<PlayerInventory>();
    if (bag && bag->slots.Has(entry)) {
        ItemSlot slot = bag->slots[entry];
        slot.isLock = false;
        bag->slots.Set(entry, slot);
    }
    entry = -1;
}

void PlayerGem::Upgrade() {
    const ItemSlot* gem = BenchGem();
    const LevelItme* pearl = BenchPearlTemplate();
    if (!player || !gem || !pearl) return;
    // Level and cost are copied out now because `gem` points into the bag that is rewritten below.
    const int32_t level = gem->item.gemBonusLevel();
    const int64_t cost = Cost(level);
    if (player->gold() < cost) return;

    // The pearl is spent from the stack on the bench, which the bench reserved for this: never from a stack that a
    // sale or a trade holds.
    PlayerInventory* bag = object().Get<PlayerInventory>();
    ItemSlot pearls = bag->slots[pearlIndices];
    pearls.DecreaseAmount(1);
    bag->slots.Set(pearlIndices, pearls);
    // The last pearl gives its slot back to the bag: whatever fills it next is not on the bench, and a later
    // release must not undo a reservation made on it since.
    if (pearls.isEmpty()) Release(pearlIndices);
    player->SetGold(player->gold() - cost);

    // Pearl and gold are already spent here, so a failed roll costs both and leaves the gem's
    // level alone. The odds use the level from before the raise.
    if (world().random().Value() < Chance(pearl->level, level)) {
        ItemSlot raised = bag->slots[gemIndices];
        raised.item.itemLevel = raised.item.itemLevel + 1;
        bag->slots.Set(gemIndices, raised);
    }
}

// Sorting here only picks the command; PlaceGem and PlacePearl test the slot again and also refuse
// a locked one.
void PlayerGem::OnDragAndDrop_InventorySlot_GemUpgradeSlot(std::array<int32_t, 2> slotIndices) {
    const auto [bagIndex, entry] = slotIndices;
    const ItemSlot* slot = Entry(bagIndex);
    if (!slot || entry != 0) return;
    if (GemIn(*slot)) {
        CmdSwapInventoryGemUpgrade(bagIndex, entry);
    } else if (IsPearl(*slot)) {
        CmdSwapInventoryGemUpgradePearl(bagIndex, entry);
    }
}

float PlayerGem::Sum(float GemItem::*stat) const {
    float sum = 0;
    for (const ItemSlot& slot : slots) {
        // `->*` binds tighter than `*`, so this is level times stat: a level 3 gem with 0.5 adds
        // 1.5.
        if (const GemItem* gem = GemIn(slot)) sum += static_cast<float>(slot.item.gemBonusLevel()) * gem->*stat;
    }
    return sum;
}

// The cut comes once, after adding: two products of 0.6 make 1.2 and count as 1, while cutting
// each would give 0.
int32_t PlayerGem::Truncated(float GemItem::*stat) const {
    return Truncate(Sum(stat));
}

int64_t PlayerGem::WholeSum(int32_t GemItem::*stat) const {
    int64_t sum = 0;
    for (const ItemSlot& slot : slots) {
        // Widening the level before the multiplication keeps a large product from overflowing 32
        // bits.
        if (const GemItem* gem = GemIn(slot)) sum += int64_t{slot.item.gemBonusLevel()} * (gem->*stat);
    }
    return sum;
}

const PlayerGem::PoolBonuses& PlayerGem::poolBonuses() const {
    // `summed` covers the first read, when the slots' revision could equal the cache's initial 0
    // and pass for a match.
    if (!_poolBonuses.summed || _poolBonuses.revision != slots.revision()) {
        _poolBonuses = {.health = Saturated(WholeSum(&GemItem::healthBonus)),
                        .mana = Saturated(WholeSum(&GemItem::manaBonus)),
                        .revision = slots.revision(),
                        .summed = true};
    }
    return _poolBonuses;
}

void PlayerGem::TellOnChange(Energy& pool) {
    pool.Watch(slots);
}

int32_t PlayerGem::GetHealthBonus() const {
    return poolBonuses().health;
}

int32_t PlayerGem::GetManaBonus() const {
    return poolBonuses().mana;
}

int32_t PlayerGem::GetCritDamageBonus() const {
    // The float step holds whole numbers exactly only up to 16,777,216; larger totals may be
    // rounded.
    return Truncate(static_cast<float>(WholeSum(&GemItem::critDamage)));
}

int32_t PlayerGem::GetBlockStrengthBonus() const {
    return Truncate(static_cast<float>(WholeSum(&GemItem::blockStrength)));
}

}  // namespace qinglan
