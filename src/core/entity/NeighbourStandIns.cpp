// Weak stand-ins for the combat values that the player's combat power reads, so that this part of the world links
// on its own. The real definitions replace them wherever they are linked; delete this file once they are.
#include "core/combat/Combat.h"

namespace qinglan {

[[gnu::weak]] int32_t Combat::ATK() const {
    return baseATK;
}
[[gnu::weak]] int32_t Combat::PATK() const {
    return basePATK;
}
[[gnu::weak]] int32_t Combat::MATK() const {
    return baseMATK;
}
[[gnu::weak]] int32_t Combat::defense() const {
    return baseDefense;
}
[[gnu::weak]] int32_t Combat::critDamage() const {
    return baseCritDamage;
}
[[gnu::weak]] int32_t Combat::accuracy() const {
    return baseAccuracy;
}
[[gnu::weak]] int32_t Combat::dodge() const {
    return baseDodge;
}
[[gnu::weak]] float Combat::blockChance() const {
    return baseBlockChance;
}
[[gnu::weak]] float Combat::criticalChance() const {
    return baseCriticalChance;
}
[[gnu::weak]] float Combat::antiBlockPercentBonus() const {
    return baseAntiBlockChance;
}
[[gnu::weak]] float Combat::antiCritPercentBonus() const {
    return baseAntiCritChance;
}

}  // namespace qinglan
