/*
 * Keeps a brief effect object on its anchor frame by frame, and has the server remove it when its
 * time is up or the anchor is gone.
 */
#include "core/skills/effects/OneTimeTargetSkillEffect.h"

#include "core/entity/Entity.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void OneTimeTargetSkillEffect::Describe(Fields& f) {
    SkillEffect::Describe(f);
    f.value("effectType", effectType);
    f.value("time", time);
}

void OneTimeTargetSkillEffect::Start() {
    endTime = static_cast<float>(world().time().elapsed) + time;
}

void OneTimeTargetSkillEffect::Update() {
    if (effectType == EffectType::target && target) {
        object().SetPosition(EffectMountOf(*target));
    } else if (effectType == EffectType::self && caster) {
        object().SetPosition(EffectMountOf(*caster));
        object().SetRotation(AngleOf(caster->lookDirection));
    }

    if (!isServer()) return;
    // An effect of type noTarget has no anchor to lose: it stays where it was placed and only the
    // time ends it.
    const bool anchorGone =
        (effectType == EffectType::self && !caster) || (effectType == EffectType::target && !target);
    if (anchorGone || static_cast<float>(world().time().elapsed) > endTime) Destory();
}

}  // namespace qinglan
