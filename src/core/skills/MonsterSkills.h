// The skills of a monster: all its templates, learned at one level when it starts on the server, used in turn.
#pragma once

#include "core/skills/Skills.h"

namespace qinglan {

class MonsterSkills : public Skills {
public:
    int32_t lastSkill = -1;  // the last one finished; the next choice starts after it
    int32_t levelRate = 0;  // the monster's highest level divided by 5, worked out at load

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void OnStartServer() override;

    // The first castable skill after the last one finished; -1 when none is.
    int NextSkill() const;
    // The reach of the requested skill; 0 without one.
    float CurrentCastRange() const;
};

}  // namespace qinglan
