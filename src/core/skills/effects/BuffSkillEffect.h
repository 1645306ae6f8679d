// The glow that follows a buffed creature for as long as its buff lasts. A new cast of the same buff places a new
// glow, so the old one goes as soon as it sees the buff refreshed.
#pragma once

#include <limits>
#include <string>

#include "core/skills/effects/SkillEffect.h"

namespace qinglan {

class BuffSkillEffect : public SkillEffect {
public:
    float lastRemainingTime = std::numeric_limits<float>::infinity();
    Synced<std::string> buffName{this};

    void Describe(Fields& f) override;
    void Update() override;
};

}  // namespace qinglan
