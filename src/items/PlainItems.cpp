#include "items/PlainItems.h"

#include "platform/base/Text.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void LevelItme::Describe(Fields& f) {
    ScriptableItem::Describe(f);
    f.value("level", level);
}

std::string LevelItme::ToolTip(const UIItemRarity* rarities) const {
    std::string tip = ScriptableItem::ToolTip(rarities);
    ReplaceAll(tip, "{LEVEL}", std::to_string(level));
    return tip;
}

void DragUpgradeItem::Describe(Fields& f) {
    ScriptableItem::Describe(f);
    f.value("oldItem", oldItem);
    f.value("newItem", newItem);
}

void DragUpgradeItem::OnValidate(Validation& check) {
    ScriptableItem::OnValidate(check);
    // The lists are read by position; a longer one would name a step with no other half.
    if (oldItem.size() != newItem.size()) check.Fail("oldItem and newItem differ in length, expected one entry each");
}

}  // namespace qinglan
