// A pet's experience curve, and the damage and kills of a pet, which count as its owner's.
#pragma once

#include "core/combat/Combat.h"
#include "core/vitals/Level.h"

namespace qinglan {

class PetExperience : public Experience {
public:
    int64_t ExperienceFormula(int level) const override;
};

// Raises the pet's hits and kills again on its owner's events, so that every reward flows from the owner's handlers.
class PetCombat : public Combat {
public:
    void OnStartServer() override;
};

}  // namespace qinglan
