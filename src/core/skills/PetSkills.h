// The skills of a pet: all its templates, learned at the pet's level when it starts on the server, used in turn. A
// later level-up changes them only when the pet starts again.
#pragma once

#include "core/skills/Skills.h"

namespace qinglan {

class PetSkills : public Skills {
public:
    int32_t lastSkill = -1;  // the last one finished; the next choice starts after it

    void OnStartServer() override;

    // The first castable skill after the last one finished; -1 when none is.
    int NextSkill() const;
    // The reach of the requested skill; 0 without one.
    float CurrentCastRange() const;
};

}  // namespace qinglan
