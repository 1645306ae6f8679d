/*
 * Holds the behaviour common to all item templates: correcting authored values, looking templates
 * up by hash, and filling in the tooltip. OnValidate derives or repairs fields that the rest of
 * the code then reads as they are. ToolTip replaces the placeholders it knows and leaves others in
 * the text, so derived kinds call it first and then fill in their own.
 */
#include "items/ScriptableItem.h"

#include <fmt/format.h>

#include "items/EquipmentItem.h"
#include "items/UIItemRarity.h"
#include "items/UserItems.h"
#include "platform/base/Text.h"
#include "platform/scene/Content.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void ScriptableItemAndAmount::Describe(Fields& f) {
    f.value("item", item);
    f.value("amount", amount);
}

void ScriptableItemAndAmountArray::Describe(Fields& f) {
    f.value("ItemAndAmountArray", ItemAndAmountArray);
}

void ScriptableItem::Describe(Fields& f) {
    f.value("itemName", itemName);
    f.value("id", id);
    f.value("maxStack", maxStack);
    f.value("buyPrice", buyPrice);
    f.value("sellPrice", sellPrice);
    f.value("itemMallPrice", itemMallPrice);
    f.value("category", category);
    f.value("stage", stage);
    f.value("rarity", rarity);
    f.value("sellable", sellable);
    f.value("tradable", tradable);
    f.value("destroyable", destroyable);
    f.value("toolTip", toolTip);
    f.value("image", image);
    f.value("decomposition", decomposition);
}

// Authored values are overwritten here, so a selling price given in the content has no effect. A
// buying price of 25 gives 12, and a stack limit of 0 or less becomes 1.
void ScriptableItem::OnValidate(Validation& check) {
    if (itemName.empty()) itemName = name();
    // Integer halving, toward zero: a price of -3 sells for -1.
    sellPrice = buyPrice / 2;
    if (maxStack <= 0) maxStack = 1;
    // Logged rather than refused: the game runs without it, the workshop just cannot take this one apart.
    if (NeedsDecomposition() && decomposition.empty()) check.log().Error("SetItemDecomposition-{}", name());
}

// Goes by the concrete type, so gear of any derived kind counts. A potion counts from 1 experience
// upward; one that only heals does not.
bool ScriptableItem::NeedsDecomposition() const {
    if (dynamic_cast<const EquipmentItem*>(this)) return true;
    const auto* potion = dynamic_cast<const PotionItem*>(this);
    return potion && potion->usageExperience >= 1;
}

// All kinds share one registry, so two assets clash even when one is a potion and the other a ring
// in another folder.
std::string ScriptableItem::DuplicateNameError() const {
    return "Resources folder contains multiple ScriptableItems with the name " + name() +
           ". If you are using subfolders like 'Warrior/Ring' and 'Archer/Ring', then rename them to "
           "'Warrior/(Warrior)Ring' and 'Archer/(Archer)Ring' instead.";
}

std::vector<const ScriptableItem*> ScriptableItem::All(const Content& content) {
    return content.All<ScriptableItem>();
}

const ScriptableItem* ScriptableItem::Find(const Content& content, int32_t hash) {
    return content.Find<ScriptableItem>(hash);
}

std::string ScriptableItem::MissingError(int32_t hash) {
    return fmt::format(
        "There is no ScriptableItem with hash={}. Make sure that all ScriptableItems are in the "
        "Resources folder so they are loaded properly.",
        hash);
}

std::string ScriptableItem::ToolTip(const UIItemRarity* rarities) const {
    std::string tip = toolTip;
    // Equipment leaves its name to the item, which colours it by the copy's own rarity.
    if (!dynamic_cast<const EquipmentItem*>(this)) {
        // Without a table the row is -1, the same as for a rarity that the table lacks.
        const int row = rarities ? rarities->IndexOf(static_cast<int32_t>(rarity)) : -1;
        // Row 0 is the plain rarity and stays uncoloured, hence the test for above 0 rather than
        // for found.
        if (row > 0) {
            const std::string color = HexOf(rarities->types[row].color);
            ReplaceAll(tip, "{ITEMRARITY}", "<color=#" + color + ">(" + EnumText(rarity) + ")</color>");
            ReplaceAll(tip, "{NAME}", "<color=#" + color + ">" + itemName + "</color>");
        }
        // Reached after colouring too, but then both placeholders are already gone and these two
        // calls find nothing. For a plain item they drop the rarity and insert the bare name.
        ReplaceAll(tip, "{ITEMRARITY}", "");
        ReplaceAll(tip, "{NAME}", itemName);
    }
    ReplaceAll(tip, "{DESTROYABLE}", destroyable ? "Yes" : "No");
    ReplaceAll(tip, "{SELLABLE}", sellable ? "Yes" : "No");
    ReplaceAll(tip, "{TRADABLE}", tradable ? "Yes" : "No");
    ReplaceAll(tip, "{BUYPRICE}", std::to_string(buyPrice));
    ReplaceAll(tip, "{SELLPRICE}", std::to_string(sellPrice));
    ReplaceAll(tip, "{STAGE}", EnumText(stage));
    return tip;
}

}  // namespace qinglan
