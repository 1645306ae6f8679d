// A short flash on the caster, on the target or where it was placed: what heals and strikes look like.
#pragma once

#include "core/skills/effects/SkillEffect.h"
#include "platform/base/Names.h"

namespace qinglan {

enum class EffectType : int32_t { self = 0, target = 1, noTarget = 2 };

constexpr auto NamesOf(EffectType) {
    return std::array{Named{EffectType::self, "self"}, Named{EffectType::target, "target"},
                      Named{EffectType::noTarget, "noTarget"}};
}

class OneTimeTargetSkillEffect : public SkillEffect {
public:
    EffectType effectType = EffectType::self;
    float time = 1;
    float endTime = 0;

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;
};

}  // namespace qinglan
