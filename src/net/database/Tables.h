// The rows of every table the server keeps, one type per table, its fields the columns in order. The store declares
// the tables from these lists and reads results back by column name, so a column is named in one place only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "platform/orm/Column.h"

namespace qinglan {

// Ban flag, storage and VIP values live on the account, so that every character of it shares them.
struct accounts {
    // The key that `characters`, `character_storage` and `character_dailyRewards` refer to in
    // their `account` columns. Nothing in these column lists ties them together, so a renamed
    // account would need all of them changed.
    std::string name;
    // Empty text means no password has been set, and `TryLogin` then stores the first hash it is
    // given.
    std::string password;  // the hash the client sends, never the password itself
    DateTime created;  // universal time
    // Moved on by each successful login; a refused one leaves it.
    DateTime lastlogin;  // universal time
    // `SaveAccountValues` can set this but not clear it, because it combines the stored flag with
    // its own by OR.
    bool banned = false;
    std::string email;
    int32_t verification = 0;  // the pending code; 0 when none is
    int32_t permissions = 0;
    // Counted by `CheckIPAvailable`. An account made by its first login has no address here, so it
    // adds to no address's count.
    std::string createFromIP;
    // Written by the storage save together with `storageSize`, apart from the VIP and advert
    // columns below.
    int32_t goldInStorage = 0;
    // The number of slots a load lays out. At 0 the account has no storage, and the storage save
    // writes nothing.
    int32_t storageSize = 0;
    int32_t vip = 0;
    // VIP holds only while this is later than the local clock, so the zero date stands for none.
    DateTime vipEndTime;  // local time
    // Belongs to the day in `lastAccountRefresh`: a load on a later day gives 0 instead of this
    // number.
    int32_t adsNumber = 0;
    DateTime lastAccountRefresh;  // local time

    static constexpr auto table = "accounts";
    // The texts are the names in the database file and in the SQL written by hand in the .cpp
    // files, so renaming a column means changing those statements as well.
    static constexpr auto columns = std::tuple{Column{"name", &accounts::name, Trait::Key},
                                               Column{"password", &accounts::password},
                                               Column{"created", &accounts::created},
                                               Column{"lastlogin", &accounts::lastlogin},
                                               Column{"banned", &accounts::banned},
                                               Column{"email", &accounts::email},
                                               Column{"verification", &accounts::verification},
                                               Column{"permissions", &accounts::permissions},
                                               Column{"createFromIP", &accounts::createFromIP},
                                               Column{"goldInStorage", &accounts::goldInStorage},
                                               Column{"storageSize", &accounts::storageSize},
                                               Column{"vip", &accounts::vip},
                                               Column{"vipEndTime", &accounts::vipEndTime},
                                               Column{"adsNumber", &accounts::adsNumber},
                                               Column{"lastAccountRefresh", &accounts::lastAccountRefresh}};
};

// Character names are one key whatever the case of their Latin letters, so "Ann" and "ANN" cannot both exist.
struct characters {
    // The per-character tables repeat this name in their `character` columns. Those carry no
    // `NoCase`, so they should be given the name in the spelling stored here.
    std::string name;
    // Indexed by `CreateSchema`, so that an account's characters are found without reading the
    // whole table.
    std::string account;
    std::string classname;
    int32_t career = 0;
    float x = 0;
    float y = 0;
    int32_t level = 0;
    int32_t health = 0;
    int32_t mana = 0;
    int32_t strength = 0;
    int32_t dexterity = 0;
    int32_t intelligence = 0;
    int64_t experience = 0;
    int64_t skillExperience = 0;
    int64_t gold = 0;
    int64_t coins = 0;
    int32_t combatEffectiveness = 0;
    bool online = false;
    // In universal time, unlike the next field: this one gives an order between saves, which a
    // change of the local clock must not disturb.
    DateTime lastsaved;  // universal time
    DateTime lastDailyRefresh;  // local time
    // Only a mark. The row keeps its key, so the name cannot be given to a new character while the
    // row is there.
    bool deleted = false;
    // Counted for each character, while the ban it can lead to falls on the account and so on its
    // other characters too.
    int32_t LieDetectorCount = 0;

