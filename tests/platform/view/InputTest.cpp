/*
 * Feeds keys, touches and mouse events to a world's Input and checks what a frame makes of them.
 * Events given between frames are gathered and show up in the next one, so the tests queue their
 * events, run Frames and then ask. A pad with a collider records the pointer calls that reach it.
 */
#include "platform/view/Input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/view/Camera.h"
#include "platform/view/PointerListener.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

class Pad : public Component, public PointerListener {
public:
    std::string felt;

    void OnPointerDown() override { felt += "down "; }
    void OnPointerEnter() override { felt += "enter "; }
    void OnPointerUp() override { felt += "up "; }
};

class Controls : public testing::Test {
protected:
    TestWorld world{ContentOf(TypeRegistry{}.Add<Camera, CircleCollider, Pad>(), R"(
{name: Eye, Camera: {isMain: true}}
---
{name: Map, Camera: {size: 50}}
---
{name: Pad, CircleCollider: {radius: 0.5}, Pad: {}}
)")};
    // Has to stay below `world`, from which it is initialised.
    Input& input = Input::Of(world);
};

TEST_F(Controls, AKeyIsDownForExactlyTheNextFrame) {
    input.PressKey(Key::A);
    input.PressKey(Key::Space);
    input.ReleaseKey(Key::Space);
    input.Scroll(2);
    EXPECT_FALSE(input.KeyDown(Key::A));

    world.Frames();
    EXPECT_TRUE(input.KeyDown(Key::A) && input.KeyDown(Key::Space) && input.KeyUp(Key::Space));
    EXPECT_EQ(input.AxisRaw("Horizontal"), -1);
    EXPECT_EQ(input.AxisRaw("Mouse ScrollWheel"), 2);

    // A is still held, so pressing it again is no new down. With RightArrow the axis is -1 + 1 =
    // 0.
    input.PressKey(Key::A);
    input.PressKey(Key::RightArrow);
    world.Frames();
    EXPECT_FALSE(input.KeyDown(Key::A) || input.KeyUp(Key::Space) || input.KeyHeld(Key::Space));
    EXPECT_EQ(input.AxisRaw("Horizontal"), 0);
    EXPECT_EQ(input.AxisRaw("Mouse ScrollWheel"), 0);
}

TEST_F(Controls, AFingerIsFollowedUntilTheFrameAfterItLifts) {
    input.isInterfaceAt = [](Vec2 point) { return point.x < 100; };
    input.BeginTouch(1, {10, 10});
    input.BeginTouch(2, {200, 10});
    input.MoveTouch(2, {205, 10});
    input.MoveTouch(2, {207, 10});
    input.EndTouch(1);
    world.Frames();
    ASSERT_EQ(input.touches().size(), 2u);
    // Moves within a frame add up: 207 - 200 = 7. Finger 1 has lifted but is still listed for this
    // frame.
    EXPECT_EQ(input.touches()[1].delta, Vec2(7, 0));
    EXPECT_TRUE(input.IsPointerOverInterface(1));
    EXPECT_FALSE(input.IsPointerOverInterface(2) || input.IsPointerOverInterface());

    world.Frames();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].delta, Vec2(0, 0));
}

TEST_F(Controls, ThePointerLooksThroughTheMainCamera) {
    world.Make("Map");
    input.MoveMouse({712, 0});
    world.Frames();
    EXPECT_FALSE(input.pointerWorldPosition());

    world.Make("Eye", {10, 20});
    // x 712 lies one unit right of the camera's centre, and screen y 0 lies 5 units above it.
    EXPECT_EQ(input.pointerWorldPosition(), Vec2(11, 25));
}

TEST_F(Controls, APressReachesTheObjectUnderItUnlessTheInterfaceIsInTheWay) {
    const auto& camera = world.Make<Camera>("Eye");
    auto& first = world.Make<Pad>("Pad", {0, 2});
    auto& second = world.Make<Pad>("Pad", {3, 2});

    input.MoveMouse(camera.WorldToScreen({0, 2}));
    input.PressMouse();
    input.MoveMouse(camera.WorldToScreen({3, 2}));
    input.ReleaseMouse();
    // The second pad is under the mouse now, but a right press sends it no call.
    input.PressMouse(MouseButton::Right);
    world.Frames(2);
    // The release goes to the pad that was pressed, though the mouse has moved on to the other.
    EXPECT_EQ(first.felt, "enter down up ");
    EXPECT_EQ(second.felt, "enter ");

    first.felt = second.felt = "";
    input.isInterfaceAt = [](Vec2 point) { return point.x > 700; };
    // The mouse still rests on the second pad, now under the interface, so the press stops there;
    // the touch on the first pad is outside it.
    input.PressMouse();
    input.BeginTouch(0, camera.WorldToScreen({0, 2}));
    input.EndTouch(0);
    world.Frames();
    EXPECT_EQ(first.felt, "enter down up ");
    EXPECT_EQ(second.felt, "");
}

}  // namespace
}  // namespace qinglan
