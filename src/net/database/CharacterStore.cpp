// The store's side of a character: the lobby's queries, and the load and save of a player with every per-character
// table. Each table has a small load and a small save of its own, so that a feature adds its table in one place.
#include <algorithm>
#include <array>

#include "core/entity/Player.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "core/movement/Movement.h"
#include "core/pets/Pet.h"
#include "core/pets/PlayerPetControl.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "core/vitals/PlayerAttribute.h"
#include "economy/gem/PlayerGem.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "economy/potence/PlayerPotence.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "net/database/ItemRows.h"
#include "platform/orm/Store.h"
#include "platform/scene/World.h"
#include "social/guild/PlayerGuild.h"
#include "social/quests/PlayerQuests.h"
#include "social/ranking/CombatEffectivenessSystem.h"

namespace qinglan {
namespace {

// Reads and writes of one player, with what every table needs: the store, the name its rows carry, the network time
// against which timers turn into remaining seconds and back.
struct CharacterRows {
    Store& store;
    Player& player;
    const std::string& character;
    double now;

    const Content& content() const { return player.content(); }
    const Log& log() const { return player.log(); }
};

template <class Row>
Row StoredRow(const std::string& character, int32_t slot, const ItemSlot& held) {
    Row row;
    static_cast<StoredItem&>(row) = StoredItemOf(held);
    row.character = character;
    row.slot = slot;
    return row;
}

// The bag, the equipment and the gem sockets: `size` empty slots, filled from the rows that name one of them.
template <class Row>
void LoadItems(const CharacterRows& rows, ItemContainer& container, int size, std::string_view what) {
    for (int i = 0; i < size; ++i) container.slots.Add({});
    for (const Row& row :
         rows.store.Query<Row>("SELECT * FROM {table} WHERE character = ? ORDER BY rowid", rows.character)) {
        if (row.slot < 0 || row.slot >= size) {
            rows.log().Warning("{}: skipped slot {} for {} because it's bigger than size {}", what, row.slot,
                               rows.character, size);
            continue;
        }
        if (const std::optional<ItemSlot> slot = SlotOf(rows.content(), row)) {
            container.slots.Set(row.slot, *slot);
        } else {
            rows.log().Warning(
                "{}: skipped item {} for {} because it doesn't exist anymore. If it wasn't removed intentionally then "
                "make sure it's in the Resources folder.",
                what, row.name, rows.character);
        }
    }
}

template <class Row>
void SaveItems(const CharacterRows& rows, const ItemContainer& container) {
    rows.store.Execute<Row>("DELETE FROM {table} WHERE character = ?", rows.character);
    for (int i = 0; i < container.slots.size(); ++i) {
        const ItemSlot& held = container.slots[i];
        if (held.amount > 0) rows.store.Insert(StoredRow<Row>(rows.character, i, held));
    }
}

void LoadInventory(const CharacterRows& rows) {
    if (auto* bag = rows.player.object().Get<PlayerInventory>()) {
        LoadItems<character_inventory>(rows, *bag, bag->size, "LoadInventory");
    }
}

void SaveInventory(const CharacterRows& rows) {
    if (const auto* bag = rows.player.object().Get<PlayerInventory>()) SaveItems<character_inventory>(rows, *bag);
}

void LoadEquipment(const CharacterRows& rows) {
    if (auto* gear = rows.player.object().Get<PlayerEquipment>()) {
        LoadItems<character_equipment>(rows, *gear, static_cast<int>(gear->slotInfo.size()), "LoadEquipment");
    }
}

void SaveEquipment(const CharacterRows& rows) {
    if (const auto* gear = rows.player.object().Get<PlayerEquipment>()) SaveItems<character_equipment>(rows, *gear);
}

// Eight sockets, whatever the container holds now.
constexpr int gemSockets = 8;

void LoadGem(const CharacterRows& rows) {
    if (auto* gems = rows.player.object().Get<PlayerGem>())
        LoadItems<character_gem>(rows, *gems, gemSockets, "LoadGem");
}

void SaveGem(const CharacterRows& rows) {
    if (const auto* gems = rows.player.object().Get<PlayerGem>()) SaveItems<character_gem>(rows, *gems);
}

// The two rings and the skin keep their own slot numbers; other numbers mean nothing.
constexpr int32_t ring1Slot = 0;
constexpr int32_t ring2Slot = 1;
constexpr int32_t skinSlot = 100;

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
    rows.store.Execute("DELETE FROM character_jewelry WHERE character = ?", rows.character);
    const auto* jewelry = rows.player.object().Get<PlayerJewelry>();
    if (!jewelry) return;
    for (const auto& [slot, held] :
         {std::pair{ring1Slot, jewelry->Ring1.value()}, std::pair{ring2Slot, jewelry->Ring2.value()},
          std::pair{skinSlot, jewelry->skin.value()}}) {
        if (held.amount > 0) rows.store.Insert(StoredRow<character_jewelry>(rows.character, slot, held));
    }
}

// Bag slots 0 to 9 keep their numbers and the worn slots follow them; a row of any other number is ignored.
constexpr int32_t firstWornPotenceSlot = PlayerPotence::inventorySize;

void LoadPotence(const CharacterRows& rows) {
    auto* potence = rows.player.object().Get<PlayerPotence>();
    if (!potence) return;
    std::vector<Potence> bag(PlayerPotence::inventorySize);
    std::vector<Potence> worn(PlayerPotence::equipmentSize);
    for (const character_potence& row : rows.store.Query<character_potence>(
             "SELECT * FROM character_potence WHERE character = ? ORDER BY rowid", rows.character)) {
        const Potence token{static_cast<PotenceType>(row.potencetype), row.potenceLevel};
        Potence* place = nullptr;
        if (row.slot >= 0 && row.slot < PlayerPotence::inventorySize) {
            place = &bag[static_cast<size_t>(row.slot)];
        } else if (row.slot >= firstWornPotenceSlot && row.slot < firstWornPotenceSlot + PlayerPotence::equipmentSize) {
            place = &worn[static_cast<size_t>(row.slot - firstWornPotenceSlot)];
        }
        if (!place) continue;
        *place = token;
        place->potenceExperience = row.potenceExperience;
    }
    potence->inventoryPotence.Assign(std::move(bag));
    potence->equipmentPotence.Assign(std::move(worn));
}

void SavePotence(const CharacterRows& rows) {
    rows.store.Execute("DELETE FROM character_potence WHERE character = ?", rows.character);
    const auto* potence = rows.player.object().Get<PlayerPotence>();
    if (!potence) return;
    const auto save = [&rows](const SyncList<Potence>& list, int32_t firstSlot) {
        for (int i = 0; i < list.size(); ++i) {
            const Potence& token = list[i];
            if (token.isEmpty()) continue;
            rows.store.Insert(character_potence{.character = rows.character,
                                                .slot = firstSlot + i,
                                                .potencetype = static_cast<int32_t>(token.potencetype),
                                                .potenceLevel = token.potenceLevel,
                                                .potenceExperience = token.potenceExperience});
        }
    };
    save(potence->inventoryPotence, 0);
    save(potence->equipmentPotence, firstWornPotenceSlot);
}

// Cooldowns are stored as the seconds they had left, so they do not run while the character is away.
void LoadItemCooldowns(const CharacterRows& rows) {
    for (const character_itemcooldowns& row : rows.store.Query<character_itemcooldowns>(
             "SELECT * FROM character_itemcooldowns WHERE character = ? ORDER BY rowid", rows.character)) {
        rows.player.itemCooldowns.Set(row.category, rows.now + row.cooldownEnd);
    }
}

void SaveItemCooldowns(const CharacterRows& rows) {
    rows.store.Execute("DELETE FROM character_itemcooldowns WHERE character = ?", rows.character);
    for (const auto& [category, end] : rows.player.itemCooldowns) {
        const float left = rows.player.GetItemCooldown(category);
        if (left > 0) rows.store.Insert(character_itemcooldowns{rows.character, category, left});
    }
}

PlayerSkills* SkillsOf(Player& player) {
    return dynamic_cast<PlayerSkills*>(player.skills.get());
}

void LoadSkills(const CharacterRows& rows) {
    PlayerSkills* skills = SkillsOf(rows.player);
    if (!skills) return;
    for (const ScriptableSkill* data : skills->skillTemplates) skills->skills.Add(Skill(*data, rows.now));
    for (const character_skills& row : rows.store.Query<character_skills>(
             "SELECT * FROM character_skills WHERE character = ? ORDER BY rowid", rows.character)) {
        // A skill that the class no longer has is dropped: the next save forgets it.
        const int index = skills->GetSkillIndexByName(row.name);
        if (index < 0) continue;
        Skill skill = skills->skills[index];
        skill.level = std::clamp(row.level, 1, std::max(skill.maxLevel(), 1));
        skill.castTimeEnd = rows.now + row.castTimeEnd;
        skill.effectTimeEnd = rows.now + row.effectTimeEnd;
        skill.cooldownEnd = rows.now + row.cooldownEnd;
        skills->skills.Set(index, skill);
    }
}

// Unlearned skills are not stored: the class gives them back at their default level.
void SaveSkills(const CharacterRows& rows) {
    rows.store.Execute("DELETE FROM character_skills WHERE character = ?", rows.character);
    const PlayerSkills* skills = SkillsOf(rows.player);
    if (!skills) return;
    for (const Skill& skill : skills->skills) {
        if (skill.level <= 0) continue;
        rows.store.Insert(character_skills{rows.character, skill.name(), skill.level, skill.CastTimeRemaining(rows.now),
                                           skill.EffectTimeRemaining(rows.now), skill.CooldownRemaining(rows.now)});
    }
}

void LoadBuffs(const CharacterRows& rows) {
    PlayerSkills* skills = SkillsOf(rows.player);
    if (!skills) return;
    for (const character_buffs& row : rows.store.Query<character_buffs>(
             "SELECT * FROM character_buffs WHERE character = ? ORDER BY rowid", rows.character)) {
        const auto* data = rows.content().Find<BuffSkill>(StableHash(row.name));
        if (!data) {
            rows.log().Warning(
                "LoadBuffs: skipped buff {} for {} because it doesn't exist anymore. If it wasn't removed "
                "intentionally then make sure it's in the Resources folder.",
                row.name, rows.character);
            continue;
        }
        Buff buff(*data, std::clamp(row.level, 1, std::max(data->maxLevel, 1)), rows.now);
        buff.buffTimeEnd = rows.now + row.buffTimeEnd;
        skills->buffs.Add(buff);
    }
}

void SaveBuffs(const CharacterRows& rows) {
    rows.store.Execute("DELETE FROM character_buffs WHERE character = ?", rows.character);
    const PlayerSkills* skills = SkillsOf(rows.player);
    if (!skills) return;
    for (const Buff& buff : skills->buffs) {
        rows.store.Insert(character_buffs{rows.character, buff.name(), buff.level, buff.BuffTimeRemaining(rows.now)});
    }
}

void LoadQuests(const CharacterRows& rows) {
    auto* quests = rows.player.object().Get<PlayerQuests>();
    if (!quests) return;
    for (const character_quests& row : rows.store.Query<character_quests>(
             "SELECT * FROM character_quests WHERE character = ? ORDER BY rowid", rows.character)) {
        const ScriptableQuest* data = rows.content().Find<ScriptableQuest>(StableHash(row.name));
        if (!data) {
            rows.log().Warning(
                "LoadQuests: skipped quest {} for {} because it doesn't exist anymore. If it wasn't removed "
                "intentionally then make sure it's in the Resources folder.",
                row.name, rows.character);
            continue;
        }
        Quest quest(*data);
        quest.progress = row.progress;
        quest.completed = row.completed;
        quests->quests.Add(quest);
    }
}

void SaveQuests(const CharacterRows& rows) {
    rows.store.Execute("DELETE FROM character_quests WHERE character = ?", rows.character);
    const auto* quests = rows.player.object().Get<PlayerQuests>();
    if (!quests) return;
    for (const Quest& quest : quests->quests) {
        rows.store.Insert(character_quests{rows.character, quest.name(), quest.progress, quest.completed});
    }
}

// Daily quests last the local day they were taken on.
void DropDailyQuests(Player& player) {
    auto* quests = player.object().Get<PlayerQuests>();
    if (!quests) return;
    for (int i = quests->quests.size() - 1; i >= 0; --i) {
        if (quests->quests[i].data().dailyQuest) quests->quests.RemoveAt(i);
    }
}

void LoadPet(const CharacterRows& rows) {
    PlayerPetControl* pet = rows.player.petControl.get();
    if (!pet) return;
    const std::optional<character_pet> row =
        rows.store.QueryFirst<character_pet>("SELECT * FROM character_pet WHERE character = ?", rows.character);
    if (!row) return;
    pet->petName = row->petName;
    pet->petLevel = row->petLevel;
    pet->petExperience = row->petExperience;
    pet->petHealthGrowth = row->petHealthGrowth;
    pet->petATKGrowth = row->petATKGrowth;
    pet->petDefenceGrowth = row->petDefenceGrowth;
    pet->petHealth = row->petHealth;
    pet->reviveTimeEnd = rows.now + row->reviveTimeEnd;
}

// A character without a pet keeper still gets its row, of the keeper's defaults, as one that never had a pet does.
void SavePet(const CharacterRows& rows) {
    static const PlayerPetControl defaults;
    const PlayerPetControl* kept = rows.player.petControl.get();
    const PlayerPetControl& pet = kept ? *kept : defaults;
    rows.store.InsertOrReplace(character_pet{rows.character, pet.petName, pet.petLevel, pet.petExperience,
                                             pet.petHealthGrowth, pet.petATKGrowth, pet.petDefenceGrowth, pet.petHealth,
                                             kept ? kept->ReviveTimeRemaining() : 0});
}

// The account's VIP values and advert count, which every character of the account shares.
void LoadVIP(Database& database, Player& player) {
    const Database::AccountValues values = database.LoadAccountValues(player.account);
    player.vip = values.vip;
    player.lastAccountRefresh = values.lastAccountRefresh;
    if (PlayerOwnerSyncVar* owner = player.ownerSyncVar.get()) {
        owner->SetVipEndTime(values.vipEndTime);
        owner->adsNumber = values.adsNumber;
    }
}

void SaveVIP(Database& database, Player& player) {
    Database::AccountValues values{.vip = player.vip, .lastAccountRefresh = player.lastAccountRefresh};
    if (const PlayerOwnerSyncVar* owner = player.ownerSyncVar.get()) {
        values.vipEndTime = owner->vipEndTime;
        values.vipEndTime_ = owner->vipEndTime_;
        values.adsNumber = owner->adsNumber;
    }
    database.SaveAccountValues(player.account, values, player.LieDetectorCount);
}

int DayOfYear(DateTime moment) {
    return static_cast<int>((moment.date().ticks - DateTime::Of(moment.year(), 1, 1).ticks) / DateTime::ticksPerDay);
}

void PlaceAt(Player& player, Vec2 stored) {
    if (!player.movement) return;
    player.movement->Warp(player.movement->IsValidSpawnPoint(stored)
                              ? stored
                              : NetworkManagerMMO::GetNearestStartPosition(player.world(), stored));
}

characters CharacterRowOf(const Player& player, bool online, DateTime now) {
    const PlayerSkills* skills = SkillsOf(const_cast<Player&>(player));
    return characters{
        .name = player.name(),
        .account = player.account,
        .classname = player.className,
        .career = player.career,
        .x = player.position().x,
        .y = player.position().y,
        .level = player.level ? static_cast<int32_t>(player.level->current) : 1,
        .health = player.health ? player.health->current() : 0,
        .mana = player.mana ? player.mana->current() : 0,
        .strength = player.attribute ? static_cast<int32_t>(player.attribute->strength) : 0,
        .dexterity = player.attribute ? static_cast<int32_t>(player.attribute->dexterity) : 0,
        .intelligence = player.attribute ? static_cast<int32_t>(player.attribute->intelligence) : 0,
        .experience = player.experience ? player.experience->current() : 0,
        .skillExperience = skills ? static_cast<int64_t>(skills->skillExperience) : 0,
        .gold = player.gold(),
        .coins = player.itemMall ? static_cast<int64_t>(player.itemMall->coins) : 0,
        .combatEffectiveness = player.combatEffectiveness,
        .online = online,
        .lastsaved = now,
        .lastDailyRefresh = player.lastDailyRefresh,
        .deleted = false,
        .LieDetectorCount = player.LieDetectorCount,
    };
}

void CopyRowOnto(const characters& row, Player& player) {
    player.account = row.account;
    player.className = row.classname;
    player.career = row.career;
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

// The tables that a character's rows fill, in the order of the purge. Some belong to features that a scene may lack,
// so a table that is not there is passed over.
struct PurgedTable {
    const char* name;
    Sql purge;
};
constexpr std::array purgedTables{
    PurgedTable{"character_buffs", "DELETE FROM character_buffs WHERE character = ?"},
    PurgedTable{"character_equipment", "DELETE FROM character_equipment WHERE character = ?"},
    PurgedTable{"character_gatheringSkills", "DELETE FROM character_gatheringSkills WHERE character = ?"},
    PurgedTable{"character_gem", "DELETE FROM character_gem WHERE character = ?"},
    PurgedTable{"character_guild", "DELETE FROM character_guild WHERE character = ?"},
    PurgedTable{"character_inventory", "DELETE FROM character_inventory WHERE character = ?"},
    PurgedTable{"character_itemcooldowns", "DELETE FROM character_itemcooldowns WHERE character = ?"},
    PurgedTable{"character_jewelry", "DELETE FROM character_jewelry WHERE character = ?"},
    PurgedTable{"character_pet", "DELETE FROM character_pet WHERE character = ?"},
    PurgedTable{"character_potence", "DELETE FROM character_potence WHERE character = ?"},
    PurgedTable{"character_quests", "DELETE FROM character_quests WHERE character = ?"},
    PurgedTable{"character_skills", "DELETE FROM character_skills WHERE character = ?"},
};

bool HasTable(Store& store, const char* table) {
    return store.Scalar<int64_t>("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?",
                                 std::string{table}) > 0;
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

bool Database::CharacterExists(const std::string& characterName) {
    return connection().Scalar<int64_t>("SELECT count(*) FROM characters WHERE name = ?", characterName) > 0;
}

void Database::CharacterDelete(const std::string& characterName) {
    connection().Execute("UPDATE characters SET deleted = 1 WHERE name = ?", characterName);
}

Player* Database::CharacterLoad(const std::string& characterName, std::span<const Prefab<Player>> playerClasses,
                                bool isPreview) {
    Store& store = connection();
    const std::optional<characters> row =
        store.QueryFirst<characters>("SELECT * FROM characters WHERE name = ? AND deleted = 0", characterName);
    if (!row) return nullptr;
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
    LoadVIP(*this, player);

    // Now that equipment, skills and buffs give the maxima, the pools can take their stored values.
    if (player.health) player.health->SetCurrent(row.health);
    if (player.mana) player.mana->SetCurrent(row.mana);

    const DateTime last = row.lastDailyRefresh;
    const DateTime local = world().wallClock().LocalNow();
    if (DayOfYear(last) < DayOfYear(local) || last.year() < local.year()) {
        DropDailyQuests(player);
        player.lastDailyRefresh = local;
    } else {
        player.lastDailyRefresh = last;
    }

    if (!isPreview) {
        store.Execute("UPDATE characters SET online = 1, lastsaved = ? WHERE name = ?", world().wallClock().UtcNow(),
                      row.name);
    }
    onCharacterLoad.Invoke(&player);
}

void Database::CharacterSave(Player& player, bool online, bool useTransaction) {
    std::optional<Transaction> transaction;
    if (useTransaction) transaction.emplace(connection());
    Player* const saved[] = {&player};
    const std::vector<Player*> partners = HeldWith(saved);
    WriteCharacter(player, online);
    for (Player* partner : partners) WriteCharacter(*partner, true);
    if (!transaction) return;
    transaction->Commit();
    ReleaseStored(saved, partners);
}

void Database::CharacterSaveMany(std::span<Player* const> players, bool online) {
    Transaction transaction(connection());
    const std::vector<Player*> partners = HeldWith(players);
    for (Player* player : players) WriteCharacter(*player, online);
    for (Player* partner : partners) WriteCharacter(*partner, true);
    transaction.Commit();
    ReleaseStored(players, partners);
}

void Database::HoldTogether(Player& one, Player& other) {
    _heldTogether.emplace_back(&one, &other);
}

std::vector<Player*> Database::HeldWith(std::span<Player* const> players) const {
    std::vector<Player*> reached(players.begin(), players.end());
    // A chain of failed handovers ties each to the next: all of it goes in one save.
    for (size_t next = 0; next < reached.size(); ++next) {
        for (const auto& [one, other] : _heldTogether) {
            if (!one || !other || one->object().isDoomed() || other->object().isDoomed()) continue;
            Player* partner = one.get() == reached[next]     ? other.get()
                              : other.get() == reached[next] ? one.get()
                                                             : nullptr;
            if (partner && std::ranges::find(reached, partner) == reached.end()) reached.push_back(partner);
        }
    }
    return {reached.begin() + static_cast<std::ptrdiff_t>(players.size()), reached.end()};
}

void Database::ReleaseStored(std::span<Player* const> players, std::span<Player* const> partners) {
    const auto stored = [&](const Ref<Player>& side) {
        return !side || std::ranges::find(players, side.get()) != players.end() ||
               std::ranges::find(partners, side.get()) != partners.end();
    };
    std::erase_if(_heldTogether, [&](const auto& pair) { return stored(pair.first) && stored(pair.second); });
}

void Database::WriteCharacter(Player& player, bool online) {
    Store& store = connection();
    store.InsertOrReplace(CharacterRowOf(player, online, world().wallClock().UtcNow()));
    if (player.petControl && player.petControl->activePet) player.petControl->activePet->SyncToOwner();

    const CharacterRows rows{store, player, player.name(), now()};
    SaveInventory(rows);
    SaveEquipment(rows);
    SaveGem(rows);
    SaveJewelry(rows);
    SaveItemCooldowns(rows);
    SaveSkills(rows);
    SavePotence(rows);
    SaveBuffs(rows);
    SaveQuests(rows);
    SavePet(rows);
    if (player.guild && player.guild->InGuild()) SaveGuild(player.guild->guild, false);
    SaveVIP(*this, player);
    onCharacterSave.Invoke(&player);
}

void Database::DeleteDeleteCharacter(bool deleteCharacter) {
    Store& store = connection();
    Transaction transaction(store);
    const std::vector<characters> deleted = store.Query<characters>("SELECT * FROM characters WHERE deleted = 1");
    for (const characters& row : deleted) {
        for (const PurgedTable& table : purgedTables) {
            if (HasTable(store, table.name)) store.Execute(table.purge, row.name);
        }
    }
    if (deleteCharacter && !deleted.empty()) {
        // A freed name must not inherit the listings of the one who had it before.
        if (HasTable(store, "auction")) {
            for (const characters& row : deleted) store.Execute("DELETE FROM auction WHERE owner = ?", row.name);
        }
        store.Execute("DELETE FROM characters WHERE deleted = 1");
    }
    transaction.Commit();
}

}  // namespace qinglan
