/*
 * Turns a pet's level and its three growths into bonuses for health and combat. The bonuses are
 * worked out anew at each call, so they follow the synced values without a cache. AddGrowth raises
 * the growths on the server, holds the level to the owner's, and then has the pet copy the result
 * to his keeper.
 */
#include "core/pets/PetBonus.h"

#include "core/entity/Player.h"
#include "core/pets/Pet.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/base/Numbers.h"
#include "platform/base/Random.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

constexpr float growthStepMin = 0.15f;
constexpr float growthStepMax = 0.3f;
constexpr int32_t basePercent = 15;
constexpr int32_t levelsPerPercent = 5;
constexpr int32_t healthPerLevel = 15;
constexpr float squareShareDivisor = 30000;

}  // namespace

void PetBonus::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("pet", pet);
    f.link("level", level);
    f.value("healthGrowth", healthGrowth);
    f.value("atkGrowth", atkGrowth);
    f.value("defenceGrowth", defenceGrowth);
    f.listener("AddGrowth", &PetBonus::AddGrowth);
}

int32_t PetBonus::L() const {
    return level->current;
}

// At level 12 this gives 12 / 5 = 2, plus 15, so 17; levels 10 to 14 all give the same.
float PetBonus::LevelPercent() const {
    // Whole percents: a level between two steps counts as the lower one.
    const int32_t percent = L() / levelsPerPercent + basePercent;
    return static_cast<float>(percent);
}

// Grows with the square of the level: level 30 gives 900 / 30000 = 0.03.
float PetBonus::SquareShare() const {
    return static_cast<float>(WrapMultiply(L(), L())) / squareShareDivisor;
}

// Has the pool watch the two values that GetHealthBonus is made from, level and health growth.
void PetBonus::TellOnChange(Energy& pool) {
    if (level) pool.Watch(level->current);
    pool.Watch(healthGrowth);
}

// Level 10 with a growth of 0.5 gives 1.5 * 10 * 15 = 225.
int32_t PetBonus::GetHealthBonus() const {
    return Truncate((healthGrowth + 1) * static_cast<float>(L()) * static_cast<float>(healthPerLevel));
}

int32_t PetBonus::GetHealthRecoveryBonus() const {
    return L();
}

float PetBonus::GetHealthBonusPercent() const {
    return LevelPercent();
}

// The fraction is dropped: level 7 with a growth of 0.25 gives 8.75, so 8.
int32_t PetBonus::GetATKBonus() const {
    return Truncate((atkGrowth + 1) * static_cast<float>(L()));
}

int32_t PetBonus::GetDefenseBonus() const {
    return Truncate((defenceGrowth + 1) * static_cast<float>(L()));
}

void PetBonus::AddGrowth() {
    if (!ServerOnly()) return;
    // Each growth gets its own draw, so two pets of the same level can differ.
    healthGrowth += random().Between(growthStepMin, growthStepMax);
    atkGrowth += random().Between(growthStepMin, growthStepMax);
    defenceGrowth += random().Between(growthStepMin, growthStepMax);

    // Above its owner the level-up is undone, with a little of its growth. The experience stays, so the pet tries
    // again at its next gain.
    const Ref<Player> owner = pet->owner;
    // Equal levels are allowed: under a level 20 owner, a pet reaching 20 keeps it and one
    // reaching 21 goes back to 20. Without an owner there is no cap.
    if (owner && L() > owner->level->current) {
        const auto levelBefore = static_cast<float>(L());
        healthGrowth -= random().Between(growthStepMin, healthGrowth / levelBefore);
        atkGrowth -= random().Between(growthStepMin, atkGrowth / levelBefore);
        defenceGrowth -= random().Between(growthStepMin, defenceGrowth / levelBefore);
        level->current = L() - 1;
    }
    // Comes last, so that the keeper gets the level and growths as they stand after the cap.
    pet->SyncToOwner();
}

}  // namespace qinglan
