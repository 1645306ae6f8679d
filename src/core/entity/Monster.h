// A creature of the wild with a state machine of its own: it wanders, chases, leashes, dies and respawns, and pays
// its rewards, multiplied by its type, to whoever killed it.
#pragma once

#include "core/entity/Entity.h"

namespace qinglan {

class Player;

// The value is also the multiplier of the monster's rewards.
enum class MonsterType : int32_t { normal = 1, elite = 3, hero = 6, boss = 10 };

constexpr auto NamesOf(MonsterType) {
    return std::array{Named{MonsterType::normal, "normal"}, Named{MonsterType::elite, "elite"},
                      Named{MonsterType::hero, "hero"}, Named{MonsterType::boss, "boss"}};
}

class Monster : public Entity {
public:
    Synced<Ref<Entity>> killedBy{this};
    Synced<Ref<Player>> attackedBy{this};  // the first player to hit it owns its loot
    Synced<MonsterType> monsterType{this, MonsterType::normal};
    int32_t minlevel = 1;
    int32_t maxlevel = 1;
    int32_t rewardExperience = 10;
};

}  // namespace qinglan
