// The player's experience: what each level asks, and the share of a monster kill that the player earns, balanced by
// the levels between them and raised by the player's experience bonus.
#pragma once

#include <string>

#include "core/vitals/Level.h"

namespace qinglan {

class Entity;
class Player;
class PlayerChat;

class PlayerExperience : public Experience {
public:
    Ref<Player> player;
    Ref<PlayerChat> chat;

    void Describe(Fields& f) override;

    int64_t ExperienceFormula(int level) const override;
    // Percent: the skills' bonus, and ten for every VIP level.
    int32_t expBonus() const;
    void OnKilledEnemy(Entity* victim);

    // "获得100经验", or "获得100+10经验" for a player with a bonus.
    static std::string RewardLine(int32_t share, int32_t bonus, int32_t expBonus);
};

}  // namespace qinglan
