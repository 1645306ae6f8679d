/*
 * Builds the content for the skill tests: a registry of the types involved and a text that
 * describes skills and creatures with them. The creatures inherit identity, level, health, mana
 * and a Tally from the abstract Creature, and name their skills by template. The tests count on
 * these numbers and on the order of the skill lists.
 */
#include "core/skills/SkillWorld.h"

#include "core/CoreTypes.h"
#include "core/vitals/Level.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"

namespace qinglan::skilltest {

// Builds new content at each call, so fixtures share none of it.
std::shared_ptr<const Content> SkillContent() {
    TypeRegistry types;
    // Types have to be registered before the text that names them is read. Those declared in this
    // namespace are written there with skilltest:: in front.
    types.Add<NetworkManager, NetworkIdentity, Level, Health, Mana, Tally, Strike, Aura, Glow, Caster, Slime, Hero>();
    types.Add<Legs>();
    // Brings in the skill components named in the text, such as MonsterSkills and PlayerSkills.
    AddSkillTypes(types);
    // Values that grow are given as a base for level 1 and a bonus for each further level: Bolt
    // reaches 5 at level 1 and 7 at level 3. Kick's 500 mana is out of reach on purpose-built
    // creatures with 100.
    return ContentOf(types, R"(
name: Arena
NetworkManager: { visRange: 50 }
---
kind: skilltest::Strike
name: Bolt
skillName: 雷击
learnDefault: true
maxLevel: 3
manaCosts: { baseValue: 10 }
castTime: { baseValue: 1 }
effectTime: { baseValue: 0.5 }
cooldown: { baseValue: 3 }
castRange: { baseValue: 5, bonusPerLevel: 1 }
requiredLevel: { baseValue: 2, bonusPerLevel: 1 }
requiredSkillExperience: { baseValue: 10, bonusPerLevel: 5 }
---
{ kind: skilltest::Strike, name: Jab, castRange: { baseValue: 5 }, cooldown: { baseValue: 2 } }
---
{ kind: skilltest::Strike, name: Kick, castRange: { baseValue: 5 }, manaCosts: { baseValue: 500 } }
---
{ kind: skilltest::Strike, name: Mend, onSelf: true, maxLevel: 2, predecessor: Bolt, predecessorLevel: 2 }
---
kind: skilltest::Aura
name: Vigor
damageBonus: { baseValue: 4, bonusPerLevel: 1 }
blockChanceBonus: { baseValue: 0.1 }
ATKBonusPercent: { baseValue: 10 }
healthPercentPerSecondBonus: { baseValue: 0.0125 }
healthPerSecondBonus: { baseValue: 2 }
---
kind: skilltest::Glow
name: Might
damageBonus: { baseValue: 3 }
blockChanceBonus: { baseValue: 0.05 }
ATKBonusPercent: { baseValue: 5 }
healthPercentPerSecondBonus: { baseValue: 0.0135 }
buffTime: { baseValue: 10, bonusPerLevel: 5 }
---
{ kind: skilltest::Glow, name: Blessing, remainAfterDeath: true, damageBonus: { baseValue: 2 } }
---
name: Creature
abstract: true
NetworkIdentity:
Level: { max: 300 }
Health: { baseHealth: 1000 }
Mana: { baseMana: 100 }
skilltest::Tally:
---
name: Golem
base: Creature
Health: { baseHealth: 1000, onEmpty: [Skills.OnDeath] }
MonsterSkills:
  levelRate: 1
  skillTemplates: [Bolt, Vigor]
  onSkillCastStarted: [skilltest::Tally.CastStarted]
  onSkillCastFinished: [skilltest::Tally.CastFinished]
  onSkillFinished: [skilltest::Tally.SkillFinished]
skilltest::Caster:
---
name: Trio
base: Creature
MonsterSkills: { levelRate: 1, skillTemplates: [Bolt, Jab, Kick] }
skilltest::Caster:
---
name: Idler
base: Creature
MonsterSkills:
skilltest::Caster:
---
name: Ogre
base: Creature
MonsterSkills: { levelRate: 1, skillTemplates: [Bolt] }
skilltest::Slime: { maxlevel: 37 }
---
name: Pup
base: Creature
PetSkills: { skillTemplates: [Bolt, Jab] }
skilltest::Caster:
---
name: Slime
base: Creature
NpcSkills:
skilltest::Slime:
---
name: Knight
base: Creature
skilltest::Legs:
PlayerSkills: { skillTemplates: [Bolt, Jab, Mend, Vigor] }
skilltest::Hero:
)");
}

}  // namespace qinglan::skilltest
