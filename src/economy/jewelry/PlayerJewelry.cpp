/*
 * Wearing exchanges a bag slot with Ring1, Ring2 or the skin; taking off adds the item to the bag
 * and then clears the worn slot. A ring's level is read as six decimal digits, each the step count
 * of one stat, which RingSum scales by the ratio its getter passes. The critical and block getters
 * instead add fixed values from the ring templates. The skin supplies one number to many getters,
 * either as a float or cut to a whole number by SkinFlat.
 */
#include "economy/jewelry/PlayerJewelry.h"

#include <array>

#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "items/JewelryItem.h"
#include "items/PlayerInventory.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"

namespace qinglan {

namespace {

// The bag slot that may be exchanged now: bag operations allowed, a slot that exists, and no reserved goods in it.
PlayerInventory* ExchangeableBag(const PlayerJewelry& jewelry, int inventoryIndex) {
    PlayerInventory* bag = jewelry.object().Get<PlayerInventory>();
    if (!bag || !bag->InventoryOperationsAllowed() || !bag->slots.Has(inventoryIndex)) return nullptr;
    const ItemSlot& slot = bag->slots[inventoryIndex];
    // The lock counts only while the slot holds something, so an empty slot passes even with the
    // flag set.
    return slot.amount > 0 && slot.isLock ? nullptr : bag;
}

const JewelryItem* RingIn(const ItemSlot& slot) {
    return slot.amount > 0 ? dynamic_cast<const JewelryItem*>(&slot.item.data()) : nullptr;
}

// Level 123456 gives 1, 2, 3, 4, 5, 6. The first entry is not reduced to one digit: 1234567 starts
// with 12.
std::array<int32_t, 6> Digits(int32_t level) {
    return {level / 100000,       (level % 100000) / 10000, (level % 10000) / 1000,
            (level % 1000) / 100, (level % 100) / 10,       level % 10};
}

}  // namespace

void PlayerJewelry::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
}

void PlayerJewelry::SwapInventoryEquip(int inventoryIndex) {
    PlayerInventory* bag = ExchangeableBag(*this, inventoryIndex);
    if (!bag) return;
    const ItemSlot carried = bag->slots[inventoryIndex];
    if (carried.amount <= 0) return;
    const auto* ring = dynamic_cast<const JewelryItem*>(&carried.item.data());
    if (!ring || ring->category != "戒指") return;
    Synced<ItemSlot>& target = Ring1.value().amount <= 0 ? Ring1 : Ring2;
    // The worn ring goes to the bag before `target` is overwritten, as the target holds its only
    // copy. With a free ring slot this writes an empty slot into the bag.
    bag->slots.Set(inventoryIndex, target.value());
    target = carried;
}

void PlayerJewelry::SwapInventorySkin(int inventoryIndex) {
    PlayerInventory* bag = ExchangeableBag(*this, inventoryIndex);
    if (!bag) return;
    const ItemSlot carried = bag->slots[inventoryIndex];
    if (carried.amount <= 0 || !dynamic_cast<const SkinItem*>(&carried.item.data())) return;
    bag->slots.Set(inventoryIndex, skin.value());
    skin = carried;
}

void PlayerJewelry::TakeOffRing(Synced<ItemSlot>& ring) {
    const ItemSlot worn = ring.value();
    if (worn.amount <= 0) return;
    PlayerInventory* bag = object().Get<PlayerInventory>();
    // The ring slot is cleared only after Add succeeds, so a refusal leaves the ring worn.
    if (!bag || !bag->Add(worn.item, worn.amount)) return;
    ring = ItemSlot{};
}

void PlayerJewelry::TakeOffSkin() {
    const ItemSlot worn = skin.value();
    if (worn.amount <= 0) return;
    PlayerInventory* bag = object().Get<PlayerInventory>();
    // Unlike TakeOffRing, this asks CanAdd beforehand and does not look at the result of Add.
    if (!bag || !bag->CanAdd(worn.item, worn.amount)) return;
    bag->Add(worn.item, worn.amount);
    skin = ItemSlot{};
}

// A ring of level 230000 adds 2 times JewelryBonus(15) to health and 3 times JewelryBonus(10) to
// mana. Both rings are added before the cut, so 1.5 and 1.5 make 3, not 2.
int32_t PlayerJewelry::RingSum(float ratio, int digit) const {
    float sum = 0;
    for (const ItemSlot* slot : {&Ring1.value(), &Ring2.value()}) {
        if (!RingIn(*slot)) continue;
        const auto step = static_cast<float>(Digits(slot->item.itemLevel)[static_cast<size_t>(digit)]);
        sum += slot->item.JewelryBonus(ratio) * step;
    }
    return Truncate(sum);
}

// All three slots matter to a pool: the rings feed the health and mana bonuses, the skin feeds
// recovery and the percentages.
void PlayerJewelry::TellOnChange(Energy& pool) {
    pool.Watch(Ring1);
    pool.Watch(Ring2);
    pool.Watch(skin);
}

float PlayerJewelry::GetCriticalChanceBonus() const {
    float sum = 0;
    for (const ItemSlot* slot : {&Ring1.value(), &Ring2.value()})
        if (const JewelryItem* ring = RingIn(*slot)) sum += ring->criticalChanceBonus;
    // Skin points count as hundredths here, after the cut: a bonus of 7.9 becomes 7 and adds 0.07.
    return sum + static_cast<float>(SkinFlat()) / 100;
}

float PlayerJewelry::GetBlockChanceBonus() const {
    float sum = 0;
    for (const ItemSlot* slot : {&Ring1.value(), &Ring2.value()})
        if (const JewelryItem* ring = RingIn(*slot)) sum += ring->blockChanceBonus;
    return sum + static_cast<float>(SkinFlat()) / 100;
}

int32_t PlayerJewelry::GetCritDamageBonus() const {
    // The ring part is the template's own value, so neither the level digits nor JewelryBonus
    // affect it.
    int32_t sum = 0;
    for (const ItemSlot* slot : {&Ring1.value(), &Ring2.value()})
        if (const JewelryItem* ring = RingIn(*slot)) sum = WrapAdd(sum, ring->critDamage);
    return WrapAdd(sum, SkinFlat());
}

int32_t PlayerJewelry::GetBlockStrengthBonus() const {
    int32_t sum = 0;
    for (const ItemSlot* slot : {&Ring1.value(), &Ring2.value()})
        if (const JewelryItem* ring = RingIn(*slot)) sum = WrapAdd(sum, ring->blockStrength);
    return WrapAdd(sum, SkinFlat());
}

const AnimatorController* PlayerJewelry::SkinLook() const {
    const ItemSlot& worn = skin.value();
    if (worn.amount <= 0) return nullptr;
    const auto* look = dynamic_cast<const SkinItem*>(&worn.item.data());
    return look ? look->animatorController : nullptr;
}

float PlayerJewelry::SkinBonus() const {
    const ItemSlot& worn = skin.value();
    if (worn.amount <= 0) return 0;
    const auto* look = dynamic_cast<const SkinItem*>(&worn.item.data());
    return look ? look->attributesBonus : 0;
}

// A bonus of 7.9 gives 7 to flat stats and to the health and mana percentages, while the attack
// and defence percentages read SkinBonus and keep 7.9.
int32_t PlayerJewelry::SkinFlat() const {
    return Truncate(SkinBonus());
}

}  // namespace qinglan
