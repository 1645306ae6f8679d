// The player's skills. On the owning client a wish to use a skill becomes a use command, a walk into range or a
// skill queued behind the running one; the server only records which skill to cast and where it aims, and the
// player's state machine starts the cast. Skill experience, earned on monster kills, learns and upgrades skills.
#pragma once

#include <optional>

#include <cstdint>
#include <string_view>

#include "core/skills/Skills.h"

namespace qinglan {

class Level;
class Movement;
class Player;

class PlayerSkills : public Skills {
public:
    Ref<Level> level;
    Ref<Movement> movement;
    Synced<int64_t> skillExperience{this};
    Vec2 currentSkillDirection{0, -1};  // the aim of the last accepted use command

    Command<int32_t, Vec2, Vec2> CmdUse{this, "CmdUse", &PlayerSkills::Use};
    Command<int32_t> CmdUpgrade{this, "CmdUpgrade", &PlayerSkills::Upgrade};

    void Describe(Fields& f) override;
    void OnStartServer() override;

    void TryUse(int32_t skillIndex, bool ignoreState = false);

    bool CanUpgrade(const Skill& skill) const;
    bool HasLearnedWithLevel(std::string_view skillName, int32_t skillLevel) const;
    bool HasLearned(std::string_view skillName) const { return HasLearnedWithLevel(skillName, 1); }

    void OnKilledEnemy(Entity* victim);

    // Player skills go where the client aimed, not where the player looks.
    Vec2 SkillDirection() const override { return currentSkillDirection; }

    // Called by the state machine when a cast has run its course: a use that came while it ran is taken up now.
    void TakeUpQueuedUse(const Skill& finished);

private:
    struct QueuedUse {
        int32_t skillIndex = -1;
        Vec2 direction{};
        Vec2 mousePosition{};
        double during = 0;  // the end of the cast it came in, which it waits for
    };
    std::optional<QueuedUse> _queuedUse;

    Player& player() const;
    bool AcceptsSkillCommands() const;

    void Use(int32_t skillIndex, Vec2 direction, Vec2 mousePosition);
    void Upgrade(int32_t skillIndex);
};

}  // namespace qinglan
