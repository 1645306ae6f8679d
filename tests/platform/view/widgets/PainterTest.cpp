/*
 * Checks the draw commands the painter produces for a world with sprites, labels, tiles, gizmos
 * and canvas widgets on a 1280 by 720 screen. The first tests compare positions, order and
 * clipping with worked-out pixels. The later ones guard what is kept between paints: one world is
 * painted through a series of changes, and for each change a fresh world is brought to the same
 * moment and painted once. Both lists of commands must be equal, so anything kept too long shows
 * up as a difference.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameTypes.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/view/Camera.h"
#include "platform/view/Gizmos.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TileLayer.h"
#include "platform/view/widgets/CameraView.h"
#include "platform/view/widgets/Painter.h"
#include "platform/view/widgets/Text.h"

#include "support/TestWorld.h"

namespace qinglan {
namespace {

using testing::ElementsAre;

// Draws one red line a unit long, so that a gizmo can be told apart from the rest of the picture.
// It is registered only for the fixture's content.
class Zone : public Component, public GizmoSource {
public:
    void DrawGizmos(Gizmos& gizmos) const override { gizmos.Line({0, 0}, {1, 0}, {1, 0, 0, 1}); }
};

// The sprites share one x and differ in y, depth and layer, so the drawing order can be read from
// their centres alone.
constexpr std::string_view scene = R"(
name: Scene
children:
  Eye: { Camera: { size: 5, isMain: true } }
  Minimap: { tag: MinimapCamera, Camera: { size: 10 } }
  Near: { position: [0, 0], SpriteRenderer: { sprite: a.svg } }
  Far: { position: [0, 1], SpriteRenderer: { sprite: a.svg } }
  Deep: { position: [0, -1], depth: 2, SpriteRenderer: { sprite: a.svg } }
  Floor: { position: [0, -2], SpriteRenderer: { sprite: a.svg, sortingLayer: Ground } }
  Name: { position: [0, 2], TextLabel: { text: 青岚, size: 0.5 } }
  Zone: { Zone: {} }
  Ui:
    RectTransform: { anchor: Stretch }
    CanvasScaler: {}
    children:
      Map:
        RectTransform: { anchor: TopLeft, offset: [0, 0], size: [200, 200] }
        CameraView: { color: "#00000000" }
)";

class Painting : public testing::Test {
protected:
    Painting() {
        // The picture must be on disk before the content is loaded. That is why the world is an
        // optional, filled here and not in an initialiser.
        std::ofstream{folder.path() / "a.svg"} << "<svg/>";
        world.emplace(LoadContent(GameTypes().Add<Zone>(),
                                  {.folders = {folder.path()}, .files = {{"scene.yaml", std::string{scene}}}}));
        root = &world->Make("Scene");
        // The widget gets its camera here, since the scene text gives it none; it is what makes
        // the world appear a second time, in the corner.
        root->Find("Ui/Map")->Get<CameraView>()->camera = root->Find("Minimap")->Get<Camera>();
    }

    // Where each picture was drawn, by the object it shows, in drawing order.
    std::vector<Vec2> Centers(const DrawList& list) {
        std::vector<Vec2> centers;
        for (const DrawCommand& command : list.commands()) {
            if (const auto* picture = std::get_if<DrawPicture>(&command)) centers.push_back(picture->box.center());
        }
        return centers;
    }

    TemporaryFolder folder;
    std::optional<TestWorld> world;
    Object* root = nullptr;
};

TEST_F(Painting, TheWorldIsDrawnByLayerThenFromFarToNearAndTheMinimapShowsItSmaller) {
    DrawList list;
    // Floor at y -2 lands on 360 + 2 * 72 = 504 and comes first for its Ground layer. Deep
    // precedes Far through its depth although it stands lower, and Far precedes Near because it
    // stands higher. The minimap repeats this order at 10 pixels a unit around (100, 100).
    Painter::Of(*world).Paint(list);
    // 72 pixels to a unit on a screen 720 high; the minimap's 200 pixels hold 20 units.
    EXPECT_THAT(Centers(list), ElementsAre(Vec2(640, 504), Vec2(640, 432), Vec2(640, 288), Vec2(640, 360),
                                           Vec2(100, 120), Vec2(100, 110), Vec2(100, 90), Vec2(100, 100)));
    EXPECT_EQ(std::get<DrawPicture>(list.commands()[0]).box.size(), Vec2(72, 72));
    // The label is drawn once by the main camera and once by the minimap.
    EXPECT_EQ(list.AllText(), "青岚\n青岚");

    const auto clip =
        std::ranges::find_if(list.commands(), [](const DrawCommand& c) { return std::holds_alternative<PushClip>(c); });
    ASSERT_NE(clip, list.commands().end());
    EXPECT_EQ(std::get<PushClip>(*clip).box.max, Vec2(200, 200));
    // The clip of the minimap is closed by the last command, so it cannot cut off anything drawn
    // later.
    EXPECT_TRUE(std::holds_alternative<PopClip>(list.commands().back()));
}

TEST_F(Painting, GizmosAreDrawnOnlyWhenAskedFor) {
    DrawList list;
    const auto lines = [&] {
        Painter::Of(*world).Paint(list);
        return std::ranges::count_if(list.commands(),
                                     [](const DrawCommand& c) { return std::holds_alternative<DrawLine>(c); });
    };
    EXPECT_EQ(lines(), 0);
    Painter::Of(*world).showGizmos = true;
    // One line and not two, although the minimap shows the same world: gizmos belong to the main
    // view.
    EXPECT_EQ(lines(), 1);
    const auto& line = std::get<DrawLine>(*std::ranges::find_if(
        list.commands(), [](const DrawCommand& c) { return std::holds_alternative<DrawLine>(c); }));
    // One unit to the right of the screen's centre is 640 + 72.
    EXPECT_EQ(line.to, Vec2(712, 360));
}

// Two cells: a plain tile, and one that turns into the next tile after a second.
constexpr std::string_view ground = R"(
name: Ground
children:
  Eye: { Camera: { size: 2, isMain: true } }
  Tiles:
    position: [-1, -1]
    TileLayer:
      grid:
        width: 2
        height: 1
        cells: 1,2
        tilesets:
          - image: a.svg
            tileCount: 3
            columns: 3
            tileWidth: 16
            tileHeight: 16
            animations: [{tile: 1, frames: [{tile: 1, milliseconds: 1000}, {tile: 2, milliseconds: 1000}]}]
)";

// A world that paints again and again, keeping what it can, against one that paints only the frame compared.
TEST(KeptTiles, AViewPaintsWhatPaintingItAfreshWould) {
    const TemporaryFolder folder;
    std::ofstream{folder.path() / "a.svg"} << "<svg/>";
    // Both worlds use this one content, so a difference between them can only come from what they
    // did since.
    const auto content =
        LoadContent(GameTypes(), {.folders = {folder.path()}, .files = {{"ground.yaml", std::string{ground}}}});
    // The frames count from the start of the world, not from the moment before. The cells are the
    // number of draw commands expected, one for each tile in view.
    struct Moment {
        int frames;
        float opacity;
        Vec2 eye;
        std::string_view what;
        size_t cells = 2;
    };
    const Moment moments[] = {{0, 1, {0, 0}, "first"},
                              {25, 1, {0, 0}, "still, before the tile turns"},
                              {60, 1, {0, 0}, "the tile turned"},
                              {60, 0.5f, {0, 0}, "the layer faded"},
                              {60, 0.5f, {0.3f, 0}, "the view moved"},
                              {60, 0.5f, {0.3f, 1e-5f}, "the view moved by a hair"},
                              {60, 0.5f, {4.2f, 0}, "the view moved until a cell left it", 1},
                              {60, 0.5f, {4.2f, 1e-5f}, "the view moved by a hair, a cell out of it", 1},
                              {60, 1, {0, 0}, "back as it was"}};
    // Applies a moment's opacity and eye position and paints. It does not step the world; the
    // caller has to bring it to the right frame first.
    const auto paint = [](TestWorld& world, const Moment& moment) {
        Object& root = *world.FindAll<TileLayer>().front()->object().parent();
        root.Find("Tiles")->Get<TileLayer>()->opacity = moment.opacity;
        root.Find("Eye")->SetPosition(moment.eye);
        DrawList list;
        Painter::Of(world).Paint(list);
        return list.commands();
    };
    TestWorld kept{content};
    kept.Make("Ground");
    std::vector<DrawCommand> first;
    for (const Moment& moment : moments) {
        // Steps only by what is still to go: from 25 to 60 that is 35 frames, and between moments
        // at 60 it is none. Elapsed time is a float, so it is rounded to whole frames before
        // subtracting.
        kept.Frames(moment.frames - static_cast<int>(std::round(kept.time().elapsed / TestWorld::frameSeconds)));
        const std::vector<DrawCommand> painted = paint(kept, moment);
        // A new world for each moment has nothing kept from an earlier paint, which makes it the
        // measure for the other one.
        TestWorld fresh{content};
        fresh.Make("Ground");
        fresh.Frames(moment.frames);
        EXPECT_EQ(painted, paint(fresh, moment)) << moment.what;
        // The view is 4 units high and about 7.1 wide. With the eye at 4.2 its left edge is near
        // 0.6, so the first of the two cells is out of view.
        EXPECT_EQ(painted.size(), moment.cells) << moment.what;
        if (first.empty()) first = painted;
    }
    // Opacity and eye are the same as in the first moment, so the difference can only be the
    // turned tile. Without this check, two worlds that both failed to animate would still agree.
    EXPECT_NE(first, paint(kept, moments[2])) << "the playing tile shows its next frame";
}

// A text and a label whose colours change: their markup's own alpha and their outlines fade with them.
constexpr std::string_view fading = R"(
name: Fading
children:
  Eye: { Camera: { size: 5, isMain: true } }
  Name: { TextLabel: { text: "<b>青</b>岚", richText: true, outline: "#00000080" } }
  Ui:
    RectTransform: { anchor: Stretch }
    CanvasScaler: {}
    children:
      Line:
        RectTransform: { anchor: TopLeft, offset: [0, 0], size: [400, 40] }
        Text: { text: "<color=#ff000080>红</color>白", outline: "#000000ff" }
)";

// A world that paints through every change, keeping its layouts, against one that paints only the moment compared.
TEST(KeptLayouts, AFadingTextPaintsWhatLayingItOutAfreshWould) {
    const auto content = LoadContent(GameTypes(), {.files = {{"fading.yaml", std::string{fading}}}});
    struct Moment {
        Color color;
        std::string_view what;
    };
    const Moment moments[] = {{{1, 1, 1, 1}, "opaque"},
                              {{1, 1, 1, 0.5f}, "half faded"},
                              {{0, 1, 0, 0.5f}, "another colour"},
                              {{0, 1, 0, 0}, "faded away"},
                              {{1, 1, 1, 1}, "back as it was"}};
    // Gives the label and the text the same colour and returns only the glyph runs. They are
    // copied, since the draw list ends with the call.
    const auto paint = [](TestWorld& world, Color color) {
        Object& root = *world.FindAll<TextLabel>().front()->object().parent();
        root.Find("Name")->Get<TextLabel>()->color = color;
        root.Find("Ui/Line")->Get<Text>()->color = color;
        DrawList list;
        Painter::Of(world).Paint(list);
        std::vector<DrawGlyphs> runs;
        for (const DrawCommand& command : list.commands()) {
            if (const auto* glyphs = std::get_if<DrawGlyphs>(&command)) runs.push_back(*glyphs);
        }
        return runs;
    };
    TestWorld kept{content};
    kept.Make("Fading");
    // No frames are stepped between the moments, so the colour is the one thing that changes and a
    // kept layout has every chance to be used again.
    for (const Moment& moment : moments) {
        const std::vector<DrawGlyphs> painted = paint(kept, moment.color);
        TestWorld fresh{content};
        fresh.Make("Fading");
        EXPECT_EQ(painted, paint(fresh, moment.color)) << moment.what;
        // The label's two runs, then the text's red and its own colour.
        ASSERT_EQ(painted.size(), 4u) << moment.what;
        // The runs are still there at alpha 0: the count just checked holds for the faded moment
        // too, and makes the indexing below valid.
        const float alpha = moment.color.a;
        // Hex 80 is 128 of 255, the alpha written for the label's outline and for the red markup.
        const float half = 128 / 255.0f;
        EXPECT_EQ(painted[0].color, moment.color) << moment.what;
        EXPECT_FLOAT_EQ(painted[1].outline.a, half * alpha) << moment.what;
        // The markup fixes the hue, so the run stays pure red even while the text is green; only
        // the alpha of the text is multiplied in.
        const Color red = painted[2].color;
        EXPECT_EQ(red.r, 1) << moment.what;
        EXPECT_EQ(red.g + red.b, 0) << moment.what;
        EXPECT_FLOAT_EQ(red.a, half * alpha) << moment.what;
        // This outline is fully opaque in the scene, so the half comes from the markup: an outline
        // fades with the run it surrounds. At half fade that gives about 0.25.
        EXPECT_FLOAT_EQ(painted[2].outline.a, half * alpha) << moment.what;
        EXPECT_EQ(painted[3].color, moment.color) << moment.what;
    }
}

}  // namespace
}  // namespace qinglan
