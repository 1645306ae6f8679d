/*
 * Describes equipment's authored fields, builds its tooltip and decides where a piece may be worn.
 * Using a piece looks for the first slot that takes it, swaps it in there and then runs the base
 * use. The search asks the same per-slot test that callers can ask directly, which joins the base
 * item's conditions with the slot's category rule.
 */
#include "items/EquipmentItem.h"

#include "core/entity/Player.h"
#include "items/GatheringToolItem.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"

namespace qinglan {
namespace {

// The text is built before the flag is looked at, so it must be harmless to build for a zero stat.
// Each line's newline is part of the text, so a hidden stat leaves no blank line.
std::string Part(bool shown, std::string text) {
    return shown ? std::move(text) : std::string{};
}

// For values already in display units: a healthPercent of 5 reads "+5%", with the sign coming from
// the label.
std::string Plain(float value, std::string_view label) {
    return Part(value != 0, "+" + ShortestText(value) + std::string{label});
}

// For chances stored as fractions: 0.125 becomes 12.5 and rounds to the even 12. The zero test
// sees the raw chance, so 0.004 still gets a line, reading 0.
std::string Percent(float chance, std::string_view label) {
    return Part(chance != 0, "+" + std::to_string(RoundHalfEven(chance * 100.0f)) + std::string{label});
}

}  // namespace

void EquipmentItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("stunChanceBonus", stunChanceBonus);
    f.value("loweringBlockChance", loweringBlockChance);
    f.value("loweringCriticalChance", loweringCriticalChance);
    f.value("loweringStunChance", loweringStunChance);
    f.value("critDamage", critDamage);
    f.value("blockStrength", blockStrength);
    f.value("accuracyBonus", accuracyBonus);
    f.value("dodgeBonus", dodgeBonus);
    f.value("loweringGatheringTime", loweringGatheringTime);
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
    f.value("healthPercent", healthPercent);
    f.value("manaPercent", manaPercent);
    f.value("ATKPercent", ATKPercent);
    f.value("PATKPercent", PATKPercent);
    f.value("MATKPercent", MATKPercent);
    f.value("defensePercent", defensePercent);
    f.value("sprites", sprites);
}

void RarityEquipmentItem::Describe(Fields& f) {
    // Calls up the chain, which reaches UsableItem; without it the inherited stats would not be
    // described.
    EquipmentItem::Describe(f);
    f.value("upgradeItem", upgradeItem);
    f.value("upgradeGold", upgradeGold);
    f.value("upgradeName", upgradeName);
}

std::string EquipmentItem::ToolTip(const UIItemRarity* rarities) const {
    std::string tip = UsableItem::ToolTip(rarities);
    ReplaceAll(tip, "{CATEGORY}", category + "(" + EnumText(stage) + ")");

    // The bracketed placeholders are left for the item, which knows the copy's enhancement and identification.
    const std::string properties =
        Part(ATK != 0, "{ATKBONUS}\n") + Part(PATK != 0, "{PATKBONUS}\n") + Part(MATK != 0, "{MATKBONUS}\n") +
        Plain(ATKPercent, "%攻击\n") + Plain(PATKPercent, "%物攻\n") + Plain(MATKPercent, "%魔攻\n") +
        Part(defenseBonus != 0, "{DEFENSEBONUS}\n") + Plain(defensePercent, "%防御\n") +
        Plain(accuracyBonus, "命中\n") + Plain(dodgeBonus, "闪避\n") + Part(healthBonus != 0, "{HEALTHBONUS}\n") +
        Plain(healthPercent, "%生命\n") + Plain(healthRecoveryBonus, "生命回复\n") +
        Part(manaBonus != 0, "{MANABONUS}\n") + Plain(manaPercent, "%魔法\n") + Plain(manaRecoveryBonus, "魔法回复\n") +
        Percent(blockChanceBonus, "%格挡\n") + Percent(criticalChanceBonus, "%暴击\n") +
        Percent(loweringBlockChance, "%击破\n") + Percent(loweringCriticalChance, "%躲暴\n") +
        Part(blockStrength != 0, "+" + std::to_string(blockStrength) + "格挡强度\n") +
        Part(critDamage != 0, "+" + std::to_string(critDamage) + "%暴击伤害\n") + "{MODIFIER}{QUALITY}{ABRASION}";
    // With just ATK and a healthPercent of 5 set, this inserts the {ATKBONUS} line, a "+5%生命" line
    // and the three closing placeholders. A new stat needs its own entry in the list above to be
    // shown.
    ReplaceAll(tip, "{ALLPROPERTIES}", properties);

    // The hooks run last, so the category and property list are already in the text they receive.
    Utils::InvokeMany(*this, "ToolTip_", tip);
    return tip;
}

