/*
 * Moves a slot's count within its limits and adds the count to the item's tooltip.
 */
#include "items/ItemSlot.h"

#include <algorithm>

#include "platform/base/Numbers.h"
#include "platform/base/Text.h"

namespace qinglan {

std::string ItemSlot::ToolTip(const UIItemRarity* rarities) const {
    if (isEmpty()) return "";
    std::string tip = item.ToolTip(rarities);
    ReplaceAll(tip, "{AMOUNT}", std::to_string(amount));
    return tip;
}

int32_t ItemSlot::IncreaseAmount(int32_t increaseBy) {
    if (increaseBy < 0) return 0;
    // With a limit of 20 and 15 held, asking for 9 adds 5. A stack already past its limit has
    // negative room, which becomes 0.
    const int32_t added = std::max(0, std::min(increaseBy, WrapSubtract(item.maxStack(), amount)));
    amount += added;
    return added;
}

int32_t ItemSlot::DecreaseAmount(int32_t reduceBy) {
    if (reduceBy < 0) return 0;
    const int32_t removed = std::max(0, std::min(reduceBy, amount));
    amount -= removed;
    return removed;
}

}  // namespace qinglan
