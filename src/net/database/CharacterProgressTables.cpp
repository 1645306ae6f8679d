// The tables of what a character has grown into: potence tokens, skills, buffs, quests and the pet.
#include <algorithm>

#include "core/entity/Player.h"
#include "core/pets/Pet.h"
#include "core/pets/PlayerPetControl.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/templates/BonusSkill.h"
#include "economy/potence/PlayerPotence.h"
#include "net/database/CharacterTables.h"
#include "net/database/Tables.h"
#include "social/quests/PlayerQuests.h"

namespace qinglan::CharacterTables {
namespace {

// Bag slots 0 to 9 keep their numbers and the worn slots follow them; a row of any other number is ignored.
constexpr int32_t firstWornPotenceSlot = PlayerPotence::inventorySize;

}  // namespace

const Content& CharacterRows::content() const {
    return player.content();
}

const Log& CharacterRows::log() const {
    return player.log();
}

// Both lists are built in local vectors and assigned once at the end, so they get their full sizes
// however few rows there are. Places without a row keep a default token, and a player without the
// component is left alone.
void LoadPotence(const CharacterRows& rows) {
    auto* potence = rows.player.object().Get<PlayerPotence>();
    if (!potence) return;
    std::vector<Potence> bag(PlayerPotence::inventorySize);
    std::vector<Potence> worn(PlayerPotence::equipmentSize);
    for (const character_potence& row : rows.store.Query<character_potence>(
             "SELECT * FROM character_potence WHERE character = ? ORDER BY rowid", rows.character)) {
        // The type is stored as its number, so renumbering PotenceType would turn stored tokens
        // into others.
        const Potence token{static_cast<PotenceType>(row.potencetype), row.potenceLevel};
        Potence* place = nullptr;
        // Bag numbers are used as they stand, worn ones are shifted down by the bag's size: with
        // ten bag slots, slot 3 is bag place 3 and slot 12 is worn place 2. Changing inventorySize
        // therefore moves the meaning of stored worn slots.
        if (row.slot >= 0 && row.slot < PlayerPotence::inventorySize) {
            place = &bag[static_cast<size_t>(row.slot)];
        } else if (row.slot >= firstWornPotenceSlot && row.slot < firstWornPotenceSlot + PlayerPotence::equipmentSize) {
            place = &worn[static_cast<size_t>(row.slot - firstWornPotenceSlot)];
        }
        if (!place) continue;
        *place = token;
        // The token was built without its experience, and the assignment replaces the whole place,
        // so this has to follow it.
        place->potenceExperience = row.potenceExperience;
    }
    potence->inventoryPotence.Assign(std::move(bag));
    potence->equipmentPotence.Assign(std::move(worn));
}

void SavePotence(const CharacterRows& rows) {
    rows.store.Execute("DELETE FROM character_potence WHERE character = ?", rows.character);
    const auto* potence = rows.player.object().Get<PlayerPotence>();
    if (!potence) return;
    // One routine writes both lists, and the first slot number alone tells them apart. It must
    // agree with the ranges in LoadPotence, or worn tokens would come back in the bag.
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

// Gives null both when the player has no skills and when they are of another kind than
// PlayerSkills, so the result must be tested before use.
PlayerSkills* SkillsOf(Player& player) {
    return dynamic_cast<PlayerSkills*>(player.skills.get());
}

void LoadSkills(const CharacterRows& rows) {
    PlayerSkills* skills = SkillsOf(rows.player);
    if (!skills) return;
    // The class decides which skills exist and in what order; the rows below then overlay the ones
    // they name. The list must be empty on entry, or each skill would stand in it twice.
    for (const ScriptableSkill* data : skills->skillTemplates) skills->skills.Add(Skill(*data, rows.now));
    for (const character_skills& row : rows.store.Query<character_skills>(
             "SELECT * FROM character_skills WHERE character = ? ORDER BY rowid", rows.character)) {
        // A skill that the class no longer has is dropped: the next save forgets it.
        const int index = skills->GetSkillIndexByName(row.name);
        if (index < 0) continue;
        Skill skill = skills->skills[index];
        // A stored row means a learned skill, so the level is at least 1, and a maximum lowered
        // since the save pulls it down: 7 stored with a maximum of 5 gives 5. The inner max keeps
        // the upper bound from falling below the lower one, which std::clamp does not allow.
        skill.level = std::clamp(row.level, 1, std::max(skill.maxLevel(), 1));
        // The three columns hold seconds left, not moments, so they are counted again from the
        // present time: 3.5 left at 100 ends at 103.5.
        skill.castTimeEnd = rows.now + row.castTimeEnd;
        skill.effectTimeEnd = rows.now + row.effectTimeEnd;
        skill.cooldownEnd = rows.now + row.cooldownEnd;
        // The skill above is a copy, so the changes reach the list through this call alone.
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
        // The lookup goes by a hash of the stored name, so renaming a buff cuts it off from the
        // rows that were saved under the old name.
        const auto* data = rows.content().Find<BuffSkill>(StableHash(row.name));
        if (!data) {
            rows.log().Warning(
                "LoadBuffs: skipped buff {} for {} because it doesn't exist anymore. If it wasn't removed "
                "intentionally then make sure it's in the Resources folder.",
                row.name, rows.character);
            continue;
        }
        // The level is held to its range as in LoadSkills. Whatever end the constructor gives is
        // then replaced by the stored remainder, so the buff goes on where it stopped instead of
        // starting anew.
        Buff buff(*data, std::clamp(row.level, 1, std::max(data->maxLevel, 1)), rows.now);
        buff.buffTimeEnd = rows.now + row.buffTimeEnd;
        skills->buffs.Add(buff);
    }
}

void SaveBuffs(const CharacterRows& rows) {
    rows.store.Execute("DELETE FROM character_buffs WHERE character = ?", rows.character);
    const PlayerSkills* skills = SkillsOf(rows.player);
    // The old rows are gone by now, so without skills of the right kind the character ends up with
    // no stored buffs.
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
        // The template supplies the quest itself; the row adds just how far this character has
        // come with it.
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
    // Works on the list in memory, so the quests must have been loaded before; their rows
    // disappear with the next SaveQuests.
    auto* quests = player.object().Get<PlayerQuests>();
    if (!quests) return;
    // Backwards, because RemoveAt moves the later entries down: going forwards, removing index 1
    // would put the old 2 in its place and the loop would step over it.
    for (int i = quests->quests.size() - 1; i >= 0; --i) {
        if (quests->quests[i].data().dailyQuest) quests->quests.RemoveAt(i);
    }
}

void LoadPet(const CharacterRows& rows) {
    PlayerPetControl* pet = rows.player.petControl.get();
    if (!pet) return;
    const std::optional<character_pet> row =
        rows.store.QueryFirst<character_pet>("SELECT * FROM character_pet WHERE character = ?", rows.character);
    // Without a row the keeper stays with the values it was created with.
    if (!row) return;
    pet->petName = row->petName;
    pet->petLevel = row->petLevel;
    pet->petExperience = row->petExperience;
    pet->petHealthGrowth = row->petHealthGrowth;
    pet->petATKGrowth = row->petATKGrowth;
    pet->petDefenceGrowth = row->petDefenceGrowth;
    pet->petHealth = row->petHealth;
    // The revive time is stored as a remainder like the cooldowns, so the wait does not shorten
    // while the character is away.
    pet->reviveTimeEnd = rows.now + row->reviveTimeEnd;
}

// A character without a pet keeper still gets its row, of the keeper's defaults, as one that never had a pet does.
void SavePet(const CharacterRows& rows) {
    // Built at the first call and shared afterwards. It belongs to no player, which is why the row
    // below gets a plain 0 for the revive time instead of asking it.
    static const PlayerPetControl defaults;
    const PlayerPetControl* kept = rows.player.petControl.get();
    const PlayerPetControl& pet = kept ? *kept : defaults;
    // Replacing stands in for the delete that the other saves begin with. That relies on the table
    // holding one row for each character, keyed by its name.
    rows.store.InsertOrReplace(character_pet{rows.character, pet.petName, pet.petLevel, pet.petExperience,
                                             pet.petHealthGrowth, pet.petATKGrowth, pet.petDefenceGrowth, pet.petHealth,
                                             kept ? kept->ReviveTimeRemaining() : 0});
}

}  // namespace qinglan::CharacterTables