    static constexpr auto table = "characters";
    // `NoCase` on the key is what makes the store itself refuse a second spelling of a name.
    static constexpr auto columns = std::tuple{Column{"name", &characters::name, Trait::Key | Trait::NoCase},
                                               Column{"account", &characters::account},
                                               Column{"classname", &characters::classname},
                                               Column{"career", &characters::career},
                                               Column{"x", &characters::x},
                                               Column{"y", &characters::y},
                                               Column{"level", &characters::level},
                                               Column{"health", &characters::health},
                                               Column{"mana", &characters::mana},
                                               Column{"strength", &characters::strength},
                                               Column{"dexterity", &characters::dexterity},
                                               Column{"intelligence", &characters::intelligence},
                                               Column{"experience", &characters::experience},
                                               Column{"skillExperience", &characters::skillExperience},
                                               Column{"gold", &characters::gold},
                                               Column{"coins", &characters::coins},
                                               Column{"combatEffectiveness", &characters::combatEffectiveness},
                                               Column{"online", &characters::online},
                                               Column{"lastsaved", &characters::lastsaved},
                                               Column{"lastDailyRefresh", &characters::lastDailyRefresh},
                                               Column{"deleted", &characters::deleted},
                                               Column{"LieDetectorCount", &characters::LieDetectorCount}};
};

// An item kept in a slot: its template's asset name and its instance values. The live link to a summoned creature
// is never kept; the creature's lasting state travels in these values.
struct StoredItem {
    // `SlotOf` finds the template by this name, so it must stay the same in the content for as
    // long as rows carry it.
    std::string name;
    // The storage save writes only slots with an amount above 0; an empty slot is kept as the
    // absence of a row.
    int32_t amount = 0;
    int32_t summonedHealth = 0;
    int32_t itemLevel = 0;
    int32_t itemRarity = 0;
    // The one 64-bit value among the item columns; its entry in `ColumnsOf` has to name the same
    // type.
    int64_t summonedExperience = 0;
    int32_t itemModifier = 0;
    int32_t itemQuality = 0;
    bool islock = false;

    // Builds the item columns for a row type derived from this one. The types are spelled out
    // because `&Row::name` on an inherited field has the type of a pointer into `StoredItem`;
    // deduction would give a column of the base, while the explicit `Column<Row, ...>` converts
    // the pointer to the derived row.
    template <class Row>
    static constexpr auto ColumnsOf() {
        return std::tuple{Column<Row, std::string>{"name", &Row::name},
                          Column<Row, int32_t>{"amount", &Row::amount},
                          Column<Row, int32_t>{"summonedHealth", &Row::summonedHealth},
                          Column<Row, int32_t>{"itemLevel", &Row::itemLevel},
                          Column<Row, int32_t>{"itemRarity", &Row::itemRarity},
                          Column<Row, int64_t>{"summonedExperience", &Row::summonedExperience},
                          Column<Row, int32_t>{"itemModifier", &Row::itemModifier},
                          Column<Row, int32_t>{"itemQuality", &Row::itemQuality},
                          Column<Row, bool>{"islock", &Row::islock}};
    }
};

// One row for each stored slot of the bag, and the base of the three other containers of a
// character, which differ from it only in their table.
struct character_inventory : StoredItem {
    std::string character;
    // A character has many rows here, so neither the name nor the slot can be a key alone; the
    // index over both serves the lookup.
    int32_t slot = 0;

