// One place that holds items: a copy of the item and how many. An empty slot keeps the last item it held, which means
// nothing; nothing may read the template of an empty slot.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "items/Item.h"

namespace qinglan {

struct ItemSlot {
    Item item;
    int32_t amount = 0;
    bool isLock = false;  // reserved by a feature (a sale offer, automatic use, a bench); not the item's own lock

    static constexpr auto wire = std::tuple{&ItemSlot::item, &ItemSlot::amount, &ItemSlot::isLock};

    ItemSlot() = default;
    ItemSlot(const Item& item, int32_t amount) : item(item), amount(amount) {}

    bool operator==(const ItemSlot&) const = default;

    bool isEmpty() const { return amount <= 0; }

    // The empty text for an empty slot.
    std::string ToolTip(const UIItemRarity* rarities) const;

    // What was added or removed: never more than fits or is there, and nothing for a negative count.
    int32_t IncreaseAmount(int32_t increaseBy);
    int32_t DecreaseAmount(int32_t reduceBy);
};

}  // namespace qinglan
