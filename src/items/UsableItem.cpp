/*
 * Supplies the level check, the shared cooldown and the removal of one item that the usable kinds
 * build on.
 */
#include "items/UsableItem.h"

#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "items/ItemContainer.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void UsableItem::Describe(Fields& f) {
    ScriptableItem::Describe(f);
    f.value("minLevel", minLevel);
    f.value("cooldown", cooldown);
    f.value("_cooldownCategory", _cooldownCategory);
}

// Two templates with the same category block each other; two with a blank one wait separately,
// each under its own asset name.
const std::string& UsableItem::cooldownCategory() const {
    return IsBlank(_cooldownCategory) ? name() : _cooldownCategory;
}

std::string UsableItem::ToolTip(const UIItemRarity* rarities) const {
    std::string tip = ScriptableItem::ToolTip(rarities);
    ReplaceAll(tip, "{MINLEVEL}", std::to_string(minLevel));
    return tip;
}

bool UsableItem::CanUse(Player& player, int) const {
    return player.level->current >= minLevel && player.GetItemCooldown(cooldownCategory()) == 0;
}

// Starts only the cooldown; taking the item is left to the derived kind, which can then keep it
// when nothing happened.
void UsableItem::Use(Player& player, int) const {
    if (cooldown > 0) player.SetItemCooldown(cooldownCategory(), cooldown);
}

void UsableItem::TakeOne(Inventory& bag, int inventoryIndex) {
    // A copy: the bag changes only when Set stores it.
    ItemSlot slot = bag.slots[inventoryIndex];
    slot.DecreaseAmount(1);
    bag.slots.Set(inventoryIndex, slot);
}

}  // namespace qinglan