    static constexpr auto table = "character_inventory";
    // The owner and the slot come first and the shared item columns follow, so a column added to
    // `StoredItem::ColumnsOf` reaches every item table that uses it.
    static constexpr auto columns = std::tuple_cat(
        std::tuple{Column<character_inventory, std::string>{"character", &character_inventory::character},
                   Column<character_inventory, int32_t>{"slot", &character_inventory::slot}},
        StoredItem::ColumnsOf<character_inventory>());
};

// Inherits the fields and the column list, and hides only the table's name. The inherited member
// pointers point into `character_inventory` and work on this row because it derives from it.
struct character_equipment : character_inventory {
    static constexpr auto table = "character_equipment";
};

// A type of its own although it adds no field: the store picks the table by the row type, as in
// `CreateTable<character_gem>()`.
struct character_gem : character_inventory {
    static constexpr auto table = "character_gem";
};

// Like the two above, it follows any change to the columns of `character_inventory`; a column
// meant for the bag alone cannot be added there.
struct character_jewelry : character_inventory {
    static constexpr auto table = "character_jewelry";
};

// Timers are kept as the seconds they had left, since network time starts anew with each server.
struct character_itemcooldowns {
    std::string character;
    std::string category;
    // Seconds left, despite the name. A cooldown ending at network time 530 and saved at 500 is
    // kept as 30; loaded by a server whose time is 12, it ends at 42.
    float cooldownEnd = 0;

    static constexpr auto table = "character_itemcooldowns";
    static constexpr auto columns = std::tuple{Column{"character", &character_itemcooldowns::character},
                                               Column{"category", &character_itemcooldowns::category},
                                               Column{"cooldownEnd", &character_itemcooldowns::cooldownEnd}};
};

// One row for each skill of a character, told apart by the skill's name; the index covers the two
// together.
struct character_skills {
    std::string character;
    std::string name;
    int32_t level = 0;
    // This and the next two are seconds left when the row was written, not moments. Comparing them
    // directly with the network time would give wrong results; a load must add the current time
    // first.
    float castTimeEnd = 0;
    float effectTimeEnd = 0;
    float cooldownEnd = 0;

    static constexpr auto table = "character_skills";
    static constexpr auto columns = std::tuple{Column{"character", &character_skills::character},
                                               Column{"name", &character_skills::name},
                                               Column{"level", &character_skills::level},
                                               Column{"castTimeEnd", &character_skills::castTimeEnd},
                                               Column{"effectTimeEnd", &character_skills::effectTimeEnd},
                                               Column{"cooldownEnd", &character_skills::cooldownEnd}};
};

// One row for each buff, laid out like the skills but with a single timer.
struct character_buffs {
    std::string character;
    std::string name;
    int32_t level = 0;
    // Seconds left, as with the other timers, so time spent offline does not use up the buff.
    float buffTimeEnd = 0;

    static constexpr auto table = "character_buffs";
    static constexpr auto columns =
        std::tuple{Column{"character", &character_buffs::character}, Column{"name", &character_buffs::name},
                   Column{"level", &character_buffs::level}, Column{"buffTimeEnd", &character_buffs::buffTimeEnd}};
};

// One row for each quest of a character, found by the quest's name. It holds no timer, so its
// values mean the same on any server run.
struct character_quests {
    std::string character;
    std::string name;
    int32_t progress = 0;
    // Kept apart from `progress`, so a finished quest is told by this flag and not by comparing
    // the number with a goal.
    bool completed = false;

    static constexpr auto table = "character_quests";
    static constexpr auto columns =
        std::tuple{Column{"character", &character_quests::character}, Column{"name", &character_quests::name},
                   Column{"progress", &character_quests::progress}, Column{"completed", &character_quests::completed}};
};

// The character is the key here, unlike in the tables above, so there is at most one pet row for
// each character and a second plain insert would be refused.
struct character_pet {
    std::string character;
    std::string petName;
    int32_t petLevel = 0;
    int64_t petExperience = 0;
    float petHealthGrowth = 0;
    float petATKGrowth = 0;
    float petDefenceGrowth = 0;
    int32_t petHealth = 0;
    // A timer too, and so kept as seconds left like the cooldowns.
    float reviveTimeEnd = 0;

