/*
 * Turns a level into three stored rates, then answers the bonus getters from those rates, the
 * rank's factors and the live level. OnValidate asks the rank for its RateLevel and passes it to
 * ComputeRates, which has to happen before the getters give useful numbers. After that a level
 * gained raises the flat and accuracy bonuses, while the stored rates stay put.
 */
#include "core/combat/MonsterRankBonus.h"

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

constexpr int32_t levelsPerRate = 5;
constexpr int32_t levelsPerStep = 30;
// Has to stay levelsPerStep / levelsPerRate, here 30 / 5, or the remainder in ComputeRates goes
// wrong.
constexpr int32_t stepsPerTier = 6;
constexpr int32_t poolFactor = 10;

}  // namespace

void MonsterRankBonus::Describe(Fields& f) {
    f.link("level", level);
    // OnValidate overwrites the three rates, so values written for them by hand do not last.
    f.value("levelRate", levelRate);
    f.value("AntiRate", AntiRate);
    f.value("intAntiRate", intAntiRate);
}

void MonsterRankBonus::OnValidate(Validation&) {
    ComputeRates(RateLevel());
}

void MonsterRankBonus::ComputeRates(int32_t rateLevel) {
    // Every thirty levels the anti rate climbs faster: a step adds one more per five levels than the one before.
    levelRate = rateLevel / levelsPerRate;
    const int32_t steps = rateLevel / levelsPerStep;
    const int32_t rest = levelRate - stepsPerTier * steps;
    // The bracket times steps is always even, so the halving loses nothing. Level 70 gives
    // levelRate 14, steps 2, rest 2 and climb 2 × (3 × 2 + 4 × 1) / 2 = 10, so intAntiRate is 24
    // and AntiRate 0.24.
    const int32_t climb = steps * ((steps + 1) * rest + (stepsPerTier - rest) * (steps - 1)) / 2;
    intAntiRate = levelRate + climb;
    AntiRate = static_cast<float>(intAntiRate) / 100.0f;
}

int32_t MonsterRankBonus::currentLevel() const {
    return level->current;
}

int32_t MonsterRankBonus::FlatBonus() const {
    return WrapMultiply(levelRate, currentLevel());
}

float MonsterRankBonus::PercentBonus() const {
    return static_cast<float>(levelRate + factors().percent);
}

int32_t MonsterRankBonus::GetHealthBonus() const {
    return WrapMultiply(FlatBonus(), poolFactor);
}

int32_t MonsterRankBonus::GetHealthRecoveryBonus() const {
    return WrapMultiply(levelRate, factors().recovery);
}

float MonsterRankBonus::GetHealthBonusPercent() const {
    const RankFactors rank = factors();
    // A boss with levelRate 14 gets 14 × 7 + 500 = 598.
    return static_cast<float>(WrapAdd(WrapMultiply(levelRate, rank.recovery), rank.poolPercent));
}

// The rates are worked out at load and the factors are the rank's: only the level changes.
void MonsterRankBonus::TellOnChange(Energy& pool) {
    if (level) pool.Watch(level->current);
}

float MonsterRankBonus::GetCriticalChanceBonus() const {
    return AntiRate * factors().chance;
}

int32_t MonsterRankBonus::GetAccuracyBonus() const {
    const int32_t current = currentLevel();
    const int32_t share = factors().accuracyShare;
    // A share of 0 must skip the division. At level 70 a share of 5 gives 70 + 14 = 84.
    return share == 0 ? current : WrapAdd(current, current / share);
}

int32_t BossBonus::RateLevel() const {
    return level ? level->current.value() : 0;
}

void EliteMonsterBonus::Describe(Fields& f) {
    f.link("monster", monster);
    MonsterRankBonus::Describe(f);
}

// The factors follow the kind that the monster rolled at its spawn.
void EliteMonsterBonus::TellOnChange(Energy& pool) {
    // The base call keeps the watch on the level, which the elite's bonuses need as well.
    MonsterRankBonus::TellOnChange(pool);
    if (monster) pool.Watch(monster->monsterType);
}

RankFactors EliteMonsterBonus::factors() const {
    if (monster->monsterType == MonsterType::elite) return {1.1f, 15, 5, 30, 2, 100};
    return {1, 0, 0, 30, 1, 0};
}

int32_t EliteMonsterBonus::RateLevel() const {
    return monster ? monster->maxlevel : 0;
}

int32_t SmallBossBonus::RateLevel() const {
    // Takes the highest level, not the current one as the two other boss ranks do.
    return level ? level->max : 0;
}

int32_t WorldBossBonus::RateLevel() const {
    return level ? level->current.value() : 0;
}

}  // namespace qinglan
