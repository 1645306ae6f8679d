/*
 * Moves a pet between two forms: numbers kept in this component while it is away, and a live
 * object held in activePet while it is out. Summoning copies the kept numbers into a fresh
 * instance, and training rewrites them, so it is refused while a pet is out. The two listeners
 * pass the owner's hits and kills on to the live pet. Each request checks its own conditions and
 * does nothing when one fails.
 */
#include "core/pets/PlayerPetControl.h"

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/pets/Pet.h"
#include "core/pets/PetBonus.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "core/vitals/PlayerExperience.h"
#include "platform/base/Random.h"
#include "platform/physics/Collider.h"
#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

constexpr float trainingStepMin = 0.15f;
constexpr double riskyActionPause = 1;
constexpr int32_t levelGapPayingInFull = 5;

bool StandsOrWalks(const Entity& entity) {
    return entity.state() == EntityState::idle || entity.state() == EntityState::moving;
}

}  // namespace

void PlayerPetControl::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.required("petPrefeb", petPrefeb);
    f.value("petName", petName);
    f.value("petLevel", petLevel);
    f.value("petExperience", petExperience);
    f.value("petHealthGrowth", petHealthGrowth);
    f.value("petATKGrowth", petATKGrowth);
    f.value("petDefenceGrowth", petDefenceGrowth);
    f.value("petHealth", petHealth);
    f.listener("OnDamageDealtTo", &PlayerPetControl::OnDamageDealtTo);
    f.listener("OnKilledEnemy", &PlayerPetControl::OnKilledEnemy);
}

// Subtracts in double and narrows only the difference, so a long-running clock costs the countdown
// no precision. It stops at 0.
float PlayerPetControl::ReviveTimeRemaining() const {
    return now() >= reviveTimeEnd ? 0 : static_cast<float>(reviveTimeEnd - now());
}

// With a pet out, this is the point of the owner's bounds closest to it, or the owner's position
// without a collider.
Vec2 PlayerPetControl::petDestination() const {
    const Collider* body = player->collider.get();
    if (activePet) return body ? body->bounds().ClosestPoint(activePet->position()) : player->position();
    // A new pet appears one body width behind its owner.
    const float width = body ? body->bounds().size().x : 0;
    // For an unrotated owner at (5, 2) with a body 1 wide, this gives (4, 2); without a collider
    // the pet starts on its owner.
    return player->position() - Rotated({1, 0}, player->object().rotation()) * width;
}

// Both must be idle or moving; any other state of either one keeps the pet out.
bool PlayerPetControl::CanUnsummon() const {
    return activePet && StandsOrWalks(*player) && StandsOrWalks(*activePet);
}

void PlayerPetControl::SummonPet() {
    if (!StandsOrWalks(*player)) return;
    if (now() <= player->nextRiskyActionTime) return;
    if (now() <= reviveTimeEnd) return;
    // The owner must have reached the pet's level: a level 10 pet stays away from a level 9 owner.
    if (player->level->current < petLevel) return;
    if (activePet) return;

    Pet& pet = world().Instantiate(petPrefeb, petDestination());
    pet.object().name = petName.empty() ? player->name() + "的宠物" : petName;
    pet.owner = player;
    pet.bonus->healthGrowth = petHealthGrowth.value();
    pet.bonus->atkGrowth = petATKGrowth.value();
    pet.bonus->defenceGrowth = petDefenceGrowth.value();
    // Growth and level go in before max() is read for the health. A stored health of 0 with a
    // maximum of 200 passes 20; a stored 50 passes 70.
    pet.level->current = petLevel.value();
    // A pet that died comes back with a tenth of its health.
    pet.health->SetCurrent(WrapAdd(petHealth, pet.health->max() / 10));
    Network::Of(world()).server.Spawn(pet.object(), identity().owner().get());
    activePet = Ref<Pet>{&pet};
    pet.experience->SetCurrent(petExperience);
    // Only a summon that succeeded starts the pause; the refusals above leave the time untouched.
    player->nextRiskyActionTime = now() + riskyActionPause;
}

void PlayerPetControl::Unsummon() {
    if (CanUnsummon()) activePet->object().Destroy();
}

void PlayerPetControl::PetTraining() {
    if (activePet || petLevel <= 1) return;
    const auto level = static_cast<float>(petLevel.value());
    petHealthGrowth -= random().Between(trainingStepMin, petHealthGrowth / level);
    petATKGrowth -= random().Between(trainingStepMin, petATKGrowth / level);
    petDefenceGrowth -= random().Between(trainingStepMin, petDefenceGrowth / level);
    petLevel -= 1;
}

void PlayerPetControl::OnDamageDealtTo(Entity* victim) {
    if (activePet && activePet->autoAttack) activePet->OnAggro(victim);
}

void PlayerPetControl::OnKilledEnemy(Entity* victim) {
    const auto* monster = dynamic_cast<const Monster*>(victim);
    if (!monster || !activePet) return;
    const int32_t reward = Experience::BalanceExperienceReward(monster->rewardExperience(), activePet->level->current,
                                                               monster->level->current, levelGapPayingInFull);
    const auto* ownerExperience = dynamic_cast<const PlayerExperience*>(player->experience.get());
    const int32_t expBonus = ownerExperience ? ownerExperience->expBonus() : 0;
    // Whole-number percentage: a reward of 50 with a bonus of 20 gives 50 + 10 = 60, while a
    // reward of 4 gains nothing, since 80 / 100 is 0.
    const int32_t total = WrapAdd(reward, WrapMultiply(reward, expBonus) / 100);
    activePet->experience->SetCurrent(WrapAdd(activePet->experience->current(), int64_t{total}));
}

}  // namespace qinglan
