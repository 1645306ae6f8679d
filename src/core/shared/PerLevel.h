// Numbers that grow with a level: a skill's cost and reach, a creature's speed, a living skill's requirement. Each is
// authored inline in the template that holds it and evaluated on every use; the caller always names the level.
#pragma once

#include <cstdint>

namespace qinglan {

class Fields;

struct LinearInt {
    int32_t baseValue = 0;
    int32_t bonusPerLevel = 0;

    int32_t Get(int level) const;
    void Describe(Fields& f);
};

struct LinearLong {
    int64_t baseValue = 0;
    int64_t bonusPerLevel = 0;

    int64_t Get(int level) const;
    void Describe(Fields& f);
};

struct LinearFloat {
    float baseValue = 0;
    float bonusPerLevel = 0;

    float Get(int level) const;
    void Describe(Fields& f);
};

// multiplier × baseValue^(level − 1), rounded to the nearest whole number with halves to even. A result out of range
// throws std::overflow_error, which ends the operation that asked.
struct ExponentialInt {
    int32_t multiplier = 0;
    float baseValue = 0;

    int32_t Get(int level) const;
    void Describe(Fields& f);
};

struct ExponentialLong {
    int64_t multiplier = 0;
    float baseValue = 0;

    int64_t Get(int level) const;
    void Describe(Fields& f);
};

struct ExponentialFloat {
    float multiplier = 0;
    float baseValue = 0;

    float Get(int level) const;
    void Describe(Fields& f);
};

// 1 + 2 + … + level: what each level of a living skill asks. It has nothing to author.
struct ArithmeticProgressionSn {
    int32_t Get(int level) const;
    void Describe(Fields&) {}
};

}  // namespace qinglan
