/*
 * Works out what one copy of an item is worth and writes its tooltip. The template found through
 * the hash gives the base values; the copy's rarity, quality, level and wear scale them. Rarity
 * feeds rarityBonus, which feeds the modifier, ring and equipment figures, while level and wear
 * meet in upgradeBonus. ToolTip starts from the template's text and fills its placeholders by the
 * template's kind. The copy's numbers may be of any size, so the integer products and sums wrap.
 */
#include "items/Item.h"

#include <stdexcept>
#include <typeinfo>

#include "items/EquipmentItem.h"
#include "items/GemItem.h"
#include "items/JewelryItem.h"
#include "items/UIItemRarity.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"

namespace qinglan {
namespace {

// n(n+1)/2, wrapping rather than overflowing for the numbers a save or the wire may carry.
int32_t Triangle(int32_t n) {
    // For example 4 gives 4 * 5 / 2 = 10. The product wraps before it is halved.
    return WrapMultiply(n, WrapAdd(n, 1)) / 2;
}

// The six ring stats, one decimal digit each: health, mana, attack, defence, physical and magic attack.
std::array<int32_t, 6> RingSteps(int32_t level) {
    // Level 123456 gives 1, 2, 3, 4, 5, 6. The first part has no upper cut, so 1200000 gives 12
    // for health.
    return {level / 100000,       (level % 100000) / 10000, (level % 10000) / 1000,
            (level % 1000) / 100, (level % 100) / 10,       level % 10};
}

// B grows with the template's level, and both it and the level term with the rarity; `chanceDivisor` sizes the
// four chance stats.
float ModifierSize(const Item& item, const UsableItem& data, int modifier, float chanceDivisor) {
    const int32_t m = data.minLevel;
    // Without rarity or quality an item has three quarters of the full size. With rarity 1 and
    // quality 0 the factor is 0.05 + 0.75 = 0.8.
    const float factor = item.rarityBonus() + 0.75f;
    // At template level 10 and factor 0.8 this is 0.8 * 15 * 20 / 300 = 0.8, so modifier 1
    // (health) gives 12.
    const float base = factor * static_cast<float>(WrapMultiply(WrapAdd(m, 5), WrapAdd(m, 10))) / 300.0f;
    const float levelTerm = factor * static_cast<float>(m);
    // The cases are the numbers of ItemModifier, so the two must change together.
    switch (modifier) {
        case 1: return base * 15.0f;
        case 2: return base * 10.0f;
        case 3:
        case 4: return base / 1.5f;
        case 5:
        case 8: return base;
        case 6:
        case 7: return base * 1.5f;
        case 9:
        case 10:
        case 15:
        case 16: return levelTerm / 15.0f;
        case 11:
        case 12:
        case 13:
        // With a level term of 8 the divisor 15 gives 0.53 for the tooltip, and 1500 gives 0.0053
        // for the sums.
        case 14: return levelTerm / chanceDivisor;
        // Reached by 0, an item not yet identified, and by numbers that ItemModifier does not
        // list.
        default: return 0;
    }
}

std::string AbrasionText(int32_t wear) {
    // The condition falls faster with each stage: stage 4 has lost 10 and reads 精良(90%), stage 10
    // has lost 55 and reads 45%.
    return EnumText<ItemAbrasion>(wear) + "(" + std::to_string(WrapSubtract(100, Triangle(wear))) + "%)\n";
}

}  // namespace

const ScriptableItem& Item::data() const {
    if (!hash.asset()) throw std::out_of_range(ScriptableItem::MissingError(hash.value()));
    return *hash.asset();
}

int32_t Item::rarity() const {
    const ScriptableItem& template_ = data();
    // The copy's number is returned unchecked, so callers must cope with values that ItemRarity
    // does not list.
    if (dynamic_cast<const EquipmentItem*>(&template_) && template_.rarity == ItemRarity::默认) return itemRarity;
    return static_cast<int32_t>(template_.rarity);
}

float Item::rarityBonus() const {
    float bonus = 0;
    switch (rarity()) {
        case 1: bonus = 0.05f; break;
        case 2: bonus = 0.15f; break;
        case 3: bonus = 0.26f; break;
        case 4: bonus = 0.38f; break;
        case 5: bonus = 0.51f; break;
        case 6: bonus = 0.65f; break;
        case 7: bonus = 0.80f; break;
        // Here the copy's own itemRarity sets the size: a template of rarity 8 with a copy at 3
        // gives 0.45.
        case 8: bonus = static_cast<float>(itemRarity) * 0.1f + 0.15f; break;
        default: break;
    }
    // Quality counts in thousandths and may be negative: 50 adds 0.05, -50 takes 0.05 away.
    // Rarities without a case above have this part alone.
    return bonus + static_cast<float>(itemQuality) / 1000.0f;
}

int32_t Item::upgradeBonus() const {
    // Level 5 at wear stage 3 gives 15 - 6 = 9, which the tooltip reads as percent. Wear can
    // outweigh the level, and the result is then negative.
    return WrapSubtract(Triangle(itemLevel), Triangle(summonedHealth));
}

float Item::GetModifierBonus(int modifier, const Item& item) const {
    // Tested before data(), so that a modifier that does not match gives 0 without a template
    // lookup, which could throw.
    if (item.itemModifier != modifier) return 0;
    const auto* usable = dynamic_cast<const UsableItem*>(&data());
    return usable ? ModifierSize(*this, *usable, modifier, 1500.0f) : 0.0f;
}

float Item::ModifierBonus(int modifier) const {
    const auto* equipment = dynamic_cast<const EquipmentItem*>(&data());
    // Shown in percent: the chances read a hundred times what combat is given.
    return equipment ? ModifierSize(*this, *equipment, modifier, 15.0f) : 0.0f;
}

// Grades are twenty points wide and each bound belongs to the grade below it: 10 gives 5, 11 gives
// 6, and -10 gives 4. Whatever lies past the ends stays at 10 or 0.
int32_t Item::GetItemQuality(int quality) {
    if (quality > 90) return 10;
    if (quality > 70) return 9;
    if (quality > 50) return 8;
    if (quality > 30) return 7;
    if (quality > 10) return 6;
    if (quality > -10) return 5;
    if (quality > -30) return 4;
    if (quality > -50) return 3;
    if (quality > -70) return 2;
    if (quality > -90) return 1;
    return 0;
}

int32_t Item::gemBonusLevel() const {
    return WrapAdd(itemLevel, 1);
}

int32_t Item::jewelryLevel() const {
    int32_t sum = 0;
    // The sum of the six digits, so 120000 counts as level 3.
    for (const int32_t step : RingSteps(itemLevel)) sum += step;
    return sum;
}

float Item::JewelryBonus(float ratio) const {
    // A cast to a reference throws on a mismatch where a pointer cast would give null.
    const auto& ring = dynamic_cast<const JewelryItem&>(data());
    const float wear = static_cast<float>(WrapMultiply(summonedHealth, WrapAdd(summonedHealth, 1)));
    // Wear lowers the factor itself. At stage 4 it takes 4 * 5 / 200 = 0.1, so a ring of rarity 1
    // and quality 0 keeps 0.8 - 0.1 = 0.7; with rate 2 and ratio 10 the result is 14.
    return (ring.rate * ratio) * ((rarityBonus() + 0.75f) + wear / -200.0f);
}

namespace {

// "+121.0(7.3)攻击": the stat with the rarity, and in brackets what the enhancement adds to it.
std::string StatText(float value, float rarity, int32_t upgrade, std::string_view label) {
    // The example above comes from a value of 110 with a rarity bonus of 0.1 and an upgrade of 6,
    // which is level 3 without wear: 110 * 1.1 = 121, and 6 percent of that is 7.26.
    const float scaled = value * (1 + rarity);
    return "+" + FixedText(scaled, 1) + "(" + FixedText(scaled * static_cast<float>(upgrade) / 100, 1) + ")" +
           std::string{label};
}

// Like StatText, but in whole numbers, with the bracket cut rather than rounded: 1000 at bonus
// 0.05 and upgrade 3 shows +1050(31), from 31.5.
std::string PoolText(int32_t value, float rarity, int32_t upgrade, std::string_view label) {
    const float scaled = (1 + rarity) * static_cast<float>(value);
    return "+" + FixedText(scaled, 0) + "(" + std::to_string(Truncate(scaled * static_cast<float>(upgrade) / 100)) +
           ")" + std::string{label};
}

void FillEquipment(std::string& tip, const Item& item, const EquipmentItem& data) {
    const float rb = item.rarityBonus();
    const int32_t ub = item.upgradeBonus();
    ReplaceAll(tip, "{UPGRADELEVEL}", item.itemLevel >= 1 ? "+" + std::to_string(item.itemLevel) : "");
    ReplaceAll(tip, "{ATKBONUS}", StatText(data.ATK, rb, ub, "攻击"));
    ReplaceAll(tip, "{PATKBONUS}", StatText(data.PATK, rb, ub, "物攻"));
    ReplaceAll(tip, "{MATKBONUS}", StatText(data.MATK, rb, ub, "魔攻"));
    ReplaceAll(tip, "{DEFENSEBONUS}", StatText(data.defenseBonus, rb, ub, "防御"));
    ReplaceAll(tip, "{HEALTHBONUS}", PoolText(data.healthBonus, rb, ub, "生命"));
    ReplaceAll(tip, "{MANABONUS}", PoolText(data.manaBonus, rb, ub, "魔法"));

    // Ammunition shows no modifier, quality or wear. The placeholders are still replaced, or
    // players would read them raw.
    if (dynamic_cast<const AmmoItem*>(&data)) {
        ReplaceAll(tip, "{MODIFIER}", "");
        ReplaceAll(tip, "{QUALITY}", "");
        ReplaceAll(tip, "{ABRASION}", "");
    } else {
        // Until identification the quality stays hidden and the modifier line says only 未鉴定.
        const bool identified = item.itemModifier != 0;
        ReplaceAll(tip, "{MODIFIER}",
                   identified ? "(+" + FixedText(item.ModifierBonus(item.itemModifier), 1) +
                                    EnumText<ItemModifier>(item.itemModifier) + ")\n"
                              : "(" + EnumText(ItemModifier::未鉴定) + ")\n");
        ReplaceAll(tip, "{QUALITY}",
                   identified ? EnumText<ItemQuality>(Item::GetItemQuality(item.itemQuality)) + "(" +
                                    std::to_string(item.itemQuality) + ")\n"
                              : "");
        ReplaceAll(tip, "{ABRASION}", AbrasionText(item.summonedHealth));
    }

    if (const auto* awakenable = dynamic_cast<const RarityEquipmentItem*>(&data)) {
        std::string awakening;
        if (!awakenable->upgradeName.empty()) {
            // A stage past the list has no name; it shows none rather than another stage's.
            if (IsIndexOf(item.itemRarity, awakenable->upgradeName))
                awakening = awakenable->upgradeName[item.itemRarity];
        } else {
            awakening = "觉醒 ";
            for (int step = 0; step < static_cast<int>(awakenable->upgradeItem.size()); ++step) {
                // One mark for each upgrade item, filled up to the copy's itemRarity: five items
                // at 2 give ●●○○○.
                awakening += step < item.itemRarity ? "●" : "○";
            }
        }
        ReplaceAll(tip, "{AWAKENING}", awakening);
    }
}

void FillGem(std::string& tip, const Item& item) {
    // The closing brace is part of each key, so replacing {GEMLEVEL} leaves the longer keys below
    // intact.
    const int32_t level = item.gemBonusLevel();
    ReplaceAll(tip, "{GEMLEVEL}", "Lv" + std::to_string(level));
    ReplaceAll(tip, "{GEMLEVEL1}", std::to_string(level));
    ReplaceAll(tip, "{GEMLEVEL10}", std::to_string(WrapMultiply(10, level)));
    ReplaceAll(tip, "{GEMLEVEL15}", FixedText(1.5f * static_cast<float>(level), 1));
    ReplaceAll(tip, "{GEMLEVEL20}", std::to_string(WrapMultiply(15, level)));
}

void FillRing(std::string& tip, const Item& item) {
    ReplaceAll(tip, "{UPGRADELEVEL}", item.itemLevel >= 1 ? "+" + std::to_string(item.jewelryLevel()) : "");
    const std::array<int32_t, 6> steps = RingSteps(item.itemLevel);
    const auto part = [&](float ratio, int step, std::string_view label) {
        // The ratio sets what one step is worth: at rate 1, factor 0.8 and ratio 20, three health
        // steps show +48.
        return "+" + FixedText(item.JewelryBonus(ratio) * static_cast<float>(steps[step]), 0) + std::string{label};
    };
    ReplaceAll(tip, "{PROPERTIES}",
               part(20, 0, "生命\n") + part(10, 1, "魔法\n") + part(1, 2, "攻击\n") + part(1, 3, "防御\n") +
                   part(1.5f, 4, "物攻\n") + part(1.5f, 5, "魔攻\n"));
    ReplaceAll(tip, "{ABRASION}", AbrasionText(item.summonedHealth));
}

}  // namespace

std::string Item::ToolTip(const UIItemRarity* rarities) const {
    const ScriptableItem& template_ = data();
    std::string tip = template_.ToolTip(rarities);

    // Without a rarity table, or with a rarity it does not hold, there is no row, and the two
    // coloured replacements are skipped.
    const int row = rarities ? rarities->IndexOf(rarity()) : -1;
    if (row >= 0) {
        const std::string color = HexOf(rarities->types[row].color);
        // The first row writes no rarity label, but its colour still goes on the name.
        ReplaceAll(tip, "{ITEMRARITY}",
                   row == 0 ? "" : "<color=#" + color + ">(" + EnumText<ItemRarity>(rarity()) + ")</color>");
        ReplaceAll(tip, "{NAME}", "<color=#" + color + ">" + template_.itemName + "</color>");
    }

    ReplaceAll(tip, "{SUMMONEDHEALTH}", std::to_string(summonedHealth));
    ReplaceAll(tip, "{SUMMONEDLEVEL}", std::to_string(itemLevel));
    ReplaceAll(tip, "{SUMMONEDEXPERIENCE}", std::to_string(summonedExperience));

    if (const auto* equipment = dynamic_cast<const EquipmentItem*>(&template_)) {
        FillEquipment(tip, *this, *equipment);
    } else if (dynamic_cast<const GemItem*>(&template_)) {
        FillGem(tip, *this);
    } else if (dynamic_cast<const JewelryItem*>(&template_)) {
        FillRing(tip, *this);
    }

    if (islock) tip += "\n[锁定]";

    // The hooks come last, so they receive the finished text and may alter it. They work on a
    // copy, as this method is const.
    Item copy = *this;
    Utils::InvokeMany(copy, "ToolTip_", tip);
    return tip;
}

}  // namespace qinglan
