/*
 * Checks where anchored boxes land, which objects hear a pointer and in what order, how a button
 * clicks and tints, and what the painter draws first. The fixture builds one canvas from YAML,
 * whose Probe components write each call they get into a list held by the world's Heard service,
 * and the tests compare that list. Input is fed in steps, and a Frame after each step paints and
 * then runs the world, so that events meet boxes that are up to date. Tests that need other
 * content make a world of their own and must take Input and Painter from that one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "platform/scene/Fields.h"
#include "platform/view/Camera.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/EventSystem.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Painter.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"

#include "support/TestWorld.h"

namespace qinglan {
namespace {

using testing::ElementsAre;

// Held as a service of the world, so that all probes of one world write to the same list, in the
// order in which they are called.
struct Heard {
    std::vector<std::string> lines;
};

// Writes down every pointer call that reaches it, by the name of its object.
class Probe : public Component,
              public PointerEnterHandler,
              public PointerExitHandler,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler,
              public DragHandler,
              public DropHandler {
public:
    // Gives lines such as "Inner down -1". The mouse shows up as pointer -1, a touch under the
    // number it was begun with.
    void Note(std::string_view what, const PointerData& data) {
        world().Service<Heard>().lines.push_back(fmt::format("{} {} {}", name(), what, data.pointerId));
    }
    void OnPointerEnter(const PointerData& d) override { Note("enter", d); }
    void OnPointerExit(const PointerData& d) override { Note("exit", d); }
    void OnPointerDown(const PointerData& d) override { Note("down", d); }
    void OnPointerUp(const PointerData& d) override { Note("up", d); }
    void OnPointerClick(const PointerData& d) override { Note("click", d); }
    void OnBeginDrag(const PointerData& d) override { Note("begin", d); }
    void OnDrag(const PointerData& d) override { Note("drag", d); }
    void OnEndDrag(const PointerData& d) override { Note("end", d); }
    void OnDrop(const PointerData& d) override { Note("drop", d); }
};

// At the reference size Left spans (100, 100) to (300, 300), Inner (150, 150) to (250, 250) and
// Right (600, 100) to (800, 300). The pointer tests pick their points from these boxes, so moving
// one changes what they hit.
constexpr std::string_view fixture = R"(
name: Ui
RectTransform: { anchor: Stretch }
CanvasScaler: { referenceResolution: [1280, 720], matchWidthOrHeight: 0.5 }
children:
  Corner:
    RectTransform: { anchor: TopRight, offset: [-10, 10], size: [200, 100] }
    Image: { color: "#FF0000" }
  Margin:
    RectTransform: { anchor: Stretch, size: [-20, -20] }
  Bar:
    RectTransform: { anchor: BottomStretch, size: [0, 50] }
  Left:
    RectTransform: { anchor: TopLeft, offset: [100, 100], size: [200, 200] }
    Image: { color: "#00FF00" }
    Probe: {}
    children:
      Inner:
        RectTransform: { anchor: Center, size: [100, 100] }
        Image: { color: "#0000FF" }
        Probe: {}
      Glass:
        RectTransform: { anchor: Stretch }
        Image: { color: "#FFFFFF20", raycastTarget: false }
  Right:
    RectTransform: { anchor: TopLeft, offset: [600, 100], size: [200, 200] }
    Image: { color: "#00FF00" }
    Probe: {}
)";

class Widgets : public testing::Test {
protected:
    // Probe has to be among the types before the fixture is read, since the YAML names it. The
    // screen starts at the reference resolution, where one canvas unit is one pixel.
    Widgets() : world(ContentOf(GameTypes().Add<Probe>(), std::string{fixture})) {
        Screen::Of(world).size = {1280, 720};
    }

    // Makes the canvas on the first call and hands back the same object afterwards. Pointer tests
    // call it before their first Frame, so that there is something to hit.
    Object& Ui() {
        if (!ui) ui = &world.Make("Ui");
        return *ui;
    }
    // Paints before it reads, so that a screen size set just before the call is taken into
    // account.
    Bounds Rect(std::string_view path) {
        Painter::Of(world).Paint(drawn);
        return Ui().Find(path)->Get<RectTransform>()->screenRect();
    }
    // The paint comes first, so that a box moved since the last frame is in its new place when the
    // pointers are handled.
    void Frame() {
        Painter::Of(world).Paint(drawn);
        world.Frames();
    }

    TestWorld world;
    Object* ui = nullptr;
    DrawList drawn;
    // Refers into the world, so it must stay declared after it: members are initialized in the
    // order of their declaration.
    std::vector<std::string>& heard = world.Service<Heard>().lines;
};

void ExpectBox(const Bounds& box, Vec2 min, Vec2 max) {
    EXPECT_NEAR(box.min.x, min.x, 0.01f);
    EXPECT_NEAR(box.min.y, min.y, 0.01f);
    EXPECT_NEAR(box.max.x, max.x, 0.01f);
    EXPECT_NEAR(box.max.y, max.y, 0.01f);
}

TEST_F(Widgets, AnchorsPlaceBoxesOnTheReferenceScreenAndScaleWithIt) {
    // The offset counts from the anchored corner: the right edge is 1280 - 10 = 1270 and the left
    // one 1270 - 200 = 1070.
    ExpectBox(Rect("Corner"), {1070, 10}, {1270, 110});
    // On a stretched axis the size is added to the parent's: 1280 - 20 = 1260 wide and centred,
    // which leaves 10 on each side.
    ExpectBox(Rect("Margin"), {10, 10}, {1270, 710});
    ExpectBox(Rect("Bar"), {0, 670}, {1280, 720});  // a bottom stretch pivots on its bottom edge
    ExpectBox(Rect("Left/Inner"), {150, 150}, {250, 250});

    // A wide phone: the blend of width and height gives a scale between them, and the right edge stays right.
    Screen::Of(world).size = {2340, 1080};
    Painter::Of(world).Paint(drawn);
    const float scale = Ui().Get<CanvasScaler>()->scaleFactor();
    // With a match of 0.5 the scale is the geometric mean of both ratios: 1.828 for the width and
    // 1.5 for the height give about 1.656.
    EXPECT_NEAR(scale, std::sqrt(2340.0f / 1280 * 1080.0f / 720), 1e-4f);
    ExpectBox(Rect("Corner"), {2340 - 210 * scale, 10 * scale}, {2340 - 10 * scale, 110 * scale});
    ExpectBox(Rect("Margin"), {10 * scale, 10 * scale}, {2340 - 10 * scale, 1080 - 10 * scale});

    // Narrower but taller than the reference: ratios of 0.8 and 1.067 give a scale of about 0.924,
    // and the corner must still keep its scaled distance from the right edge.
    Screen::Of(world).size = {1024, 768};
    const Bounds corner = Rect("Corner");
    EXPECT_NEAR(corner.max.x, 1024 - 10 * Ui().Get<CanvasScaler>()->scaleFactor(), 0.01f);
}

TEST_F(Widgets, PointersEnterPressClickAndExitTheTopmostTarget) {
    Ui();
    Input& input = Input::Of(world);
    Frame();
    input.MoveMouse({200, 200});  // over Inner, within Left; Glass lets the pointer through
    Frame();
    input.PressMouse();
    Frame();
    input.ReleaseMouse();
    Frame();
    input.MoveMouse({700, 200});
    Frame();
    // Enter runs from the outer object to the inner one and exit the other way round, while down,
    // up and click reach only the topmost. Left hears no press, although the pointer is within it
    // too.
    EXPECT_THAT(heard, ElementsAre("Left enter -1", "Inner enter -1", "Inner down -1", "Inner up -1", "Inner click -1",
                                   "Inner exit -1", "Left exit -1", "Right enter -1"));
    EXPECT_EQ(EventSystem::Of(world).WidgetAt({200, 200}), Ui().Find("Left/Inner"));
    // The canvas covers this point but has no Image, so there is nothing to hit.
    EXPECT_EQ(EventSystem::Of(world).WidgetAt({5, 5}), nullptr);

    // A window that moves away from under a pointer standing still is left at once.
    heard.clear();
    // Right now begins at 1000 while the mouse rests at 700. No input is fed, so the exit has to
    // come from testing the pointer anew in the frame.
    Ui().Find("Right")->Get<RectTransform>()->anchoredPosition.x += 400;
    Frame();
    EXPECT_THAT(heard, ElementsAre("Right exit -1"));
}

TEST_F(Widgets, ADragIsDroppedBeforeItEndsAndClicksNothing) {
    Ui();
    Input& input = Input::Of(world);
    Frame();
    // Inside Left but outside Inner, which begins at 150, so Left itself is the one pressed.
    input.BeginTouch(3, {110, 110});
    Frame();
    input.MoveTouch(3, {113, 110});  // within the threshold: still a press
    Frame();
    input.MoveTouch(3, {700, 110});
    Frame();
    input.EndTouch(3);
    Frame();
    // The release goes to Left, where the press began, though the finger is over Right by then.
    // Right hears the drop before Left hears the end, and a lifted finger also leaves what it was
    // over. No click may appear.
    EXPECT_THAT(heard, ElementsAre("Left enter 3", "Left down 3", "Left exit 3", "Right enter 3", "Left begin 3",
                                   "Left drag 3", "Left up 3", "Right drop 3", "Left end 3", "Right exit 3"));
}

TEST_F(Widgets, TwoFingersPressApartAndEachClicksItsOwn) {
    Ui();
    Input& input = Input::Of(world);
    Frame();
    input.BeginTouch(1, {110, 110});
    input.BeginTouch(2, {700, 150});
    Frame();
    // Still inside Left, which reaches down to 300, so the missing click is owed to the drag and
    // not to a release elsewhere.
    input.MoveTouch(1, {110, 260});  // the first drags while the second holds
    input.EndTouch(2);
    Frame();
    input.EndTouch(1);
    Frame();
    // Asks for the line exactly once but not for its place, as the order between the two fingers
    // is not laid down here.
    const auto has = [&](const std::string& line) { return std::ranges::count(heard, line) == 1; };
    EXPECT_TRUE(has("Right click 2"));
    EXPECT_TRUE(has("Left begin 1"));
    EXPECT_TRUE(has("Left end 1"));
    EXPECT_FALSE(std::ranges::count(heard, "Left click 1"));
    EXPECT_EQ(EventSystem::Of(world).pointer(1), nullptr);
}

TEST_F(Widgets, ButtonsClickOnlyWhileInteractableAndTintByState) {
    TestWorld buttons{ContentOf(GameTypes(), R"(
name: Ui
RectTransform: { anchor: Stretch }
CanvasScaler: {}
children:
  Ok:
    RectTransform: { anchor: TopLeft, offset: [0, 0], size: [100, 100] }
    Image: {}
    Button: { colors: { normalColor: "#FFFFFF", highlightedColor: "#00FF00", pressedColor: "#0000FF" } }
)")};
    Object& ui = buttons.Make("Ui");
    Button& ok = *ui.Find("Ok")->Get<Button>();
    int clicks = 0;
    ok.onClick.AddListener([&] { ++clicks; });
    DrawList list;
    Input& input = Input::Of(buttons);
    const auto click = [&] {
        input.MoveMouse({50, 50});
        Painter::Of(buttons).Paint(list);
        buttons.Frames();
        input.PressMouse();
        buttons.Frames();
        // Looked at while the mouse is held down, which is the only time the pressed colour can be
        // seen.
        EXPECT_EQ(ok.tint(), ok.interactable ? ok.colors.pressedColor : ok.colors.disabledColor);
        input.ReleaseMouse();
        buttons.Frames();
    };
    click();
    EXPECT_EQ(clicks, 1);
    // The mouse still rests on the button after the release, so it goes back to highlighted and
    // not to normal.
    EXPECT_EQ(ok.tint(), ok.colors.highlightedColor);
    ok.interactable = false;
    click();
    EXPECT_EQ(clicks, 1);

    // Switched off while held, as a slot's button is for its drag, it still hears the release and lets go.
    ok.interactable = true;
    // The mouse is still at (50, 50) from the last click, so no move is needed before this press.
    input.PressMouse();
    buttons.Frames();
    ok.interactable = false;
    input.ReleaseMouse();
    buttons.Frames();
    // Switched on again before the check, so that the answer tells of the press itself and not of
    // a button that is off.
    ok.interactable = true;
    EXPECT_FALSE(ok.isPressed());
}

TEST_F(Widgets, ThePainterDrawsCanvasesByOrderAndTextAtTheCanvasScale) {
    TestWorld painted{ContentOf(GameTypes(), R"(
name: Low
RectTransform: { anchor: Stretch }
CanvasScaler: { sortingOrder: 0 }
children:
  Words:
    RectTransform: { anchor: TopLeft, offset: [0, 0], size: [400, 40] }
    Text: { text: "<b>下</b>面", fontSize: 20, alignment: UpperLeft }
---
name: High
RectTransform: { anchor: Stretch }
CanvasScaler: { sortingOrder: 5 }
children:
  Masked:
    RectTransform: { anchor: TopLeft, offset: [0, 0], size: [100, 40] }
    RectMask:
    children:
      Words:
        RectTransform: { anchor: TopLeft, offset: [0, 0], size: [400, 40] }
        Text: { text: 上面, fontSize: 20 }
)")};
    // Made in the reverse of the expected order, so that only sortingOrder can put Low first.
    painted.Make("High");
    painted.Make("Low");
    Screen::Of(painted).size = {2560, 1440};
    DrawList list;
    Painter::Of(painted).Paint(list);
    EXPECT_EQ(list.AllText(), "下面\n上面");

    // Low gives the first two commands, the bold run and the plain one. High follows with its
    // clip, so the push is at index 2 and the pop comes last.
    const auto& first = std::get<DrawGlyphs>(list.commands()[0]);
    EXPECT_TRUE(first.style.bold);
    EXPECT_FLOAT_EQ(first.style.size, 40);  // twice the reference screen, twice the pixels
    EXPECT_TRUE(std::holds_alternative<PushClip>(list.commands()[2]));
    EXPECT_TRUE(std::holds_alternative<PopClip>(list.commands().back()));
}

}  // namespace
}  // namespace qinglan
