/*
 * Adds up what the worn items give into one cached set of totals, which the bonus getters read. A
 * getter asks for the totals, which are rebuilt when the slot list's revision differs from the one
 * they were built at. Rebuilding walks the filled slots once per stat, and the stats differ in
 * whether they are scaled and in when fractions are cut off.
 */
#include "items/Equipment.h"

#include "core/vitals/Energy.h"
#include "items/EquipmentItem.h"
#include "platform/base/Numbers.h"

namespace qinglan {
namespace {

// The enhanced and rarity-scaled value of a flat stat, in the order that every client must agree on.
float Scaled(float value, const Item& item) {
    // The bonus joins 100 as an integer and the division comes last: 50 with an upgrade bonus of
    // 20 and a rarity bonus of 0.5 gives 50 * 120 * 1.5 / 100 = 90. Another order may round
    // differently, and truncation can turn that into a whole point.
    return value * static_cast<float>(WrapAdd(item.upgradeBonus(), 100)) * (1 + item.rarityBonus()) / 100;
}

// The callers add this after scaling, so enhancement and rarity are not multiplied into it here.
float Modifier(const Item& item, ItemModifier modifier) {
    return item.GetModifierBonus(static_cast<int>(modifier), item);
}

}  // namespace

template <class Visit>
void Equipment::ForEachEquipped(Visit visit) const {
    // The amount is tested before the template is touched, so an empty slot is neither cast nor
    // counted.
    for (const ItemSlot& slot : slots) {
        // A slot of any other kind is a broken invariant: the cast throws.
        if (slot.amount > 0) visit(slot.item, dynamic_cast<const EquipmentItem&>(slot.item.data()));
    }
}

template <class PerSlot>
float Equipment::Sum(PerSlot perSlot) const {
    // Float addition depends on its order; walking the slots by index gives equal slots an equal
    // sum.
    float sum = 0;
    ForEachEquipped([&](const Item& item, const EquipmentItem& data) { sum += perSlot(item, data); });
    return sum;
}

// Two slots of 10.6 give 10 + 10 = 20 here, while truncating the result of Sum would give 21.
// Swapping one for the other changes the stat.
template <class PerSlot>
int32_t Equipment::TruncatedSum(PerSlot perSlot) const {
    int32_t sum = 0;
    ForEachEquipped(
        [&](const Item& item, const EquipmentItem& data) { sum = WrapAdd(sum, Truncate(perSlot(item, data))); });
    return sum;
}

void Equipment::TellOnChange(Energy& pool) {
    pool.Watch(slots);
}

// The reference points into the cache, and a call after a slot change overwrites what it refers
// to; read the value at once instead of keeping it. Whatever else the sums read is picked up at
// the next rebuild.
const Equipment::Totals& Equipment::totals() const {
    if (!_totals || _totalsRevision != slots.revision()) {
        _totals = Summed();
        // Stored after the sums succeed: if a slot's cast throws, the old revision stays and the
        // next call tries again.
        _totalsRevision = slots.revision();
    }
    return *_totals;
}

Equipment::Totals Equipment::Summed() const {
    Totals totals;
    // Health and mana truncate each slot; the attack values add the fractions first.
    totals.healthBonus = TruncatedSum([](const Item& item, const EquipmentItem& data) {
        return Scaled(static_cast<float>(data.healthBonus), item) + Modifier(item, ItemModifier::生命);
    });
    // Fractions survive until the end, so two items of 0.5 recover 1 rather than 0.
    totals.healthRecoveryBonus = Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return data.healthRecoveryBonus + Modifier(item, ItemModifier::生命回复);
    }));
    // The percent stats come straight from the template and stay fractional: no enhancement,
    // rarity or modifier enters them.
    totals.healthBonusPercent = Sum([](const Item&, const EquipmentItem& data) { return data.healthPercent; });
    totals.manaBonus = TruncatedSum([](const Item& item, const EquipmentItem& data) {
        return Scaled(static_cast<float>(data.manaBonus), item) + Modifier(item, ItemModifier::魔法);
    });
    totals.manaRecoveryBonus = Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return data.manaRecoveryBonus + Modifier(item, ItemModifier::魔法回复);
    }));
    totals.manaBonusPercent = Sum([](const Item&, const EquipmentItem& data) { return data.manaPercent; });
    totals.atkBonus = Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return Scaled(data.ATK, item) + Modifier(item, ItemModifier::攻击);
    }));
    totals.defenseBonus = Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return Scaled(data.defenseBonus, item) + Modifier(item, ItemModifier::防御);
    }));
    totals.patkBonus = Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return Scaled(data.PATK, item) + Modifier(item, ItemModifier::物攻);
    }));
    totals.matkBonus = Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return Scaled(data.MATK, item) + Modifier(item, ItemModifier::魔攻);
    }));
    // Chances take the modifier but no scaling, and they are not clamped here.
    totals.criticalChanceBonus = Sum([](const Item& item, const EquipmentItem& data) {
        return data.criticalChanceBonus + Modifier(item, ItemModifier::暴击);
    });
    totals.blockChanceBonus = Sum([](const Item& item, const EquipmentItem& data) {
        return data.blockChanceBonus + Modifier(item, ItemModifier::格挡);
    });
    totals.stunChanceBonus = Sum([](const Item&, const EquipmentItem& data) { return data.stunChanceBonus; });
    totals.antiBlockPercentBonus = Sum([](const Item& item, const EquipmentItem& data) {
        return data.loweringBlockChance + Modifier(item, ItemModifier::突破格挡);
    });
    totals.antiCritPercentBonus = Sum([](const Item& item, const EquipmentItem& data) {
        return data.loweringCriticalChance + Modifier(item, ItemModifier::躲避暴击);
    });
    totals.antiStunPercentBonus = Sum([](const Item&, const EquipmentItem& data) { return data.loweringStunChance; });
    // The authored integer becomes a float so that fractions of the modifiers can add up across
    // slots before the cut.
    totals.critDamageBonus = Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return static_cast<float>(data.critDamage) + Modifier(item, ItemModifier::暴击伤害);
    }));
    totals.blockStrengthBonus = Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return static_cast<float>(data.blockStrength) + Modifier(item, ItemModifier::格挡强度);
    }));
    totals.accuracyBonus = Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return data.accuracyBonus + Modifier(item, ItemModifier::命中);
    }));
    totals.dodgeBonus = Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return data.dodgeBonus + Modifier(item, ItemModifier::闪避);
    }));
    totals.atkBonusPercent = Sum([](const Item&, const EquipmentItem& data) { return data.ATKPercent; });
    totals.patkBonusPercent = Sum([](const Item&, const EquipmentItem& data) { return data.PATKPercent; });
    totals.matkBonusPercent = Sum([](const Item&, const EquipmentItem& data) { return data.MATKPercent; });
    totals.defenseBonusPercent = Sum([](const Item&, const EquipmentItem& data) { return data.defensePercent; });
    return totals;
}

int Equipment::GetEquippedWeaponIndex() const {
    // Has comes first, since the list may hold no slot 0 to index.
    return slots.Has(0) && slots[0].amount > 0 ? 0 : -1;
}

std::string Equipment::GetEquippedWeaponCategory() const {
    return GetEquippedWeaponIndex() == 0 ? slots[0].item.category() : "";
}

}  // namespace qinglan
