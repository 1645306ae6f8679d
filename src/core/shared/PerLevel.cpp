/*
 * Evaluates the authored curves. Growth counts the steps above level 1, so level 1 gives the bare
 * base value of a linear curve and the bare multiplier of an exponential one. Whole-number linear
 * sums wrap on overflow, while exponential results bound for whole numbers go through checked
 * rounding.
 */
#include "core/shared/PerLevel.h"

#include <cmath>

#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

// The power is taken in single precision, as the rules' numbers were balanced with it.
float Power(float base, int level) {
    // Any base to the power 0 is 1, even a base of 0, so level 1 is well defined for unauthored
    // curves too.
    return std::pow(base, static_cast<float>(WrapSubtract(level, 1)));
}

}  // namespace

int32_t LinearInt::Get(int level) const {
    return WrapAdd(baseValue, WrapMultiply(bonusPerLevel, WrapSubtract(level, 1)));
}

void LinearInt::Describe(Fields& f) {
    f.value("baseValue", baseValue);
    f.value("bonusPerLevel", bonusPerLevel);
}

int64_t LinearLong::Get(int level) const {
    // The step count is widened first, so the product is formed in 64 bits.
    return WrapAdd(baseValue, WrapMultiply(bonusPerLevel, int64_t{WrapSubtract(level, 1)}));
}

void LinearLong::Describe(Fields& f) {
    f.value("baseValue", baseValue);
    f.value("bonusPerLevel", bonusPerLevel);
}

float LinearFloat::Get(int level) const {
    const float steps = static_cast<float>(WrapSubtract(level, 1));
    const float growth = bonusPerLevel * steps;
    return growth + baseValue;
}

void LinearFloat::Describe(Fields& f) {
    f.value("baseValue", baseValue);
    f.value("bonusPerLevel", bonusPerLevel);
}

// Multiplier 100 and base 1.5 at level 3 give 2.25 × 100 = 225.
int32_t ExponentialInt::Get(int level) const {
    const float value = Power(baseValue, level) * static_cast<float>(multiplier);
    return RoundChecked(double{value});
}

void ExponentialInt::Describe(Fields& f) {
    f.value("multiplier", multiplier);
    f.value("baseValue", baseValue);
}

int64_t ExponentialLong::Get(int level) const {
    // The multiplier becomes a float with 24 significant bits, so results above about 16.7 million
    // are approximate.
    const float value = Power(baseValue, level) * static_cast<float>(multiplier);
    return RoundCheckedToLong(double{value});
}

void ExponentialLong::Describe(Fields& f) {
    f.value("multiplier", multiplier);
    f.value("baseValue", baseValue);
}

float ExponentialFloat::Get(int level) const {
    return multiplier * Power(baseValue, level);
}

void ExponentialFloat::Describe(Fields& f) {
    f.value("multiplier", multiplier);
    f.value("baseValue", baseValue);
}

// Level 4 gives 4 × 5 / 2 = 10. One of two neighbouring numbers is even, so the halving is exact;
// the product wraps from level 46341 on.
int32_t ArithmeticProgressionSn::Get(int level) const {
    return WrapMultiply(level, WrapAdd(level, 1)) / 2;
}

}  // namespace qinglan
