#include "items/Equipment.h"

#include "items/EquipmentItem.h"
#include "platform/base/Numbers.h"

namespace qinglan {
namespace {

// The enhanced and rarity-scaled value of a flat stat, in the order that every client must agree on.
float Scaled(float value, const Item& item) {
    return value * static_cast<float>(WrapAdd(item.upgradeBonus(), 100)) * (1 + item.rarityBonus()) / 100;
}

float Modifier(const Item& item, ItemModifier modifier) {
    return item.GetModifierBonus(static_cast<int>(modifier), item);
}

}  // namespace

template <class Visit>
void Equipment::ForEachEquipped(Visit visit) const {
    for (const ItemSlot& slot : slots) {
        // A slot of any other kind is a broken invariant: the cast throws.
        if (slot.amount > 0) visit(slot.item, dynamic_cast<const EquipmentItem&>(slot.item.data()));
    }
}

template <class PerSlot>
float Equipment::Sum(PerSlot perSlot) const {
    float sum = 0;
    ForEachEquipped([&](const Item& item, const EquipmentItem& data) { sum += perSlot(item, data); });
    return sum;
}

template <class PerSlot>
int32_t Equipment::TruncatedSum(PerSlot perSlot) const {
    int32_t sum = 0;
    ForEachEquipped(
        [&](const Item& item, const EquipmentItem& data) { sum = WrapAdd(sum, Truncate(perSlot(item, data))); });
    return sum;
}

int32_t Equipment::GetHealthBonus() const {
    // Health and mana truncate each slot; the attack values add the fractions first.
    return TruncatedSum([](const Item& item, const EquipmentItem& data) {
        return Scaled(static_cast<float>(data.healthBonus), item) + Modifier(item, ItemModifier::生命);
    });
}

int32_t Equipment::GetHealthRecoveryBonus() const {
    return Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return data.healthRecoveryBonus + Modifier(item, ItemModifier::生命回复);
    }));
}

float Equipment::GetHealthBonusPercent() const {
    return Sum([](const Item&, const EquipmentItem& data) { return data.healthPercent; });
}

int32_t Equipment::GetManaBonus() const {
    return TruncatedSum([](const Item& item, const EquipmentItem& data) {
        return Scaled(static_cast<float>(data.manaBonus), item) + Modifier(item, ItemModifier::魔法);
    });
}

int32_t Equipment::GetManaRecoveryBonus() const {
    return Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return data.manaRecoveryBonus + Modifier(item, ItemModifier::魔法回复);
    }));
}

float Equipment::GetManaBonusPercent() const {
    return Sum([](const Item&, const EquipmentItem& data) { return data.manaPercent; });
}

int32_t Equipment::GetATKBonus() const {
    return Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return Scaled(data.ATK, item) + Modifier(item, ItemModifier::攻击);
    }));
}

int32_t Equipment::GetDefenseBonus() const {
    return Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return Scaled(data.defenseBonus, item) + Modifier(item, ItemModifier::防御);
    }));
}

int32_t Equipment::GetPATKBonus() const {
    return Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return Scaled(data.PATK, item) + Modifier(item, ItemModifier::物攻);
    }));
}

int32_t Equipment::GetMATKBonus() const {
    return Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return Scaled(data.MATK, item) + Modifier(item, ItemModifier::魔攻);
    }));
}

float Equipment::GetCriticalChanceBonus() const {
    return Sum([](const Item& item, const EquipmentItem& data) {
        return data.criticalChanceBonus + Modifier(item, ItemModifier::暴击);
    });
}

float Equipment::GetBlockChanceBonus() const {
    return Sum([](const Item& item, const EquipmentItem& data) {
        return data.blockChanceBonus + Modifier(item, ItemModifier::格挡);
    });
}

float Equipment::GetStunChanceBonus() const {
    return Sum([](const Item&, const EquipmentItem& data) { return data.stunChanceBonus; });
}

float Equipment::GetAntiBlockPercentBonus() const {
    return Sum([](const Item& item, const EquipmentItem& data) {
        return data.loweringBlockChance + Modifier(item, ItemModifier::突破格挡);
    });
}

float Equipment::GetAntiCritPercentBonus() const {
    return Sum([](const Item& item, const EquipmentItem& data) {
        return data.loweringCriticalChance + Modifier(item, ItemModifier::躲避暴击);
    });
}

float Equipment::GetAntiStunPercentBonus() const {
    return Sum([](const Item&, const EquipmentItem& data) { return data.loweringStunChance; });
}

int32_t Equipment::GetCritDamageBonus() const {
    return Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return static_cast<float>(data.critDamage) + Modifier(item, ItemModifier::暴击伤害);
    }));
}

int32_t Equipment::GetBlockStrengthBonus() const {
    return Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return static_cast<float>(data.blockStrength) + Modifier(item, ItemModifier::格挡强度);
    }));
}

int32_t Equipment::GetAccuracyBonus() const {
    return Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return data.accuracyBonus + Modifier(item, ItemModifier::命中);
    }));
}

int32_t Equipment::GetDodgeBonus() const {
    return Truncate(Sum([](const Item& item, const EquipmentItem& data) {
        return data.dodgeBonus + Modifier(item, ItemModifier::闪避);
    }));
}

float Equipment::GetATKBonusPercent() const {
    return Sum([](const Item&, const EquipmentItem& data) { return data.ATKPercent; });
}

float Equipment::GetPATKBonusPercent() const {
    return Sum([](const Item&, const EquipmentItem& data) { return data.PATKPercent; });
}

float Equipment::GetMATKBonusPercent() const {
    return Sum([](const Item&, const EquipmentItem& data) { return data.MATKPercent; });
}

float Equipment::GetDefenseBonusPercent() const {
    return Sum([](const Item&, const EquipmentItem& data) { return data.defensePercent; });
}

int Equipment::GetEquippedWeaponIndex() const {
    return slots.Has(0) && slots[0].amount > 0 ? 0 : -1;
}

std::string Equipment::GetEquippedWeaponCategory() const {
    return GetEquippedWeaponIndex() == 0 ? slots[0].item.category() : "";
}

}  // namespace qinglan
