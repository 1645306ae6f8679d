/*
 * Registers the catalogue's nested fields and finds a template by position, so reordering a
 * category changes what an index pair means.
 */
#include "economy/itemmall/ScriptableItemMall.h"

#include "items/ScriptableItem.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void ItemMallCategory::Describe(Fields& f) {
    f.value("category", category);
    f.value("items", items);
}

void ScriptableItemMall::Describe(Fields& f) {
    f.value("categories", categories);
}

const ScriptableItem* ScriptableItemMall::Find(int categoryIndex, int itemIndex) const {
    // Negative indices must be refused before the casts to size_t, which would turn -1 into a huge
    // position.
    if (categoryIndex < 0 || itemIndex < 0 || categoryIndex >= static_cast<int>(categories.size())) return nullptr;
    const std::vector<const ScriptableItem*>& items = categories[static_cast<size_t>(categoryIndex)].items;
    if (itemIndex >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(itemIndex)];
}

}  // namespace qinglan
