// The player's pet keeper: the one pet a character owns, kept here while it is not out and saved with the character.
// It summons the pet, sends it back, trains it down a level, and feeds it from its owner's kills.
#pragma once

#include <string>

#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class Entity;
class Pet;
class Player;

class PlayerPetControl : public Replicated {
public:
    Ref<Player> player;
    Synced<Ref<Pet>> activePet{this};
    Prefab<Pet> petPrefeb;
    std::string petName;  // empty: named after the owner
    Synced<int32_t> petLevel{this, 1};
    int64_t petExperience = 0;
    Synced<float> petHealthGrowth{this, 0.2f};
    Synced<float> petATKGrowth{this, 0.2f};
    Synced<float> petDefenceGrowth{this, 0.2f};
    int32_t petHealth = 50;
    Synced<double> reviveTimeEnd{this};

    Command<> CmdSummonPet{this, "CmdSummonPet", &PlayerPetControl::SummonPet};
    Command<> CmdUnsummon{this, "CmdUnsummon", &PlayerPetControl::Unsummon};
    Command<> CmdPetTraining{this, "CmdPetTraining", &PlayerPetControl::PetTraining};

    void Describe(Fields& f) override;

    float ReviveTimeRemaining() const;
    Vec2 petDestination() const;
    bool CanUnsummon() const;

    void OnDamageDealtTo(Entity* victim);
    void OnKilledEnemy(Entity* victim);

private:
    void SummonPet();
    void Unsummon();
    void PetTraining();
};

}  // namespace qinglan
