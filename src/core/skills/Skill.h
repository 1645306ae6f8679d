// What a creature holds of a skill or a buff: which template, at which level, and the network times at which its
// cast, effect, cooldown or buff ends. Everything else is read from the template at that level.
#pragma once

#include <cstdint>
#include <string>

#include "core/skills/ScriptableSkill.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Asset.h"

namespace qinglan {

class BuffSkill;
class Entity;
class Sprite;
class World;

struct Skill {
    AssetKey<ScriptableSkill> hash;
    int32_t level = 0;
    double castTimeEnd = 0;
    double effectTimeEnd = 0;
    double cooldownEnd = 0;

    static constexpr auto wire =
        std::tuple{&Skill::hash, &Skill::level, &Skill::castTimeEnd, &Skill::effectTimeEnd, &Skill::cooldownEnd};

    Skill() = default;
    // Ready at once; learned when the template says so.
    Skill(const ScriptableSkill& data, double now);

    bool operator==(const Skill&) const = default;

    // Throws when the hash names no template.
    const ScriptableSkill& data() const;
    const std::string& name() const;
};

struct Buff {
    AssetKey<ScriptableSkill> hash;
    int32_t level = 0;
    double buffTimeEnd = 0;

    static constexpr auto wire = std::tuple{&Buff::hash, &Buff::level, &Buff::buffTimeEnd};

    Buff() = default;
    Buff(const BuffSkill& data, int32_t level, double now);

    bool operator==(const Buff&) const = default;

    // Throws when the hash names no template, or one that is not a buff.
    const BuffSkill& data() const;
    const std::string& name() const;
};

}  // namespace qinglan