    static constexpr auto table = "character_pet";
    static constexpr auto columns = std::tuple{Column{"character", &character_pet::character, Trait::Key},
                                               Column{"petName", &character_pet::petName},
                                               Column{"petLevel", &character_pet::petLevel},
                                               Column{"petExperience", &character_pet::petExperience},
                                               Column{"petHealthGrowth", &character_pet::petHealthGrowth},
                                               Column{"petATKGrowth", &character_pet::petATKGrowth},
                                               Column{"petDefenceGrowth", &character_pet::petDefenceGrowth},
                                               Column{"petHealth", &character_pet::petHealth},
                                               Column{"reviveTimeEnd", &character_pet::reviveTimeEnd}};
};

// Slots 0 to 9 are carried tokens, 10 to 14 worn ones.
struct character_potence {
    std::string character;
    // Both ranges share this column, so the border is part of the stored format: slot 9 is the
    // last carried token and slot 10 the first worn one. Moving the border would change what
    // existing rows mean.
    int32_t slot = 0;
    int32_t potencetype = 0;
    int32_t potenceLevel = 0;
    int32_t potenceExperience = 0;

    static constexpr auto table = "character_potence";
    static constexpr auto columns =
        std::tuple{Column{"character", &character_potence::character}, Column{"slot", &character_potence::slot},
                   Column{"potencetype", &character_potence::potencetype},
                   Column{"potenceLevel", &character_potence::potenceLevel},
                   Column{"potenceExperience", &character_potence::potenceExperience}};
};

// Written by the shop outside the game; the game only credits and marks them.
struct character_orders {
    // A key without `AutoIncrement`, because the number comes with the order from the shop and is
    // not made by the game.
    int64_t orderid = 0;
    std::string character;
    int64_t coins = 0;
    // False marks an order whose coins are still to be credited. The row stays after that, so this
    // flag alone keeps an order from being credited twice.
    bool processed = false;

    static constexpr auto table = "character_orders";
    static constexpr auto columns = std::tuple{
        Column{"orderid", &character_orders::orderid, Trait::Key}, Column{"character", &character_orders::character},
        Column{"coins", &character_orders::coins}, Column{"processed", &character_orders::processed}};
};

// Written outside the game too: redeemable while `character` is the empty text.
struct coupon {
    std::string key;
    std::string item;
    // Plain text and not an optional, so an unused coupon must be written with the empty text and
    // not with NULL, unlike the `buyer` of an auction.
    std::string character;

    static constexpr auto table = "coupon";
    static constexpr auto columns = std::tuple{Column{"key", &coupon::key, Trait::Key}, Column{"item", &coupon::item},
                                               Column{"character", &coupon::character}};
};

// With the character as its key, a character can be in one guild at most. The separate index on
// `guild` serves the other direction, from a guild to its members.
struct character_guild {
    std::string character;
    std::string guild;
    int32_t rank = 0;

    static constexpr auto table = "character_guild";
    static constexpr auto columns =
        std::tuple{Column{"character", &character_guild::character, Trait::Key},
                   Column{"guild", &character_guild::guild}, Column{"rank", &character_guild::rank}};
};

// Holds only what belongs to the guild as a whole; its members are the `character_guild` rows that
// carry its name. The key has no `NoCase`, so unlike character names, guild names that differ only
// in case are different keys.
struct guild_info {
    std::string name;
    std::string notice;

    static constexpr auto table = "guild_info";
    static constexpr auto columns =
        std::tuple{Column{"name", &guild_info::name, Trait::Key}, Column{"notice", &guild_info::notice}};
};

// A listed item is kept unlocked, so the row has no lock column. `buyer` stays NULL until the item is sold.
struct auction {
    // Assigned by the store on insert, so the 0 here is only the value of a row not yet stored.
    // Buying and removing refer to a listing by this number.
    int64_t Id = 0;
    std::string owner;
    int64_t price = 0;
    // The optional is what allows NULL in the column. An empty text would not be the same: it
    // would count as a buyer.
    std::optional<std::string> buyer;
    // The template's name, called `name` in `StoredItem`. Because of this and the absent lock, the
    // row does not reuse `ColumnsOf` but repeats the item fields, so a new instance value has to
    // be added here separately.
    std::string item;
    int32_t amount = 0;
    int32_t summonedHealth = 0;
    int32_t itemLevel = 0;
    int32_t itemRarity = 0;
    int64_t summonedExperience = 0;
    int32_t itemModifier = 0;
    int32_t itemQuality = 0;

