/*
 * Draws command lists on hidden displays and reads single pixels back to check what was really
 * painted. DisplayTest gives its tests one 800 by 600 display and a list with a known background
 * colour, so an untouched pixel can be told from a painted one. The last test runs two displays
 * side by side, one that may reuse its ground between frames and one that redraws it, and compares
 * them pixel by pixel.
 */
#include "platform/device/Display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "support/Places.h"
#include "support/Shots.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

Color Hex(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255, static_cast<float>((rgb >> 8) & 0xFF) / 255,
            static_cast<float>(rgb & 0xFF) / 255, 1};
}

// Allows each channel to be off by less than 12 steps of 255, enough for smoothed edges and colour
// rounding. Alpha is not compared.
bool Near(Color a, Color b) {
    constexpr float within = 12.0f / 255;
    return std::abs(a.r - b.r) < within && std::abs(a.g - b.g) < within && std::abs(a.b - b.b) < within;
}

std::string Shown(Color c) {
    return fmt::format("({:.0f}, {:.0f}, {:.0f})", c.r * 255, c.g * 255, c.b * 255);
}

class DisplayTest : public testing::Test {
protected:
    Display display{{.size = {800, 600}, .hidden = true, .contentFolder = ProjectFolder() / "content"}};
    DrawList list;

    void SetUp() override { list.background = Hex(0x102030); }
};

TEST_F(DisplayTest, DrawsFramesFillsAndChineseTextWhereTheyBelong) {
    const Color ground = Hex(0x102030);
    const Color parchment = Hex(0xF4E7C9);
    const Color ink = Hex(0x6B4326);
    const Color red = Hex(0xC94F3D);
    // A frame 400 wide from a picture 48 wide: its 3-pixel outline must stay 3 pixels wide.
    list.Add(DrawPicture{.sprite = Sprite{"art/ui/panel.svg"},
                         .box = {{100, 100}, {500, 400}},
                         .color = {1, 1, 1, 1},
                         .slice = {14, 14, 14, 14}});
    // The same frame on a screen twice as dense: edges twice as wide.
    list.Add(DrawPicture{.sprite = Sprite{"art/ui/panel.svg"},
                         .box = {{550, 450}, {780, 590}},
                         .color = {1, 1, 1, 1},
                         .slice = {28, 28, 28, 28},
                         .sliceScale = 2});
    // A quarter of a cooldown, clockwise from the top: the top right.
    list.Add(
        DrawPicture{.box = {{600, 100}, {700, 200}}, .color = red, .fill = 0.25f, .fillMethod = FillMethod::Radial360});
    // Three quarters, from the top round to the left.
    list.Add(
        DrawPicture{.box = {{600, 300}, {700, 400}}, .color = red, .fill = 0.75f, .fillMethod = FillMethod::Radial360});
    // Two tiles that meet between pixels leave no gap.
    list.Add(DrawPicture{.box = {{300.6f, 420}, {350.4f, 440}}, .color = red});
    list.Add(DrawPicture{.box = {{350.4f, 420}, {400.2f, 440}}, .color = red});
    // Cut to its clip.
    list.Add(PushClip{{{0, 500}, {50, 550}}});
    // Only the part shared with the clip may show, x from 0 to 50 and y from 500 to 550. The
    // samples at (25, 475) and (100, 525) lie in this box but outside the clip.
    list.Add(DrawRect{{{0, 450}, {200, 600}}, red});
    // Without the pop the text below, which starts at x = 200, would be cut away by a clip that
    // ends at x = 50.
    list.Add(PopClip{});
    list.Add(DrawGlyphs{.text = "青岚", .origin = {200, 480}, .style = {.size = 40}, .color = {0, 0, 1, 1}});
    display.Draw(list);
    display.SavePng(ScreenShooter::Folder() / "device-drawing.png");

    // The points are chosen so that a wrong stretch changes their colour. Scaled as a whole, the
    // first frame's picture would grow 400 / 48 = 8.3 times and its outline to 25 pixels, so x =
    // 110, ten pixels in, would be ink. The denser frame's outline is 2 * 3 = 6 pixels wide, so x
    // = 554, four pixels in, is ink only if sliceScale is applied.
    const struct {
        int x, y;
        Color expected;
        const char* what;
    } samples[] = {
        {101, 250, ink, "the frame's left outline"},
        {110, 250, parchment, "inside the outline, kept thin by the slice"},
        {300, 250, parchment, "the frame's middle"},
        {498, 250, ink, "the frame's right outline"},
        {300, 398, ink, "the frame's bottom outline"},
        {101, 101, ground, "outside the frame's round corner"},
        {554, 520, ink, "the denser frame's wider outline"},
        {561, 520, Hex(0xD8C192), "the denser frame's inner line"},
        {570, 520, parchment, "inside the denser frame"},
        {675, 125, red, "a quarter fill: top right"},
        {625, 125, ground, "a quarter fill: not top left"},
        {675, 175, ground, "a quarter fill: not bottom right"},
        {675, 375, red, "three quarters: bottom right"},
        {625, 375, red, "three quarters: bottom left"},
        {625, 325, ground, "three quarters: not top left"},
        {349, 430, red, "where two tiles meet"},
        {25, 525, red, "inside the clip"},
        {25, 475, ground, "above the clip"},
        {100, 525, ground, "right of the clip"},
    };
    for (const auto& sample : samples) {
        const Color seen = display.PixelAt(sample.x, sample.y);
        EXPECT_TRUE(Near(seen, sample.expected)) << sample.what << " at " << sample.x << ", " << sample.y << ": "
                                                 << Shown(seen) << " in place of " << Shown(sample.expected);
    }

    // The glyphs: blue ink within the two full-width characters, and none past their advance.
    const FontMetrics& fonts = *display.fonts();
    const float width = fonts.Advance(U'青', {.size = 40}) + fonts.Advance(U'岚', {.size = 40});
    EXPECT_NEAR(width, 80, 4);
    // Every second pixel in both directions is looked at. Ink counts as inside up to 200 + width
    // and as strayed from 204 + width on; the four pixels between belong to neither, which leaves
    // room for smoothed edges. The ground's own blue is 0x30 / 255 = 0.19, too dark to be taken
    // for ink.
    int inked = 0;
    int strayed = 0;
    for (int y = 480; y < 520; y += 2) {
        for (int x = 196; x < 300; x += 2) {
            const Color seen = display.PixelAt(x, y);
            const bool blue = seen.b > 0.5f && seen.r < 0.3f;
            if (blue && x < 200 + width) ++inked;
            if (blue && x >= 204 + width) ++strayed;
        }
    }
    EXPECT_GT(inked, 60);
    EXPECT_EQ(strayed, 0);
}

