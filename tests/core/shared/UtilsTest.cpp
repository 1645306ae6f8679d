/*
 * Pins the exact results of the shared helpers for text, numbers, vectors, lists, colours and
 * distances. Most cases are plain calls compared with literal values, so a change in rounding,
 * wrapping or fallback shows at once. Only the distance test needs a world, which it builds from
 * one small collider template.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/shared/Utils.h"
#include "platform/physics/Collider.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

TEST(Utils, TheNameHashIsTheSameEverywhereAndWraps) {
    EXPECT_EQ(Extensions::GetStableHashCode(""), 23);
    // The hash starts at 23 and takes each character as hash * 31 + character: 23 * 31 + 97 is
    // 810.
    EXPECT_EQ(Extensions::GetStableHashCode("a"), 810);
    EXPECT_EQ(Extensions::GetStableHashCode("abc"), 781547);
    EXPECT_EQ(Extensions::GetStableHashCode("Skeleton"), -824355452);
}

TEST(Utils, NumbersFromTextAreZeroWhenTheyAreNoNumbers) {
    EXPECT_EQ(Extensions::ToInt(" -42 "), -42);
    EXPECT_EQ(Extensions::ToInt("4x"), 0);
    // Too large for 32 bits, so it counts as no number instead of being cut off; ToLong can hold
    // it.
    EXPECT_EQ(Extensions::ToInt("99999999999"), 0);
    EXPECT_EQ(Extensions::ToLong("99999999999"), 99'999'999'999);
}

TEST(Utils, DurationsReadAsTheirLargestParts) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Parts that are zero are left out, and only seconds carry a fraction, with two digits.
    // 90061.5 is 86400 + 3600 + 60 + 1.5. Nothing and negative times both read as 0s.
    for (const Case& c : {Case{0, "0s"}, Case{-3, "0s"}, Case{45, "45s"}, Case{90, "1m 30s"}, Case{3600, "1h"},
                          Case{3661, "1h 1m 1s"}, Case{86400, "1d"}, Case{1.5f, "1.50s"}, Case{0.25f, "0.25s"},
                          Case{60.5f, "1m 0.50s"}, Case{1.05f, "1.05s"}, Case{90061.5f, "1d 1h 1m 1.50s"}}) {
        EXPECT_EQ(Utils::PrettySeconds(c.seconds), c.text) << c.seconds;
    }
}

TEST(Utils, ThePasswordHashIsFortyHexDigits) {
    EXPECT_EQ(Utils::PBKDF2Hash("青岚", "salt-alice"), "BC315FB96BDBACB0357B592693F8B8C591018B33");
}

TEST(Utils, FacingsFallBackOnlyForAVectorWithoutDirection) {
    const Vec2 down{0, -1};
    EXPECT_EQ(Utils::FreeVector2({}, down), down);
    // The length of {3, 4} is 5, so the result is the same direction at length 1.
    EXPECT_EQ(Utils::FreeVector2({3, 4}, down), Vec2(0.6f, 0.8f));

    EXPECT_EQ(Utils::OrthonormalVector2({}, down), down);
    EXPECT_EQ(Utils::OrthonormalVector2({std::sqrt(3.0f), 1}, down), Vec2(1, 0));  // 30° up is still right
    // The larger component picks the axis and its sign the side.
    EXPECT_EQ(Utils::OrthonormalVector2({1, 3}, down), Vec2(0, 1));
    EXPECT_EQ(Utils::OrthonormalVector2({-1, -0.2f}, down), Vec2(-1, 0));

    EXPECT_EQ(Utils::Clamp(5, 10, 0), 10);  // the lower bound is tested first
    EXPECT_EQ(Utils::ParseLastNoun("PlayerInventory"), "Inventory");
    // The last noun starts at the last capital, and here there is none.
    EXPECT_EQ(Utils::ParseLastNoun("lower"), "");
}

TEST(Utils, ListsAndColoursAsTheInterfaceWritesThem) {
    EXPECT_FALSE(Extensions::HasDuplicates(std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(Extensions::HasDuplicates(std::vector<int>{3, 1, 3}));
    const std::vector<std::string> names{"Slime", "Wolf", "Slime", "Bat", "Wolf", "Slime"};
    // Each repeated key is reported once, in the order of first appearance, though Slime occurs
    // three times.
    EXPECT_EQ(Extensions::FindDuplicates(names, [](const std::string& name) { return name; }),
              (std::vector<std::string>{"Slime", "Wolf"}));

    EXPECT_EQ(ExtendeUtils::DecToHex(10), "0A");
    EXPECT_EQ(ExtendeUtils::DecToHex(255), "FF");
    EXPECT_EQ(ExtendeUtils::FloatNormToHex(0.5f), "80");  // 127.5 goes to the even neighbour
    // The alpha of 0.25 is left out of the text.
    EXPECT_EQ(ExtendeUtils::GetStringFromColor({1, 0.5f, 0, 0.25f}), "FF8000");
    EXPECT_TRUE(ExtendeUtils::ToBool(ExtendeUtils::ToInt(true)));
    // Unlike in a C++ condition, a number other than 0 is not enough to be true.
    EXPECT_FALSE(ExtendeUtils::ToBool(2));
}

TEST(Utils, RangesAreMeasuredBetweenEdgesAndTiesGoToTheFirst) {
    const TypeRegistry types = TypeRegistry{}.Add<CircleCollider>();
    TestWorld world{ContentOf(types, "name: Ball\nCircleCollider: { radius: 0.5 }\n")};
    const Collider& a = *world.Make("Ball", {0, 0}).Get<Collider>();
    const Collider& touching = *world.Make("Ball", {1, 0}).Get<Collider>();
    const Collider& far = *world.Make("Ball", {4, 0}).Get<Collider>();
    // Overlapping colliders are at distance 0, not at a negative one.
    EXPECT_FLOAT_EQ(Utils::ClosestDistance(a, a), 0);
    EXPECT_FLOAT_EQ(Utils::ClosestDistance(a, touching), 0);
    // The centres are 4 apart and each radius takes off 0.5.
    EXPECT_NEAR(Utils::ClosestDistance(a, far), 3, 1e-4);

    Object* const places[] = {&far.object(), &touching.object(), &a.object()};
    // Both far and touching are 1.5 away from here, and far comes first in the list. The next
    // point lies midway between touching and a in the same way.
    EXPECT_EQ(Utils::GetNearestTransform(places, {2.5f, 0}), &far.object());
    EXPECT_EQ(Utils::GetNearestTransform(places, {0.5f, 0}), &touching.object());
    EXPECT_EQ(Utils::GetNearestTransform({}, {}), nullptr);
}

}  // namespace
}  // namespace qinglan
