/*
 * Checks how a value authored as a base and a step or multiplier comes out at a given level, at
 * ordinary levels and at the edges of its number type. Linear kinds wrap, exponential kinds throw.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/shared/PerLevel.h"

namespace qinglan {
namespace {

TEST(PerLevel, LinearKindsStartAtTheirBaseAndStepOncePerLevel) {
    const LinearInt damage{10, 5};
    EXPECT_EQ(damage.Get(1), 10);
    EXPECT_EQ(damage.Get(3), 20);
    // Levels below 1 are not clamped: 10 + 5 * (0 - 1) is 5, and level -2 takes three steps down.
    EXPECT_EQ(damage.Get(0), 5);
    EXPECT_EQ(damage.Get(-2), -5);

    EXPECT_EQ((LinearLong{1, 1 << 30}).Get(5), (int64_t{1} << 32) + 1);  // wider than 32 bits, without wrapping
    EXPECT_EQ((LinearInt{0, 1 << 30}).Get(5), 0);  // and 32 bits wrap

    const LinearFloat speed{3, 0.1f};
    EXPECT_FLOAT_EQ(speed.Get(1), 3);
    EXPECT_FLOAT_EQ(speed.Get(11), 0.1f * 10 + 3);
}

TEST(PerLevel, ExponentialKindsRoundHalvesToEven) {
    struct Case {
        ExponentialInt value;
        int level;
        int expected;
    };
    // 3 * 1.5 is 4.5 and goes down to 4, while 7.5 goes up to 8. A multiplier of 0 still gives the
    // base at level 1, as its power there is 0.
    for (const Case& c : {Case{{100, 1.5f}, 1, 100}, Case{{100, 1.5f}, 2, 150}, Case{{100, 1.5f}, 3, 225},
                          Case{{3, 1.5f}, 2, 4}, Case{{5, 1.5f}, 2, 8}, Case{{7, 0}, 1, 7}}) {
        EXPECT_EQ(c.value.Get(c.level), c.expected) << c.value.multiplier << " at level " << c.level;
    }
    EXPECT_EQ((ExponentialLong{3, 2}).Get(34), int64_t{3} << 33);
    EXPECT_FLOAT_EQ((ExponentialFloat{2, 0.5f}).Get(3), 0.5f);
}

TEST(PerLevel, AnExponentialBeyondItsRangeEndsTheOperation) {
    EXPECT_THROW((ExponentialInt{std::numeric_limits<int32_t>::max(), 2}).Get(2), std::overflow_error);
    EXPECT_THROW((ExponentialLong{1, 10}).Get(40), std::overflow_error);
}

TEST(PerLevel, TheProgressionSumsTheLevels) {
    const ArithmeticProgressionSn requirement;
    EXPECT_EQ(requirement.Get(0), 0);
    EXPECT_EQ(requirement.Get(1), 1);
    EXPECT_EQ(requirement.Get(2), 3);
    EXPECT_EQ(requirement.Get(10), 55);
    // 46340 * 46341 is 2147441940, just within 32 signed bits before it is halved.
    EXPECT_EQ(requirement.Get(46'340), 1'073'720'970);
}

}  // namespace
}  // namespace qinglan
