/*
 * Checks the rectangles that column, row and grid layouts give their children, and how anchors
 * combine with a size taken from a base. A test makes the tree, may switch parts of it off, runs
 * the layout of all canvases once and then compares rectangles in screen coordinates. No frames
 * are stepped, so nothing is placed until that call.
 */
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "platform/view/Camera.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/RectTransform.h"

#include "support/TestWorld.h"

namespace qinglan {
namespace {

// One tree holds the three layouts side by side, at offsets that keep their coordinates apart.
class Layouts : public testing::Test {
protected:
    Layouts()
        : world(ContentOf(GameTypes(), R"(
name: Ui
RectTransform: { anchor: Stretch }
CanvasScaler: {}
children:
  List:
    RectTransform: { anchor: TopLeft, offset: [0, 0], size: [300, 0] }
    ColumnLayout: { padding: [10, 10, 10, 10], spacing: 4, fitContent: true, expandChildren: true }
    children:
      A: { RectTransform: { size: [50, 30] } }
      Hidden: { RectTransform: { size: [50, 30] } }
      Tip:
        RectTransform: { size: [50, 30] }
        Text: { text: 一二三四五六七八九十一二三四五六七八, fontSize: 20, lineSpacing: 1 }
      Fixed:
        RectTransform: { size: [50, 30] }
        LayoutElement: { preferredHeight: 60 }
      Loose:
        RectTransform: { anchor: TopLeft, size: [10, 10] }
        LayoutElement: { ignoreLayout: true }
  Row:
    RectTransform: { anchor: TopLeft, offset: [400, 0], size: [300, 100] }
    RowLayout: { spacing: 10, childAlignment: MiddleRight }
    children:
      A: { RectTransform: { size: [50, 40] } }
      B: { RectTransform: { size: [50, 60] } }
  Grid:
    RectTransform: { anchor: TopLeft, offset: [0, 400], size: [300, 0] }
    GridLayout: { cellSize: [64, 64], spacing: 8, fitContent: true }
    children:
      A: { RectTransform: {} }
      B: { RectTransform: {} }
      C: { RectTransform: {} }
      D: { RectTransform: {} }
      E: { RectTransform: {} }
)")) {}

    // The path has to name an object with a RectTransform, since neither lookup is checked.
    // Reading before the layout has run would not give the placed rectangle.
    Bounds Rect(std::string_view path) { return ui.Find(path)->Get<RectTransform>()->rect(); }

    TestWorld world;
    Object& ui = world.Make("Ui");
};

TEST_F(Layouts, AColumnFitsItsChildrenAndTextThatWraps) {
    // A child that is switched off takes neither height nor spacing; it would push the rest down
    // by 34.
    ui.Find("List/Hidden")->SetActive(false);
    CanvasScaler::LayOutAll(world);

    EXPECT_EQ(Rect("List/A").min, Vec2(10, 10));
    EXPECT_EQ(Rect("List/A").size(), Vec2(280, 30));  // expanded across the column
    // Fourteen full-width characters to a line of 280: eighteen take two lines.
    EXPECT_EQ(Rect("List/Tip").min.y, 44);
    EXPECT_EQ(Rect("List/Tip").size().y, 40);
    EXPECT_EQ(Rect("List/Fixed").min.y, 88);
    EXPECT_EQ(Rect("List/Fixed").size().y, 60);
    EXPECT_EQ(Rect("List/Loose").min, Vec2(0, 0));
    // The height adds up as 10 + 30 + 4 + 40 + 4 + 60 + 10 = 158. Loose ignores the layout and
    // adds nothing.
    EXPECT_EQ(Rect("List").size(), Vec2(300, 158));
}

TEST_F(Layouts, ARowAlignsAndAGridWrapsIntoRows) {
    CanvasScaler::LayOutAll(world);
    // The children need 50 + 10 + 50 = 110, so in a row that ends at 700 they start at 590. A is
    // 40 high in a row of 100, which leaves 30 above it.
    EXPECT_EQ(Rect("Row/B").max.x, 700);
    EXPECT_EQ(Rect("Row/A").min, Vec2(590, 30));

    // Four cells of 64 and three gaps of 8 fit in 300.
    EXPECT_EQ(Rect("Grid/D").min, Vec2(216, 400));
    // A fifth cell would need 352 in a width of 300, so it starts the second row, at 400 + 64 + 8.
    // Two rows and their gap make the height of 136.
    EXPECT_EQ(Rect("Grid/E").min, Vec2(0, 472));
    EXPECT_EQ(Rect("Grid").size().y, 136);
}

}  // namespace
}  // namespace qinglan

namespace qinglan {
namespace {

// Along a stretched axis the size is added to the parent's. An inherited 200 would therefore
// overshoot the box, so it is dropped there when new anchors come without a size of their own.
TEST(Anchors, NewAnchorsWithoutASizeFillWhatTheyStretchOver) {
    TestWorld world{ContentOf(GameTypes(), R"(
name: Tag
RectTransform: { size: [200, 32] }
---
name: Ui
RectTransform: { anchor: Stretch }
CanvasScaler: {}
children:
  Box:
    RectTransform: { anchor: TopLeft, size: [100, 50] }
    children:
      Fill: { base: Tag, RectTransform: { anchor: Stretch } }
      Margin:
        base: Tag
        RectTransform:
          anchor: Stretch
          size: [-10, -10]
      Caption: { base: Tag, RectTransform: { anchor: BottomStretch, size: [20, 24] } }
      Below: { base: Tag, RectTransform: { anchor: TopStretch } }
      Placed: { base: Tag, RectTransform: { anchor: TopLeft } }
)")};
    Object& ui = world.Make("Ui");
    CanvasScaler::LayOutAll(world);
    const auto size = [&](std::string_view path) { return ui.Find(path)->Get<RectTransform>()->size(); };
    EXPECT_EQ(size("Box/Fill"), Vec2(100, 50));
    // A size written next to the anchors is kept: 100 - 10 by 50 - 10. For Caption it is 100 + 20
    // across, with a plain height of 24.
    EXPECT_EQ(size("Box/Margin"), Vec2(90, 40));
    EXPECT_EQ(size("Box/Caption"), Vec2(120, 24));
    EXPECT_EQ(size("Box/Below"), Vec2(100, 32));  // stretched across, and as high as its base
    // These anchors stretch over nothing, so the whole size of the base stays.
    EXPECT_EQ(size("Box/Placed"), Vec2(200, 32));
}

}  // namespace
}  // namespace qinglan
