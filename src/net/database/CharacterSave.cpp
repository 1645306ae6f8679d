// The store's side of a character's stay in the world: its save, alone or with every online player in one
// transaction, the saves held together after a failed handover, and the purge of deleted characters.
#include <algorithm>
#include <array>

#include "core/entity/Player.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "core/pets/Pet.h"
#include "core/pets/PlayerPetControl.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "core/vitals/PlayerAttribute.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "net/database/CharacterTables.h"
#include "net/database/Database.h"
#include "platform/orm/Store.h"
#include "platform/scene/World.h"
#include "social/guild/GuildSystem.h"
#include "social/guild/PlayerGuild.h"

namespace qinglan {
namespace {

using namespace CharacterTables;

// Parts that the player lacks are written as neutral values, a level of 1 and 0 for the rest, so a
// row can be made for whatever class it is. The const_cast is there because SkillsOf takes a
// mutable player; nothing is changed through it. The row replaces the stored one whole, so its
// deleted value of false also overwrites a mark set by CharacterDelete.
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

// The tables that a character's rows fill, in the order of the purge. Some belong to features that a scene may lack,
// so a table that is not there is passed over.
struct PurgedTable {
    // The name is used to look for the table and the statement spells it out again, so the two
    // must agree.
    const char* name;
    Sql purge;
};
// A new table with rows for each character needs an entry here; otherwise its rows outlive the
// character and fall to whoever takes the name next. Listings in the auction are keyed by owner
// and are handled apart in DeleteDeleteCharacter.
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

// Asks SQLite's own catalogue, since a statement on a table that does not exist would fail and
// stop the purge. The comparison heeds upper and lower case, so the name must be spelled as it was
// when the table was created.
bool HasTable(Store& store, const char* table) {
    return store.Scalar<int64_t>("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?",
                                 std::string{table}) > 0;
}

}  // namespace

// Saves the player together with everyone tied to it by a failed handover, so that an item or sum
// cannot be stored on both sides or on neither. With useTransaction false the writes go out on the
// connection as the caller has set it up, and committing is the caller's part.
void Database::CharacterSave(Player& player, bool online, bool useTransaction) {
    std::optional<Transaction> transaction;
    if (useTransaction) transaction.emplace(connection());
    Player* const saved[] = {&player};
    const std::vector<Player*> partners = HeldWith(saved);
    WriteCharacter(player, online);
    // Partners are still in the world, so they are written as online even when the player itself
    // is saved as leaving.
    for (Player* partner : partners) WriteCharacter(*partner, true);
    // Without a commit of its own this call cannot know that the data will last, so the pairs stay
    // held and go along with a later save again.
    if (!transaction) return;
    transaction->Commit();
    ReleaseStored(saved, partners);
}

// One commit covers all the listed players and their partners, so an exception on the way leaves
// the pairs held. The callback runs after each listed player while the transaction is still open,
// and not after partners.
void Database::CharacterSaveMany(std::span<Player* const> players, bool online,
                                 const std::function<void()>& betweenCharacters) {
    Transaction transaction(connection());
    const std::vector<Player*> partners = HeldWith(players);
    for (Player* player : players) {
        WriteCharacter(*player, online);
        if (betweenCharacters) betweenCharacters();
    }
    for (Player* partner : partners) WriteCharacter(*partner, true);
    transaction.Commit();
    ReleaseStored(players, partners);
}

// The pair stays until a committed save has covered both sides. Recording the same pair twice does
// no harm, as both entries are released together.
void Database::HoldTogether(Player& one, Player& other) {
    _heldTogether.emplace_back(&one, &other);
}

// Returns the players who must be saved along with the given ones, without the given ones
// themselves. With the pairs A-B and B-C and A given, A brings in B, B brings in C, and the result
// is B and C.
std::vector<Player*> Database::HeldWith(std::span<Player* const> players) const {
    std::vector<Player*> reached(players.begin(), players.end());
    // A chain of failed handovers ties each to the next: all of it goes in one save.
    for (size_t next = 0; next < reached.size(); ++next) {
        for (const auto& [one, other] : _heldTogether) {
            // A side that is gone or about to be destroyed can no longer be written, so such a
            // pair leads nowhere.
            if (!one || !other || one->object().isDoomed() || other->object().isDoomed()) continue;
            Player* partner = one.get() == reached[next]     ? other.get()
                              : other.get() == reached[next] ? one.get()
                                                             : nullptr;
            // Looking for the partner first keeps each one in the list once and lets the walk end
            // when the pairs form a ring.
            if (partner && std::ranges::find(reached, partner) == reached.end()) reached.push_back(partner);
        }
    }
    return {reached.begin() + static_cast<std::ptrdiff_t>(players.size()), reached.end()};
}

// Must follow the commit: a pair released before it could be torn apart if the save then failed. A
// side that no longer exists counts as stored, because otherwise its pair would be held for good.
void Database::ReleaseStored(std::span<Player* const> players, std::span<Player* const> partners) {
    const auto stored = [&](const Ref<Player>& side) {
        return !side || std::ranges::find(players, side.get()) != players.end() ||
               std::ranges::find(partners, side.get()) != partners.end();
    };
    std::erase_if(_heldTogether, [&](const auto& pair) { return stored(pair.first) && stored(pair.second); });
}

// Opens no transaction, so CharacterSave and CharacterSaveMany decide what is stored together.
void Database::WriteCharacter(Player& player, bool online) {
    Store& store = connection();
    store.InsertOrReplace(CharacterRowOf(player, online, world().wallClock().UtcNow()));
    // This has to come before SavePet, which reads the keeper and not the pet that is out in the
    // world.
    if (player.petControl && player.petControl->activePet) player.petControl->activePet->SyncToOwner();

    // The time is read once, so what is left of skills and buffs is measured from the same moment.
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
    if (player.guild && player.guild->InGuild()) {
        // The registry's value, which every change reaches first: a member's copy may not have heard the last one.
        const Guild* registered = GuildSystem::Of(world()).Find(player.guild->guild.value().name);
        SaveGuild(registered ? *registered : player.guild->guild, false);
    } else {
        // Leaving a guild needs no write of its own: the next save clears the membership here.
        store.Execute("DELETE FROM character_guild WHERE character = ?", player.name());
    }
    CharacterSave_VIP(player);
    // Listeners run before the commit, so what they write over this connection belongs to the same
    // save.
    onCharacterSave.Invoke(&player);
}

// Empties the side tables of characters marked as deleted; the flag decides whether their own rows
// go as well. With false the rows stay marked, the names remain taken for CharacterExists, and the
// next purge goes over them again.
void Database::DeleteDeleteCharacter(bool deleteCharacter) {
    Store& store = connection();
    Transaction transaction(store);
    // Read in full beforehand, because the names are still needed after the rows themselves are
    // gone.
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
    // The guilds in memory are touched after this, so a purge that fails leaves them as they were.
    transaction.Commit();
    // The guilds in memory forget them too, or the next save of a fellow member would write them back.
    for (const characters& row : deleted) GuildSystem::Of(world()).Forget(row.name);
}

// These values belong to the account, so whichever of its characters is saved last decides them.
void Database::CharacterSave_VIP(Player& player) {
    AccountValues values{.vip = player.vip, .lastAccountRefresh = player.lastAccountRefresh};
    if (const PlayerOwnerSyncVar* owner = player.ownerSyncVar.get()) {
        values.vipEndTime = owner->vipEndTime;
        values.vipEndTime_ = owner->vipEndTime_;
        values.adsNumber = owner->adsNumber;
    }
    SaveAccountValues(player.account, values, player.LieDetectorCount);
}

}  // namespace qinglan