    static constexpr auto table = "auction";
    static constexpr auto columns = std::tuple{Column{"Id", &auction::Id, Trait::Key | Trait::AutoIncrement},
                                               Column{"owner", &auction::owner},
                                               Column{"price", &auction::price},
                                               Column{"buyer", &auction::buyer},
                                               Column{"item", &auction::item},
                                               Column{"amount", &auction::amount},
                                               Column{"summonedHealth", &auction::summonedHealth},
                                               Column{"itemLevel", &auction::itemLevel},
                                               Column{"itemRarity", &auction::itemRarity},
                                               Column{"summonedExperience", &auction::summonedExperience},
                                               Column{"itemModifier", &auction::itemModifier},
                                               Column{"itemQuality", &auction::itemQuality}};
};

// One row for each day of an account's calendar, shared by its characters. No column is a key; the
// save keeps days from piling up by deleting the account's rows before it inserts the month again.
struct character_dailyRewards {
    std::string account;
    // Year and month are stored with each day so that a load can ask for the running month alone
    // and leave older marks out.
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;  // of the month, from 1
    bool done = false;
    bool get = false;

    static constexpr auto table = "character_dailyRewards";
    static constexpr auto columns =
        std::tuple{Column{"account", &character_dailyRewards::account}, Column{"year", &character_dailyRewards::year},
                   Column{"month", &character_dailyRewards::month},     Column{"day", &character_dailyRewards::day},
                   Column{"done", &character_dailyRewards::done},       Column{"get", &character_dailyRewards::get}};
};

// One row for each character, holding levels that belong to two components, gathering and
// crafting. The key on `character` is what lets `InsertOrReplace` overwrite the earlier row.
struct character_gatheringSkills {
    std::string character;
    // The save fills this row by position, so a field inserted or moved here needs the same change
    // in `CharacterSave_GatheringSkills`.
    int32_t fishLevel = 0;
    int32_t fishExp = 0;
    int32_t oreLevel = 0;
    int32_t oreExp = 0;
    int32_t plantsLevel = 0;
    int32_t plantsExp = 0;
    int32_t craftingEquipmentLevel = 0;
    int32_t craftingEquipmentExp = 0;

    static constexpr auto table = "character_gatheringSkills";
    static constexpr auto columns =
        std::tuple{Column{"character", &character_gatheringSkills::character, Trait::Key},
                   Column{"fishLevel", &character_gatheringSkills::fishLevel},
                   Column{"fishExp", &character_gatheringSkills::fishExp},
                   Column{"oreLevel", &character_gatheringSkills::oreLevel},
                   Column{"oreExp", &character_gatheringSkills::oreExp},
                   Column{"plantsLevel", &character_gatheringSkills::plantsLevel},
                   Column{"plantsExp", &character_gatheringSkills::plantsExp},
                   Column{"craftingEquipmentLevel", &character_gatheringSkills::craftingEquipmentLevel},
                   Column{"craftingEquipmentExp", &character_gatheringSkills::craftingEquipmentExp}};
};

// Account storage is shared by the account's characters, so its rows name the account.
struct character_storage : StoredItem {
    std::string account;
    // Counts from 0 and must be below the account's `storageSize`; a load passes over rows outside
    // that range.
    int32_t slot = 0;

    static constexpr auto table = "character_storage";
    // Same layout as the bag, with the account in place of the character, so `StoredItemOf` and
    // `SlotOf` serve these rows unchanged.
    static constexpr auto columns =
        std::tuple_cat(std::tuple{Column<character_storage, std::string>{"account", &character_storage::account},
                                  Column<character_storage, int32_t>{"slot", &character_storage::slot}},
                       StoredItem::ColumnsOf<character_storage>());
};

}  // namespace qinglan
