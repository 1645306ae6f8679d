/*
 * Reads the content fields of a ring and a skin, checks a ring's level, writes its tooltip and
 * carries out the use of both. Each override runs its UsableItem version first and then adds its
 * own part. Use moves nothing itself: it hands the bag index to the player's PlayerJewelry, which
 * makes the swap.
 */
#include "items/JewelryItem.h"

#include <fmt/format.h>

#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/view/AnimatorController.h"

namespace qinglan {

namespace {

// A bonus of zero gives empty text, and since each label ends its own line, the whole line drops
// out of the tooltip.
std::string Shown(float value, std::string_view label) {
    return value != 0 ? "+" + ShortestText(value) + std::string{label} : "";
}

// Takes a fraction and shows a whole percentage: 0.05 reads "+5", and 0.125 gives 12.5, which
// rounds to the even 12.
std::string ShownPercent(float chance, std::string_view label) {
    return chance != 0 ? "+" + std::to_string(RoundHalfEven(chance * 100.0f)) + std::string{label} : "";
}

}  // namespace

// Two units stand side by side here. The tooltip prints fields such as healthPercent as stored, so
// 5 reads as 5%, but multiplies blockChanceBonus and the other chances it shows by 100, so there
// 0.05 reads as 5%.
void JewelryItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("rate", rate);
    f.value("blockChanceBonus", blockChanceBonus);
    f.value("criticalChanceBonus", criticalChanceBonus);
    f.value("healthPercent", healthPercent);
    f.value("manaPercent", manaPercent);
    f.value("ATKPercent", ATKPercent);
    f.value("PATKPercent", PATKPercent);
    f.value("MATKPercent", MATKPercent);
    f.value("defensePercent", defensePercent);
    f.value("accuracyBonus", accuracyBonus);
    f.value("dodgeBonus", dodgeBonus);
    f.value("critDamage", critDamage);
    f.value("blockStrength", blockStrength);
    f.value("stunChanceBonus", stunChanceBonus);
    f.value("loweringBlockChance", loweringBlockChance);
    f.value("loweringCriticalChance", loweringCriticalChance);
    f.value("loweringStunChance", loweringStunChance);
    f.value("sprites", sprites);
}

void JewelryItem::OnValidate(Validation& check) {
    UsableItem::OnValidate(check);
    // The ring slots show, and so give a ring back, only from this level: a ring worn earlier could not come off.
    if (minLevel < PlayerJewelry::ringLevel)
        check.Fail(
            fmt::format("minLevel is {}; a ring needs {} or more to be removable", minLevel, PlayerJewelry::ringLevel));
}

std::string JewelryItem::ToolTip(const UIItemRarity* rarities) const {
    std::string tip = UsableItem::ToolTip(rarities);
    ReplaceAll(tip, "{CATEGORY}", category + "(" + EnumText(stage) + ")");
    // The ring's own rate and the chances it does not show stay out of the text; the item fills in the rest.
    const std::string properties =
        Shown(ATKPercent, "%攻击\n") + Shown(PATKPercent, "%物攻\n") + Shown(MATKPercent, "%魔攻\n") +
        Shown(defensePercent, "%防御\n") + Shown(healthPercent, "%生命\n") + Shown(manaPercent, "%魔法\n") +
        ShownPercent(blockChanceBonus, "%格挡\n") + ShownPercent(criticalChanceBonus, "%暴击\n") +
        ShownPercent(loweringBlockChance, "%击破\n") + ShownPercent(loweringCriticalChance, "%躲暴\n") +
        (blockStrength != 0 ? "+" + std::to_string(blockStrength) + "格挡强度\n" : "") +
        (critDamage != 0 ? "+" + std::to_string(critDamage) + "%暴击伤害\n" : "") + "{PROPERTIES}{ABRASION}";
    // The inserted text ends in two further tags, so it must go in before whatever step fills
    // those.
    ReplaceAll(tip, "{ALLPROPERTIES}", properties);
    Utils::InvokeMany(*this, "ToolTip_", tip);
    return tip;
}

void JewelryItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    // A player object without the component gets the base class's use and no swap.
    if (auto* jewelry = player.object().Get<PlayerJewelry>()) jewelry->SwapInventoryEquip(inventoryIndex);
}

void SkinItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("animatorController", animatorController);
    f.value("attributesBonus", attributesBonus);
}

void SkinItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    if (auto* jewelry = player.object().Get<PlayerJewelry>()) jewelry->SwapInventorySkin(inventoryIndex);
}

}  // namespace qinglan
