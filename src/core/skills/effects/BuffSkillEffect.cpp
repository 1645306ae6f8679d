#include "core/skills/effects/BuffSkillEffect.h"

#include <algorithm>

#include "core/entity/Entity.h"
#include "core/skills/Skills.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void BuffSkillEffect::Describe(Fields& f) {
    SkillEffect::Describe(f);
    f.value("buffName", buffName);
}

void BuffSkillEffect::Update() {
    const int index = target && target->skills ? target->skills->GetBuffIndexByName(buffName.value()) : -1;
    if (index != -1) {
        const double end = target->skills->buffs[index].buffTimeEnd;
        const auto remaining = static_cast<float>(std::max(end - now(), 0.0));
        // A remaining time that grew means the buff was cast again, and that cast has a glow of its own.
        if (remaining <= lastRemainingTime) {
            object().SetPosition(target->collider ? target->collider->bounds().center() : target->position());
            lastRemainingTime = remaining;
            return;
        }
    }
    Destory();
}

}  // namespace qinglan
