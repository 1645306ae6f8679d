// The store's side of a character's entry into the world: the lobby's queries, and the load that makes a player
// from its class and fills it from every per-character table.
#include <algorithm>

#include "core/entity/Player.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "core/movement/Movement.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "core/vitals/PlayerAttribute.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/CharacterTables.h"
#include "net/database/Database.h"
#include "platform/orm/Store.h"
#include "platform/scene/World.h"
#include "social/guild/PlayerGuild.h"
#include "social/ranking/CombatEffectivenessSystem.h"

namespace qinglan {
namespace {

using namespace CharacterTables;

// Counts whole days from the first of January, which is 0: the third of February gives 31 + 2 =
// 33. Taking the date first drops the time of day.
int DayOfYear(DateTime moment) {
    return static_cast<int>((moment.date().ticks - DateTime::Of(moment.year(), 1, 1).ticks) / DateTime::ticksPerDay);
}

// The stored point may no longer be a valid one, for instance after a change to the map; the
// nearest start position then takes its place. A player without movement stays where CharacterLoad
// created it, at the same stored point.
void PlaceAt(Player& player, Vec2 stored) {
    if (!player.movement) return;
    player.movement->Warp(player.movement->IsValidSpawnPoint(stored)
                              ? stored
                              : NetworkManagerMMO::GetNearestStartPosition(player.world(), stored));
}

// Copies what depends on no other table. Health and mana are left to the end of FillFromStore, and
// a value whose part the player lacks is dropped.
void CopyRowOnto(const characters& row, Player& player) {
    player.account = row.account;
    player.className = row.classname;
    player.career = row.career;
    // A cap lowered since the last save applies to old characters too: 60 stored with a maximum of
    // 50 gives 50.
    if (player.level) player.level->current = std::min(row.level, player.level->max);
    if (player.attribute) {
        player.attribute->strength = row.strength;
        player.attribute->dexterity = row.dexterity;
        player.attribute->intelligence = row.intelligence;
    }
    if (player.experience) player.experience->Restore(row.experience);
    if (PlayerSkills* skills = SkillsOf(player)) skills->skillExperience = row.skillExperience;
    player.SetGold(row.gold);
    if (player.itemMall) player.itemMall->coins = row.coins;
    player.combatEffectiveness = row.combatEffectiveness;
    player.LieDetectorCount = row.LieDetectorCount;
}

}  // namespace

std::vector<std::string> Database::CharactersForAccount(const std::string& account) {
    std::vector<std::string> names;
    for (const characters& row : connection().Query<characters>(
             "SELECT * FROM characters WHERE account = ? AND deleted = 0 ORDER BY rowid", account)) {
        names.push_back(row.name);
    }
    return names;
}

// Counts characters marked as deleted as well, so a name stays taken until the purge removes its
// row.
bool Database::CharacterExists(const std::string& characterName) {
    return connection().Scalar<int64_t>("SELECT count(*) FROM characters WHERE name = ?", characterName) > 0;
}

// Just sets the mark, which hides the character from the lobby and from CharacterLoad; its items
// and other rows wait for DeleteDeleteCharacter.
void Database::CharacterDelete(const std::string& characterName) {
    connection().Execute("UPDATE characters SET deleted = 1 WHERE name = ?", characterName);
}

// Null means that no undeleted character has this name or that its class is not among those given,
// and the second case is logged. An exception while filling reaches the caller after the
// unfinished player has been destroyed.
Player* Database::CharacterLoad(const std::string& characterName, std::span<const Prefab<Player>> playerClasses,
                                bool isPreview) {
    Store& store = connection();
    const std::optional<characters> row =
        store.QueryFirst<characters>("SELECT * FROM characters WHERE name = ? AND deleted = 0", characterName);
    if (!row) return nullptr;
    // The class is stored by the name of its prefab, so renaming a prefab shuts out the characters
    // made from it. Empty entries in the list are passed over.
    const auto found = std::ranges::find_if(
        playerClasses, [&](const Prefab<Player>& prefab) { return prefab && prefab.name() == row->classname; });
    if (found == playerClasses.end()) {
        log().Error("no prefab found for class: {}", row->classname);
        return nullptr;
    }

    Player& player = world().Instantiate(*found, Vec2{row->x, row->y});
    try {
        FillFromStore(*row, player, isPreview);
    } catch (...) {
        // Half a character must not stay in the world.
        player.object().Destroy();
        throw;
    }
    return &player;
}

void Database::FillFromStore(const characters& row, Player& player, bool isPreview) {
    Store& store = connection();
    // The name goes on first, since it is the key by which the tables below are read.
    player.object().name = row.name;
    CopyRowOnto(row, player);
    PlaceAt(player, {row.x, row.y});

    const CharacterRows rows{store, player, player.name(), now()};
    LoadInventory(rows);
    LoadEquipment(rows);
    LoadGem(rows);
    LoadJewelry(rows);
    LoadPotence(rows);
    LoadItemCooldowns(rows);
    LoadSkills(rows);
    if (player.guild) LoadGuildOnDemand(*player.guild);
    // After the guild, whose name the row carries, and before the buffs, which would lend a passing strength.
    LoadRankList(player);
    LoadBuffs(rows);
    LoadQuests(rows);
    LoadPet(rows);
    // Needs the account, which CopyRowOnto has set by now.
    CharacterLoad_VIP(player);

    // Now that equipment, skills and buffs give the maxima, the pools can take their stored values.
    if (player.health) player.health->SetCurrent(row.health);
    if (player.mana) player.mana->SetCurrent(row.mana);

    const DateTime last = row.lastDailyRefresh;
    const DateTime local = world().wallClock().LocalNow();
    // The day alone would miss the turn of the year: from 31 December to 1 January it goes from
    // 364 to 0, and there the year decides. A second login on the same local day meets neither
    // test and keeps its daily quests.
    if (DayOfYear(last) < DayOfYear(local) || last.year() < local.year()) {
        DropDailyQuests(player);
        player.lastDailyRefresh = local;
    } else {
        player.lastDailyRefresh = last;
    }

    // A preview must not show the character as online, so it leaves the row as it is.
    if (!isPreview) {
        store.Execute("UPDATE characters SET online = 1, lastsaved = ? WHERE name = ?", world().wallClock().UtcNow(),
                      row.name);
    }
    // Previews reach this too, with the player filled in full.
    onCharacterLoad.Invoke(&player);
}

// The account's values are shared by its characters and so come from LoadAccountValues instead of
// the row. LieDetectorCount is handed over with them on saving, but here it has already come from
// the character's own row.
void Database::CharacterLoad_VIP(Player& player) {
    const AccountValues values = LoadAccountValues(player.account);
    player.vip = values.vip;
    player.lastAccountRefresh = values.lastAccountRefresh;
    if (PlayerOwnerSyncVar* owner = player.ownerSyncVar.get()) {
        owner->SetVipEndTime(values.vipEndTime);
        owner->adsNumber = values.adsNumber;
    }
}

}  // namespace qinglan
