// A turn over a time: its easing, its listeners, and that it goes the whole way it is given.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/content/TypeRegistry.h"
#include "platform/view/Tween.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

TEST(Tween, TheEasingStartsAndEndsSlowAndMeetsHalfwayAtTheMiddle) {
    struct Case {
        float t, eased;
    };
    for (const Case& c : {Case{0, 0}, Case{0.25f, 0.03125f}, Case{0.5f, 0.5f}, Case{0.75f, 0.96875f}, Case{1, 1},
                          Case{-1, 0}, Case{2, 1}}) {
        EXPECT_FLOAT_EQ(EaseInOutQuart(c.t), c.eased) << c.t;
    }
    // Mirrored about the middle.
    for (const float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(EaseInOutQuart(t) + EaseInOutQuart(1 - t), 1, 1e-6);
}

TEST(Tween, ARotationTurnsEveryWholeTurnAndTellsEachFrameAndItsEnd) {
    TestWorld world{ContentOf(TypeRegistry{}.Add<Tween>(), "name: Nothing")};
    Object& disc = world.CreateObject("Disc");
    auto& tween = disc.Add<Tween>();
    disc.SetLocalRotation(30);
    std::vector<float> seen;
    int ended = 0;
    tween.RotateTo(
        30 + 720, 1, [&](float angle) { seen.push_back(angle); }, [&] { ++ended; });
    world.Run(0.5);
    EXPECT_TRUE(tween.IsRunning());
    EXPECT_NEAR(disc.localRotation(), 30 + 360, 15);  // halfway in time is halfway round
    world.Run(0.6);
    EXPECT_FALSE(tween.IsRunning());
    EXPECT_FLOAT_EQ(disc.localRotation(), 750);
    EXPECT_EQ(ended, 1);
    ASSERT_GE(seen.size(), 40U);
    EXPECT_FLOAT_EQ(seen.back(), 750);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    // Slow at the start: the first tenth of the time turns far less than a tenth of the way.
    EXPECT_LT(seen[4] - 30, 0.01f * 720);
}

}  // namespace
}  // namespace qinglan
