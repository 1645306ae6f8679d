// What the loads and saves of a character's tables share: each table has a small load and a small save of its own,
// so that a feature adds its table in one place, and the character's load and save call them in their order.
#pragma once

#include <string>

#include "platform/base/Log.h"
#include "platform/orm/Store.h"

namespace qinglan {

class Content;
class Player;
class PlayerSkills;

namespace CharacterTables {

// Reads and writes of one player, with what every table needs: the store, the name its rows carry, the network time
// against which timers turn into remaining seconds and back.
struct CharacterRows {
    Store& store;
    Player& player;
    const std::string& character;
    double now;

    const Content& content() const;
    const Log& log() const;
};

PlayerSkills* SkillsOf(Player& player);

// The item containers: a slot whose row names a template that is gone stays empty, and a row past the container's
// size is passed over, each with a warning, so that a change of content never stops a character from loading.
void LoadInventory(const CharacterRows& rows);
void SaveInventory(const CharacterRows& rows);
void LoadEquipment(const CharacterRows& rows);
void SaveEquipment(const CharacterRows& rows);
void LoadGem(const CharacterRows& rows);
void SaveGem(const CharacterRows& rows);
void LoadJewelry(const CharacterRows& rows);
void SaveJewelry(const CharacterRows& rows);
void LoadItemCooldowns(const CharacterRows& rows);
void SaveItemCooldowns(const CharacterRows& rows);

// What the character has grown into: potence tokens, skills, buffs, quests and the pet.
void LoadPotence(const CharacterRows& rows);
void SavePotence(const CharacterRows& rows);
void LoadSkills(const CharacterRows& rows);
void SaveSkills(const CharacterRows& rows);
void LoadBuffs(const CharacterRows& rows);
void SaveBuffs(const CharacterRows& rows);
void LoadQuests(const CharacterRows& rows);
void SaveQuests(const CharacterRows& rows);
void DropDailyQuests(Player& player);
void LoadPet(const CharacterRows& rows);
void SavePet(const CharacterRows& rows);

}  // namespace CharacterTables
}  // namespace qinglan
