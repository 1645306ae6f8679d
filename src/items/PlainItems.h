// The item kinds that have no use of their own: materials, the pearls of the gem upgrade, and the upgrade materials
// that turn one piece of equipment into another when dropped onto it.
#pragma once

#include <vector>

#include "items/ScriptableItem.h"

namespace qinglan {

// Only stacked, traded, sold and consumed by other features.
class ResourceItem : public ScriptableItem {};

// A pearl's strength in the gem upgrade.
class LevelItme : public ScriptableItem {
public:
    int32_t level = 0;

    void Describe(Fields& f) override;
    std::string ToolTip(const UIItemRarity* rarities) const override;
};

// Entry i turns equipment of `oldItem[i].item` into `newItem[i].item`; the two amounts price the step.
class DragUpgradeItem : public ScriptableItem {
public:
    std::vector<ScriptableItemAndAmount> oldItem;
    std::vector<ScriptableItemAndAmount> newItem;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
};

}  // namespace qinglan
