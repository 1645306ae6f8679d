// The item tables of a character: bag, equipment, gem sockets, rings and skin, and the item cooldowns.
#include "core/entity/Player.h"
#include "economy/gem/PlayerGem.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "net/database/CharacterTables.h"
#include "net/database/ItemRows.h"
#include "net/database/Tables.h"

namespace qinglan::CharacterTables {
namespace {

// Eight sockets, whatever the container holds now.
constexpr int gemSockets = 8;

// The two rings and the skin keep their own slot numbers; other numbers mean nothing.
constexpr int32_t ring1Slot = 0;
constexpr int32_t ring2Slot = 1;
constexpr int32_t skinSlot = 100;

// The item columns are written through the StoredItem base that a Row must have; owner and slot
// are then set on the Row itself. One function can so serve the bag, equipment, gem and jewelry
// tables.
template <class Row>
Row StoredRow(const std::string& character, int32_t slot, const ItemSlot& held) {
    Row row;
    static_cast<StoredItem&>(row) = StoredItemOf(held);
    row.character = character;
    row.slot = slot;
    return row;
}

// What a container's load says of a row it passes over. Each says it in full, so that a warning found in a log is
// found again here as it stands.
struct SkippedRowTexts {
    // The argument types are part of each text's type, so a text whose placeholders do not fit
    // them fails to compile. A change to what LoadItems passes must be made here too.
    fmt::format_string<const std::string&, const std::string&> item;  // template name, character
    fmt::format_string<const int32_t&, const std::string&, const int&> slot;  // slot, character, size
};

constexpr SkippedRowTexts inventoryTexts{
    "LoadInventory: skipped item {} for {} because it doesn't exist anymore. If it wasn't removed intentionally then "
    "make sure it's in the Resources folder.",
    "LoadInventory: skipped slot {} for {} because it's bigger than size {}"};
constexpr SkippedRowTexts equipmentTexts{
    "LoadEquipment: skipped item {} for {} because it doesn't exist anymore. If it wasn't removed intentionally then "
    "make sure it's in the Resources folder.",
    "LoadEquipment: skipped slot {} for {} because it's bigger than size {}"};
constexpr SkippedRowTexts gemTexts{
    "LoadGem: skipped item {} for {} because it doesn't exist anymore. If it wasn't removed intentionally then make "
    "sure it's in the Resources folder.",
    "LoadGem: skipped slot {} for {} because it's bigger than size {}"};

// The bag, the equipment and the gem sockets: `size` empty slots, filled from the rows that name one of them.
template <class Row>
void LoadItems(const CharacterRows& rows, ItemContainer& container, int size, const SkippedRowTexts& texts) {
    // The slots are appended, so the container must arrive empty: a second load into a bag of 30
    // would leave it with 60. Once they exist, a row can be set at its index in whatever order the
    // rows come.
    for (int i = 0; i < size; ++i) container.slots.Add({});
    // Rows come in the order they were inserted, so if two named the same slot, the later one
    // would stand.
    for (const Row& row :
         rows.store.Query<Row>("SELECT * FROM {table} WHERE character = ? ORDER BY rowid", rows.character)) {
        // With a size of 30, slots 0 to 29 pass, while 30 and -1 are skipped with the same
        // warning. The row itself stays in the table until the next save, which deletes the
        // character's rows and writes back what the container holds.
        if (row.slot < 0 || row.slot >= size) {
            rows.log().Warning(texts.slot, row.slot, rows.character, size);
            continue;
        }
        // A row that yields no slot leaves its place empty and the load goes on, so one lost item
        // does not keep the character out of the world.
        if (const std::optional<ItemSlot> slot = SlotOf(rows.content(), row)) {
            container.slots.Set(row.slot, *slot);
        } else {
            rows.log().Warning(texts.item, row.name, rows.character);
        }
    }
}

// Replaces the character's rows as a whole: without the delete, a slot emptied since the last save
// would keep its old row and the item would come back. Between the delete and the inserts the
// items exist in memory alone, so both belong inside one transaction.
template <class Row>
void SaveItems(const CharacterRows& rows, const ItemContainer& container) {
    rows.store.Execute<Row>("DELETE FROM {table} WHERE character = ?", rows.character);
    for (int i = 0; i < container.slots.size(); ++i) {
        const ItemSlot& held = container.slots[i];
        // Empty slots get no row, since loading makes them again from the size: a bag of 30 that
        // holds 4 stacks gives 4 rows.
        if (held.amount > 0) rows.store.Insert(StoredRow<Row>(rows.character, i, held));
    }
}

}  // namespace

// The bag's own size decides how many slots there are, so it must have its value before this runs.
void LoadInventory(const CharacterRows& rows) {
    if (auto* bag = rows.player.object().Get<PlayerInventory>()) {
        LoadItems<character_inventory>(rows, *bag, bag->size, inventoryTexts);
    }
}

// Without a bag nothing is deleted either, because the delete sits inside SaveItems: the stored
// rows stay as they are. Equipment and gems behave alike, jewelry does not.
void SaveInventory(const CharacterRows& rows) {
    if (const auto* bag = rows.player.object().Get<PlayerInventory>()) SaveItems<character_inventory>(rows, *bag);
}

// The slots run parallel to slotInfo and a row stores the index, so reordering slotInfo would put
// stored gear into other places.
void LoadEquipment(const CharacterRows& rows) {
    if (auto* gear = rows.player.object().Get<PlayerEquipment>()) {
        LoadItems<character_equipment>(rows, *gear, static_cast<int>(gear->slotInfo.size()), equipmentTexts);
    }
}

void SaveEquipment(const CharacterRows& rows) {
    if (const auto* gear = rows.player.object().Get<PlayerEquipment>()) SaveItems<character_equipment>(rows, *gear);
}

void LoadGem(const CharacterRows& rows) {
    if (auto* gems = rows.player.object().Get<PlayerGem>()) LoadItems<character_gem>(rows, *gems, gemSockets, gemTexts);
}

void SaveGem(const CharacterRows& rows) {
    if (const auto* gems = rows.player.object().Get<PlayerGem>()) SaveItems<character_gem>(rows, *gems);
}

// Three named fields take the place of a slot list, so LoadItems cannot serve here. The item is
// looked up before the slot number, so a lost item is logged even when its number matches no
// field.
void LoadJewelry(const CharacterRows& rows) {
    auto* jewelry = rows.player.object().Get<PlayerJewelry>();
    if (!jewelry) return;
    for (const character_jewelry& row : rows.store.Query<character_jewelry>(
             "SELECT * FROM character_jewelry WHERE character = ? ORDER BY rowid", rows.character)) {
        const std::optional<ItemSlot> slot = SlotOf(rows.content(), row);
        if (!slot) {
            rows.log().Warning(
                "LoadJewelry: skipped item {} for {} because it doesn't exist anymore. If it wasn't removed "
                "intentionally then make sure it's in the Resources folder.",
                row.name, rows.character);
        } else if (row.slot == ring1Slot) {
            jewelry->Ring1 = *slot;
        } else if (row.slot == ring2Slot) {
            jewelry->Ring2 = *slot;
        } else if (row.slot == skinSlot) {
            jewelry->skin = *slot;
        }
    }
}

void SaveJewelry(const CharacterRows& rows) {
    // This runs before the component is looked for, so a character without jewelry loses the rows
    // it had.
    rows.store.Execute("DELETE FROM character_jewelry WHERE character = ?", rows.character);
    const auto* jewelry = rows.player.object().Get<PlayerJewelry>();
    if (!jewelry) return;
    // The numbers are the ones that LoadJewelry matches, so each piece returns to the field it
    // came from. A field with an amount of 0 writes no row.
    for (const auto& [slot, held] :
         {std::pair{ring1Slot, jewelry->Ring1.value()}, std::pair{ring2Slot, jewelry->Ring2.value()},
          std::pair{skinSlot, jewelry->skin.value()}}) {
        if (held.amount > 0) rows.store.Insert(StoredRow<character_jewelry>(rows.character, slot, held));
    }
}

// Cooldowns are stored as the seconds they had left, so they do not run while the character is away.
void LoadItemCooldowns(const CharacterRows& rows) {
    for (const character_itemcooldowns& row : rows.store.Query<character_itemcooldowns>(
             "SELECT * FROM character_itemcooldowns WHERE character = ? ORDER BY rowid", rows.character)) {
        // Despite its name the column holds seconds left, and adding the present time makes an end
        // of it again: 12 seconds left, loaded at 500, end at 512.
        rows.player.itemCooldowns.Set(row.category, rows.now + row.cooldownEnd);
    }
}

void SaveItemCooldowns(const CharacterRows& rows) {
    rows.store.Execute("DELETE FROM character_itemcooldowns WHERE character = ?", rows.character);
    for (const auto& [category, end] : rows.player.itemCooldowns) {
        // Cooldowns that have run out are left out of the table; after the delete above, that also
        // clears their old rows.
        const float left = rows.player.GetItemCooldown(category);
        if (left > 0) rows.store.Insert(character_itemcooldowns{rows.character, category, left});
    }
}

}  // namespace qinglan::CharacterTables
