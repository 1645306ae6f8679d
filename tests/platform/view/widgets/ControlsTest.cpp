/*
 * Drives dropdown, scroll view, joystick, button, toggle and slider with simulated mouse and touch
 * input on a 1280 by 720 screen. The fixture makes one canvas with the widgets and a second, empty
 * one that sorts above it. Input is queued on the shared Input object and takes effect when Frame
 * steps the world, so tests alternate between the two and then read widget state, listener calls
 * or the drawn text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "platform/view/Camera.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/Dropdown.h"
#include "platform/view/widgets/EventSystem.h"
#include "platform/view/widgets/Joystick.h"
#include "platform/view/widgets/Painter.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/ScrollRect.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Slider.h"
#include "platform/view/widgets/Text.h"
#include "platform/view/widgets/Toggle.h"

#include "support/TestWorld.h"

namespace qinglan {
namespace {

using testing::ElementsAre;

// Row serves as the dropdown's item template and is also made alone for the toggle test. Top holds
// no widgets; it is there so that an opened list has a higher canvas to go to.
constexpr std::string_view controls = R"(
name: Row
RectTransform: { size: [200, 40] }
Image: {}
Toggle: { graphic: Mark }
children:
  Mark:
    RectTransform: { anchor: Stretch }
    Image: { raycastTarget: false }
  Text:
    RectTransform: { anchor: Stretch }
    Text: { richText: false }
---
name: Ui
RectTransform: { anchor: Stretch }
CanvasScaler: {}
children:
  Choice:
    RectTransform: { anchor: TopLeft, offset: [0, 0], size: [200, 40] }
    Image: {}
    Dropdown: { captionText: Caption, itemTemplate: Row, itemHeight: 40, options: [一, 二, 三] }
    children:
      Caption:
        RectTransform: { anchor: Stretch }
        Text: { richText: false }
  History:
    RectTransform: { anchor: TopLeft, offset: [400, 0], size: [200, 100] }
    Image: {}
    ScrollRect: { content: Content, stickToEnd: true }
    RectMask:
    children:
      Content:
        RectTransform: { anchor: TopStretch, size: [0, 0] }
        ColumnLayout: { fitContent: true, expandChildren: true }
        children:
          A: { RectTransform: { size: [0, 60] }, Image: {} }
          B: { RectTransform: { size: [0, 60] }, Image: {} }
  Stick:
    RectTransform: { anchor: BottomLeft, offset: [0, 0], size: [300, 300] }
    Image: {}
    Joystick: { knob: Knob, radius: 100 }
    children:
      Knob:
        RectTransform: { size: [80, 80] }
        Image: { raycastTarget: false }
  Skill:
    RectTransform: { anchor: BottomRight, offset: [0, 0], size: [100, 100] }
    Image: {}
    Button: {}
  Volume:
    RectTransform: { anchor: TopLeft, offset: [0, 200], size: [200, 40] }
    Slider: { fillRect: Back/Fill, handleRect: Handle, maxValue: 10, wholeNumbers: true }
    children:
      Back:
        RectTransform: { anchor: Stretch }
        Image: {}
        children:
          Fill: { RectTransform: { anchor: Stretch }, Image: {} }
      Handle: { RectTransform: { size: [20, 20] }, Image: {} }
---
name: Top
RectTransform: { anchor: Stretch }
CanvasScaler: { sortingOrder: 10 }
)";

class Interactive : public testing::Test {
protected:
    Interactive() : world(ContentOf(GameTypes(), std::string{controls})) { world.Make("Top"); }

    // Painting comes before the step, so the drawn list shows the state before this frame's input.
    // A test that wants to see the result of a click in the drawing needs one more Frame.
    void Frame() {
        Painter::Of(world).Paint(drawn);
        world.Frames();
    }
    // Moving, pressing and releasing get a frame apiece, so the widgets see the pointer arrive
    // before the button goes down and see the press before the release.
    void ClickAt(Vec2 point) {
        input.MoveMouse(point);
        Frame();
        input.PressMouse();
        Frame();
        input.ReleaseMouse();
        Frame();
    }
    template <class T>
    T& Get(std::string_view path) {
        // Neither result is checked, so the path must exist below Ui and carry a T.
        return *ui.Find(path)->Get<T>();
    }

    // The world must stay declared first: the members after it are initialised from it. Ui is made
    // here, before the constructor body makes Top.
    TestWorld world;
    Input& input = Input::Of(world);
    Object& ui = world.Make("Ui");
    DrawList drawn;
};

TEST_F(Interactive, ADropdownOpensOnTheTopCanvasAndClosesOnAChoiceOrOutside) {
    Dropdown& choice = Get<Dropdown>("Choice");
    std::vector<int> chosen;
    choice.onValueChanged.AddListener([&](int value) { chosen.push_back(value); });
    Frame();
    EXPECT_EQ(Get<Text>("Choice/Caption").text, "一");

    ClickAt({100, 20});
    ASSERT_TRUE(choice.isExpanded());
    Frame();
    EXPECT_EQ(drawn.AllText(), "一\n一\n二\n三");
    // The list opens below the box, which ends at 40. With rows 40 high the third covers 120 to
    // 160, so 140 is its middle.
    const Object* row = EventSystem::Of(world).WidgetAt({100, 140});
    ASSERT_NE(row, nullptr);
    // Order 10 belongs to Top: the rows hang there and not under the canvas of the dropdown
    // itself.
    EXPECT_EQ(row->GetInParents<CanvasScaler>()->sortingOrder, 10);

    choice.SetOptions({"一", "二", "三"});  // the same options, written again by a panel
    EXPECT_TRUE(choice.isExpanded());
    ClickAt({100, 140});  // the third row
    EXPECT_FALSE(choice.isExpanded());
    EXPECT_EQ(Get<Text>("Choice/Caption").text, "三");

    ClickAt({100, 20});
    // Nothing lies at this point, so the click closes the list without choosing.
    ClickAt({1000, 400});
    EXPECT_FALSE(choice.isExpanded());
    choice.SetValue(2);  // already the choice: no one hears it
    // One option leaves the value 2 out of range; it falls back to 0, and this change is told to
    // the listeners.
    choice.SetOptions({"甲"});
    EXPECT_THAT(chosen, ElementsAre(2, 0));
}

TEST_F(Interactive, AHistoryScrollsByWheelAndDragAndSticksToItsEnd) {
    ScrollRect& history = Get<ScrollRect>("History");
    Frame();
    // Two rows of 60 in a window of 100: it starts at its end.
    EXPECT_FLOAT_EQ(history.normalizedPosition().y, 1);

    input.MoveMouse({500, 50});
    // The content is 120 high in a window of 100, so there are just 20 to scroll and one notch
    // covers them.
    input.Scroll(1);  // a notch up shows what is above
    Frame();
    EXPECT_FLOAT_EQ(history.normalizedPosition().y, 0);
    ui.Find("History/Content/B")->SetActive(true);
    // The content grows to 180. Sticking to the end applies only while the view is at the end, so
    // this row must not pull it down.
    world.CreateObject("C", ui.Find("History/Content")).Add<RectTransform>().sizeDelta = {0, 60};
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(history.normalizedPosition().y, 0);  // scrolled away, it stays where the player left it

    // A finger drags the content up to its end, and from there it follows what is added.
    input.BeginTouch(0, {500, 90});
    Frame();
    // Moving up by 80 covers the whole room of 180 - 100; the next move goes 210 further and has
    // to be held at the end.
    input.MoveTouch(0, {500, 10});
    Frame();
    input.MoveTouch(0, {500, -200});
    Frame();
    input.EndTouch(0);
    Frame();
    EXPECT_FLOAT_EQ(history.normalizedPosition().y, 1);
    world.CreateObject("D", ui.Find("History/Content")).Add<RectTransform>().sizeDelta = {0, 60};
    Frame();
    EXPECT_FLOAT_EQ(history.normalizedPosition().y, 1);
    // The content is now 240 high and its lower edge meets the window's at 100, so the view really
    // followed the new row.
    EXPECT_FLOAT_EQ(Get<RectTransform>("History/Content").rect().max.y, 100);
}

TEST_F(Interactive, OnlyWhatItsWindowShowsOfAHistoryIsUnderThePointer) {
    // The first frame puts the view at its end, and the wheel then has to bring it back to the
    // start.
    Frame();
    input.MoveMouse({500, 50});
    input.Scroll(1);
    Frame();
    // Scrolled to its start, the window of 100 shows all of A and the top 40 of B.
    const EventSystem& events = EventSystem::Of(world);
    EXPECT_EQ(events.WidgetAt({500, 30}), ui.Find("History/Content/A"));
    EXPECT_EQ(events.WidgetAt({500, 90}), ui.Find("History/Content/B"));
    // B covers 60 to 120, so this point is inside its rectangle but outside the mask.
    EXPECT_EQ(events.WidgetAt({500, 110}), nullptr) << "B goes on below the window, unseen";
}

TEST_F(Interactive, TheJoystickKeepsItsFingerWhileAnotherPressesASkill) {
    Joystick& stick = Get<Joystick>("Stick");
    int casts = 0;
    Get<Button>("Skill").onClick.AddListener([&] { ++casts; });
    Frame();
    input.BeginTouch(1, {150, 570});  // the stick's middle
    Frame();
    // The finger goes 150 to the right with a radius of 100, so the value is cut to length 1.
    input.MoveTouch(1, {300, 570});
    input.BeginTouch(2, {1230, 670});
    Frame();
    EXPECT_EQ(stick.value, Vec2(1, 0));  // held at the rim
    // Now the finger is 50 above the middle: the knob moves by -50 because y grows downwards on
    // the screen, and Vertical turns that into +0.5. The other finger lifts over the button in the
    // same frame, which counts as its click.
    input.MoveTouch(1, {150, 520});
    input.EndTouch(2);
    Frame();
    EXPECT_EQ(casts, 1);
    EXPECT_FLOAT_EQ(stick.Vertical(), 0.5f);  // up on the screen is up for the player
    EXPECT_EQ(Get<RectTransform>("Stick/Knob").anchoredPosition, Vec2(0, -50));

    input.EndTouch(1);
    Frame();
    EXPECT_EQ(stick.value, Vec2(0, 0));
    input.BeginTouch(3, {150, 520});
    Frame();
    // Disabling the stick under a held finger must clear the value at once, with no frame in
    // between; otherwise the player would keep walking.
    stick.SetEnabled(false);
    EXPECT_EQ(stick.value, Vec2(0, 0));
}

TEST_F(Interactive, SwitchesAndSlidersTellOnlyOfChanges) {
    Toggle& toggle = world.Make<Toggle>("Row");
    Slider& volume = Get<Slider>("Volume");
    std::vector<std::string> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on ? "on" : "off"); });
    volume.onValueChanged.AddListener([&](float value) { heard.push_back(fmt::format("{}", value)); });
    // The toggle starts off, so this call is no change and stays silent.
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    // Whole numbers turn 3.4 into 3, the 3.2 after it gives 3 again and is not told, and 99 is cut
    // to the maximum of 10.
    volume.SetValue(3.4f);
    volume.SetValue(3.2f);
    volume.SetValue(99);
    Frame();
    EXPECT_TRUE(toggle.graphic->enabled());
    EXPECT_EQ(Get<RectTransform>("Volume/Handle").anchorMin.x, 1);

    // The bar is 200 wide and starts at 0, so 60 is 0.3 of the way, which is 3 out of 10.
    ClickAt({60, 220});  // three tenths along the bar
    EXPECT_THAT(heard, ElementsAre("on", "3", "10", "3"));
    EXPECT_FLOAT_EQ(volume.normalizedValue(), 0.3f);
}

}  // namespace
}  // namespace qinglan
