// The store's tables of single features, written beside a character by listeners of the load and save events: the
// account's storage, the gathering and crafting levels, and the daily-reward calendar.
#include "core/entity/Player.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/dailyrewards/PlayerDailyRewards.h"
#include "economy/gathering/PlayerGathering.h"
#include "items/PlayerStorage.h"
#include "net/database/Database.h"
#include "net/database/ItemRows.h"
#include "platform/orm/Store.h"
#include "platform/scene/World.h"

namespace qinglan {
// The account row gives the size, the slots are laid out empty, and then each stored row is put at
// its index. An account without a row has size 0.
void Database::CharacterLoad_Storage(Player* player) {
    PlayerStorage* storage = player ? player->object().Get<PlayerStorage>() : nullptr;
    if (!storage) return;
    const accounts account = LoadAccount(player->account).value_or(accounts{});
    storage->goldInStorage = account.goldInStorage;
    storage->storageSize = account.storageSize;
    // Rows are set by index below, so the slots must exist first. The loop appends, and so counts
    // on a list that is still empty.
    for (int i = 0; i < account.storageSize; ++i) storage->slots.Add({});
    for (const character_storage& row : connection().Query<character_storage>(
             "SELECT * FROM character_storage WHERE account = ? ORDER BY rowid", player->account)) {
        // With 20 slots the last valid index is 19, so a row for slot 20 is passed over, as is a
        // negative one.
        if (row.slot < 0 || row.slot >= storage->slots.size()) {
            log().Warning("LoadStorage: skipped slot {} for {} because it's bigger than size {}", row.slot,
                          player->name(), storage->slots.size());
        } else if (const std::optional<ItemSlot> slot = SlotOf(content(), row)) {
            storage->slots.Set(row.slot, *slot);
        } else {
            // The slot stays empty. As the save rewrites the table from the slots, a row passed
            // over here is not written again.
            log().Warning("LoadStorage: skipped item {} for {} because it doesn't exist anymore.", row.name,
                          player->name());
        }
    }
}

void Database::CharacterSave_Storage(Player* player) {
    const PlayerStorage* storage = player ? player->object().Get<PlayerStorage>() : nullptr;
    if (!storage || storage->storageSize <= 0) return;
    Store& store = connection();
    store.Execute("UPDATE accounts SET goldInStorage = ?, storageSize = ? WHERE name = ?",
                  static_cast<int64_t>(storage->goldInStorage), static_cast<int32_t>(storage->storageSize),
                  player->account);
    // Rewriting everything is how emptied slots lose their rows. The delete and the inserts are
    // separate statements, so they depend on the transaction of the surrounding save: without one,
    // a failure between them would leave the storage partly written.
    store.Execute("DELETE FROM character_storage WHERE account = ?", player->account);
    for (int i = 0; i < storage->slots.size(); ++i) {
        const ItemSlot& held = storage->slots[i];
        if (held.amount <= 0) continue;
        character_storage row;
        // The cast assigns only the item part of the row; the account and the slot are not known
        // to `StoredItemOf` and are filled in next.
        static_cast<StoredItem&>(row) = StoredItemOf(held);
        row.account = player->account;
        row.slot = i;
        store.Insert(row);
    }
}

void Database::CharacterLoad_GatheringSkills(Player* player) {
    if (!player) return;
    const std::optional<character_gatheringSkills> row = connection().QueryFirst<character_gatheringSkills>(
        "SELECT * FROM character_gatheringSkills WHERE character = ?", player->name());
    // A character with no row yet keeps the levels its components already have.
    if (!row) return;
    if (PlayerGathering* gathering = player->gathering.get()) {
        gathering->fishLevel = row->fishLevel;
        gathering->oreLevel = row->oreLevel;
        gathering->plantsLevel = row->plantsLevel;
        gathering->fishExp = row->fishExp;
        gathering->oreExp = row->oreExp;
        gathering->plantsExp = row->plantsExp;
    }
    if (PlayerCrafting* crafting = player->crafting.get()) {
        crafting->craftingEquipmentLevel = row->craftingEquipmentLevel;
        crafting->craftingEquipmentExp = row->craftingEquipmentExp;
    }
}

// The load fills whichever component is present, but the save needs both: the row is replaced as a
// whole, so a missing component would have its stored levels overwritten.
void Database::CharacterSave_GatheringSkills(Player* player) {
    const PlayerGathering* gathering = player ? player->gathering.get() : nullptr;
    const PlayerCrafting* crafting = player ? player->crafting.get() : nullptr;
    if (!gathering || !crafting) return;
    // The values are given by position and must follow the field order of
    // `character_gatheringSkills`, level before experience for each skill. Most neighbours are
    // `int32_t`, so a swapped pair would compile.
    connection().InsertOrReplace(
        character_gatheringSkills{player->name(), gathering->fishLevel, gathering->fishExp, gathering->oreLevel,
                                  gathering->oreExp, gathering->plantsLevel, gathering->plantsExp,
                                  crafting->craftingEquipmentLevel, crafting->craftingEquipmentExp});
}

void Database::CharacterLoad_DailyRewards(Player* player) {
    PlayerDailyRewards* calendar = player ? player->object().Get<PlayerDailyRewards>() : nullptr;
    if (!calendar) return;
    // Must come before the query, which takes its year and month from the calendar.
    calendar->StartMonth(world().wallClock().LocalNow());
    for (const character_dailyRewards& row : connection().Query<character_dailyRewards>(
             "SELECT * FROM character_dailyRewards WHERE account = ? AND year = ? AND month = ? ORDER BY rowid",
             player->account, calendar->year, calendar->month)) {
        // Days count from 1 and the list from 0, so day 1 goes to index 0 and day 31 to index 30.
        // A day outside the month's list is passed over.
        if (!calendar->rewards.Has(row.day - 1)) continue;
        calendar->rewards.Set(row.day - 1, DailyRewardsStruct(row.day, row.done, row.get));
    }
}

// The calendar is stored under its own month. One that a new month has overtaken starts afresh, so the player has a
// calendar of the running month at once and the old month's marks never count in the new one.
void Database::CharacterSave_DailyRewards(Player* player) {
    PlayerDailyRewards* calendar = player ? player->object().Get<PlayerDailyRewards>() : nullptr;
    // An empty list means the month was never started on this player; going on would delete the
    // account's stored days and write nothing in their place.
    if (!calendar || calendar->rewards.empty()) return;
    // Has to run before the inserts, since they store the calendar's year and month with every
    // day.
    calendar->FollowMonth(world().wallClock().LocalNow());

    Store& store = connection();
    // The delete names no month, so rows of earlier months go too and the table holds one month
    // per account.
    store.Execute("DELETE FROM character_dailyRewards WHERE account = ?", player->account);
    for (const DailyRewardsStruct& entry : calendar->rewards) {
        store.Insert(
            character_dailyRewards{player->account, calendar->year, calendar->month, entry.day, entry.done, entry.get});
    }
}

}  // namespace qinglan
