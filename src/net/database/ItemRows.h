// An item slot as the store keeps it, and back: the same columns serve the bag, the equipment, the gems, the rings and
// the account's storage.
#pragma once

#include <optional>

#include "items/ItemSlot.h"
#include "net/database/Tables.h"

namespace qinglan {

class Content;

StoredItem StoredItemOf(const ItemSlot& held);

// None when the template is gone from the content.
std::optional<ItemSlot> SlotOf(const Content& content, const StoredItem& row);

}  // namespace qinglan