bool EquipmentItem::CanUse(Player& player, int inventoryIndex) const {
    // The base conditions are not skipped: CanEquip checks them for each slot it is asked about.
    return FindEquipableSlotFor(player, inventoryIndex) != -1;
}

void EquipmentItem::Use(Player& player, int inventoryIndex) const {
    // Move first: the cooldown that the use starts would make the slot refuse the item.
    const int equipmentIndex = FindEquipableSlotFor(player, inventoryIndex);
    // Without a fitting slot, or without a PlayerEquipment, the move is skipped but the base use
    // below still runs.
    if (equipmentIndex != -1) {
        if (const Ref<PlayerEquipment> equipment = player.equipment.As<PlayerEquipment>()) {
            equipment->SwapInventoryEquip(inventoryIndex, equipmentIndex);
        }
    }
    // After a swap, inventoryIndex names what came off the equipment slot, or an emptied slot, and
    // no longer this piece.
    UsableItem::Use(player, inventoryIndex);
}

bool EquipmentItem::CanEquip(Player& player, int inventoryIndex, int equipmentIndex) const {
    const Ref<PlayerEquipment> equipment = player.equipment.As<PlayerEquipment>();
    if (!equipment || !IsIndexOf(equipmentIndex, equipment->slotInfo)) return false;
    const std::string& requiredCategory = equipment->slotInfo[equipmentIndex].requiredCategory;
    // The qualified call matters: the virtual CanUse would search the slots, come back to CanEquip
    // and recurse without end.
    if (!UsableItem::CanUse(player, inventoryIndex)) return false;
    return FitsSlot(requiredCategory, equipmentIndex, CanEquipGatheringTool(player, inventoryIndex));
}

bool EquipmentItem::FitsSlot(std::string_view requiredCategory, int equipmentIndex, bool isGatheringTool) const {
    // Every text begins with the empty text, so without this line a slot that names no category
    // would take everything.
    if (requiredCategory.empty()) return false;
    // A prefix match: a slot requiring "Weapon" takes "WeaponSword", but one requiring
    // "WeaponSword" refuses plain "Weapon".
    if (std::string_view{category}.starts_with(requiredCategory)) return true;
    return isGatheringTool && equipmentIndex == 0;
}

int EquipmentItem::FindEquipableSlotFor(Player& player, int inventoryIndex) const {
    const Ref<PlayerEquipment> equipment = player.equipment.As<PlayerEquipment>();
    if (!equipment) return -1;
    // The lowest matching index wins whether or not it is occupied: if slots 4 and 5 both fit, the
    // piece goes to 4 and displaces what is there, even while 5 is empty.
    for (int i = 0; i < static_cast<int>(equipment->slotInfo.size()); ++i) {
        if (CanEquip(player, inventoryIndex, i)) return i;
    }
    return -1;
}

// Judges what lies in the bag slot, not the template CanEquip was called on, so the index must be
// that item's own.
bool EquipmentItem::CanEquipGatheringTool(Player& player, int inventoryIndex) {
    const auto* bag = player.object().Get<PlayerInventory>();
    if (!bag || !bag->slots.Has(inventoryIndex)) return false;
    const ItemSlot& slot = bag->slots[inventoryIndex];
    // The emptiness test must precede the template access; the pointer cast gives null for other
    // kinds instead of throwing.
    return !slot.isEmpty() && dynamic_cast<const GatheringToolItem*>(&slot.item.data());
}

}  // namespace qinglan
