/*
 * Turns gained experience into levels and scales kill rewards by the gap between two levels.
 * Experience::SetCurrent pays the derived class's ExperienceFormula for each level gained and
 * writes the new level to the linked Level, which changes what the next step costs. The level link
 * must be set before experience is added or read as a percentage.
 */
#include "core/vitals/Level.h"

#include <cstdlib>

#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void Level::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("current", current);
    f.value("max", max);
}

void Level::OnValidate(Validation&) {
    if (current < 1) current.SetSilently(1);
    if (current > max) current.SetSilently(max);
}

void Experience::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("level", level);
    f.value("onLevelUp", onLevelUp);
}

void Experience::SetCurrent(int64_t value) {
    if (value < _current) {
        _current = std::max(value, int64_t{0});
        return;
    }
    _current = value;
    // With the formula of PlayerExperience, 250 at level 1 pays 100, then 130, and ends at level 3
    // with 20 left. The cost is subtracted before the level rises, since the formula would
    // otherwise ask the next level's price.
    while (_current >= ExperienceFormula(level->current) && level->current < level->max) {
        _current -= ExperienceFormula(level->current);
        level->current += 1;
        onLevelUp.Invoke();
    }
    // Only at the highest level can anything be left over, and it is lost.
    if (_current > ExperienceFormula(level->current)) _current = ExperienceFormula(level->current);
}

float Experience::Percent() const {
    const int64_t value = current();
    const int64_t requirement = max();
    return value != 0 && requirement != 0 ? static_cast<float>(value) / static_cast<float>(requirement) : 0;
}

int32_t Experience::BalanceExperienceReward(int32_t reward, int32_t attackerLevel, int32_t victimLevel,
                                            int32_t maxLevelDifference) {
    const int32_t difference = std::abs(WrapSubtract(victimLevel, attackerLevel));
    const int32_t beyond = difference - maxLevelDifference;
    const auto scaled = [reward](float factor) { return RoundHalfEven(double{factor * static_cast<float>(reward)}); };

    // The bands join without a jump: with a limit of 5, gaps of 10, 15, 20 and 25 pay 90%, 70%,
    // 40% and 0%. A reward of 100 at a gap of 8 has beyond = 3 and pays 94.
    if (difference < maxLevelDifference) return reward;
    if (difference <= maxLevelDifference + 5) return scaled(1.0f - 0.02f * static_cast<float>(beyond));
    if (difference <= maxLevelDifference + 10) return scaled(0.9f - 0.04f * static_cast<float>(beyond - 5));
    if (difference <= maxLevelDifference + 15) return scaled(0.7f - 0.06f * static_cast<float>(beyond - 10));
    if (difference <= maxLevelDifference + 20) return scaled(0.4f - 0.08f * static_cast<float>(beyond - 15));
    return 0;
}

}  // namespace qinglan