TEST_F(DisplayTest, KnowsWhichCharactersItsTypefaceDraws) {
    const FontMetrics& fonts = *display.fonts();
    for (const char32_t drawn : {U'青', U'岚', U'A', U'，', U'￥'})
        EXPECT_TRUE(fonts.HasGlyph(drawn)) << static_cast<uint32_t>(drawn);
    EXPECT_FALSE(fonts.HasGlyph(U'\U0001F600'));
    // Sizes between whole pixels scale their advance, so layout does not jump between them.
    EXPECT_NEAR(fonts.Advance(U'A', {.size = 20.5f}) / fonts.Advance(U'A', {.size = 41}), 0.5f, 0.03f);
}

TEST_F(DisplayTest, ShotsAreWrittenAsPngFilesOfTheDisplaysSize) {
    const TemporaryFolder folder;
    list.Add(DrawRect{{{0, 0}, {10, 10}}, {1, 0, 0, 1}});
    display.Draw(list);
    // The folder named deeper does not exist yet, so SavePng has to create it.
    display.SavePng(folder.path() / "deeper" / "shot.png");
    std::ifstream shot(folder.path() / "deeper" / "shot.png", std::ios::binary);
    // A PNG file starts with an 8-byte signature whose bytes 1 to 3 spell PNG. The first chunk
    // follows with 4 bytes of length and 4 of type, which puts the width at byte 16 and the height
    // at byte 20.
    char header[24] = {};
    shot.read(header, sizeof header);
    ASSERT_TRUE(shot);
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
    // PNG stores numbers with the high byte first: 800 arrives as 0, 0, 3, 32, and 3 * 256 + 32 =
    // 800. The cast to unsigned char keeps a byte above 127 from turning negative and filling the
    // upper bits.
    const auto be32 = [&](int at) {
        return (static_cast<uint32_t>(static_cast<unsigned char>(header[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(header[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(header[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(header[at + 3]));
    };
    EXPECT_EQ(be32(16), 800u);
    EXPECT_EQ(be32(20), 600u);
}

// The ground is kept drawn from frame to frame: whatever its commands do, each frame must show the pixels that drawing
// them afresh would, on a display that keeps nothing.
TEST(KeptGround, ShowsWhatDrawingItAfreshWould) {
    const DisplaySetup setup{.size = {160, 120}, .hidden = true, .contentFolder = ProjectFolder() / "content"};
    // This display lives through the whole list of frames, so what it kept from one frame is what
    // the next one starts from.
    Display kept{setup};
    Display fresh{setup};
    // Rows of tiles between whole pixels, one column half clear (blended twice over, it would darken), two mirrored,
    // one perhaps another.
    const auto ground = [](Vec2 shift, float corner, int odd) {
        std::vector<DrawPicture> tiles;
        // Four columns by three rows. The last row ends at 20.3 + 3 * 35.7 = 127.4, below the 120
        // pixels of the screen, so tiles cut by the edge are covered as well.
        for (int tile = 0; tile < 12; ++tile) {
            const int column = tile % 4;
            // The tile numbered odd takes its piece from another place in the picture while its
            // box stays the same, so a change of content without any movement has to be noticed.
            const float from = tile == odd ? 0.5f : corner * column;
            const Vec2 at = Vec2{10.4f + 35.7f * column, 20.3f + 35.7f * static_cast<float>(tile / 4)} + shift;
            tiles.push_back({.sprite = Sprite{"art/world/ground.svg"},
                             .box = {at, at + Vec2{35.7f, 35.7f}},
                             .area = Bounds{{from, 0}, {from + 0.06f, 0.06f}},
                             .color = {1, 1, 1, column == 2 ? 0.5f : 1},
                             .flipX = tile == 6,
                             .flipY = tile == 9});
        }
        return tiles;
    };
    // The order matters, since each frame is judged against what the one before left behind. The
    // steps cross pixel borders on purpose: the first row's top at 20.3 + 0.1 = 20.4 is still
    // nearest to pixel 20, while 20.3 + 0.45 = 20.75 is nearest to 21. An odd of -1 matches no
    // tile.
    const struct {
        const char* what;
        Vec2 shift;
        float corner;
        int odd = -1;
    } frames[] = {
        {"the first", {0, 0}, 0.07f},
        {"drifted by less than a pixel", {0.05f, 0.1f}, 0.07f},
        {"drifted so that the first row's top is on the next pixel", {0, 0.45f}, 0.07f},
        {"drifted so that the outer columns' edges are too", {0.3f, 0.45f}, 0.07f},
        {"moved by a whole pixel", {1.3f, 0.45f}, 0.07f},
        {"moved up by a whole pixel, the bottom row's mirrored tile cut where the screen ends", {1.3f, -0.55f}, 0.07f},
        {"moved by a pixel and a fraction", {2.6f, -0.3f}, 0.07f},
        {"moved by whole pixels", {3, -2}, 0.07f},
        {"with one tile other", {3, -2}, 0.07f, 5},
        {"with other tiles", {3, -2}, 0.13f},
        {"back as it was first", {0, 0}, 0.07f},
    };
    for (const auto& frame : frames) {
        DrawList list;
        list.background = Hex(0x102030);
        for (const DrawPicture& tile : ground(frame.shift, frame.corner, frame.odd)) list.Add(tile);
        // The copy must be taken before EndGround marks the list; otherwise both displays would
        // get a marked ground and the comparison would show nothing.
        DrawList unmarked = list;
        list.EndGround();
        // What stands on the ground is drawn each frame over it.
        for (DrawList* each : {&list, &unmarked}) each->Add(DrawRect{{{60, 30}, {90, 90}}, {0.8f, 0.3f, 0.2f, 0.6f}});
        kept.Draw(list);
        fresh.Draw(unmarked);
        int differing = 0;
        for (int y = 0; y < 120; ++y) {
            // The colours are compared exactly, not with Near, because a tile blended twice or
            // shifted slightly could differ by very little.
            for (int x = 0; x < 160; ++x) differing += kept.PixelAt(x, y) == fresh.PixelAt(x, y) ? 0 : 1;
        }
        EXPECT_EQ(differing, 0) << frame.what;
    }
}

}  // namespace
}  // namespace qinglan
