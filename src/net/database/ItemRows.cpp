/*
 * Turns a live item slot into the columns the store keeps and builds it again from them. Only the
 * template's name and the instance values travel, so a rebuilt item takes everything else from the
 * current content. The two functions mirror each other: an instance value added to one must be
 * added to the other, or it is lost between save and load.
 */
#include "net/database/ItemRows.h"

#include "platform/scene/Content.h"

namespace qinglan {

StoredItem StoredItemOf(const ItemSlot& held) {
    return StoredItem{.name = held.item.name(),
                      .amount = held.amount,
                      .summonedHealth = held.item.summonedHealth,
                      .itemLevel = held.item.itemLevel,
                      .itemRarity = held.item.itemRarity,
                      .summonedExperience = held.item.summonedExperience,
                      .itemModifier = held.item.itemModifier,
                      .itemQuality = held.item.itemQuality,
                      .islock = held.item.islock};
}

std::optional<ItemSlot> SlotOf(const Content& content, const StoredItem& row) {
    // Content is looked up by the hash of the stored name, so renaming a template makes its stored
    // rows unfindable.
    const ScriptableItem* data = content.Find<ScriptableItem>(StableHash(row.name));
    if (!data) return std::nullopt;
    Item item(*data);
    // The constructor starts from the template, and these assignments then replace its starting
    // values with the stored ones.
    item.itemModifier = row.itemModifier;
    item.itemQuality = row.itemQuality;
    item.itemLevel = row.itemLevel;
    item.summonedHealth = row.summonedHealth;
    item.itemRarity = row.itemRarity;
    item.summonedExperience = row.summonedExperience;
    item.islock = row.islock;
    return ItemSlot(item, row.amount);
}

}  // namespace qinglan
