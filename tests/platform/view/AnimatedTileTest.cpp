/*
 * Loads animated tiles and a four-cell map from YAML and checks their picture, their speed and the
 * sprite shown at given times. The fixture puts the image into a temporary folder and hands over
 * the templates as text. Random draws are scripted, which makes the speeds of the tiles
 * predictable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameTypes.h"
#include "platform/view/AnimatedTile.h"
#include "platform/view/SpriteSheet.h"
#include "platform/view/TileLayer.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A pond of four cells: two glimmering, one of an animated tile with nothing to play, and one plain tile.
constexpr std::string_view pond = R"(
name: Glint
kind: SpriteSheet
image: glint.svg
columns: 3
cells: [dim, bright, gone]
---
name: Glimmer
kind: AnimatedTile
m_AnimatedSprites: [Glint/dim, Glint/bright, Glint/gone]
m_MinSpeed: 2
m_MaxSpeed: 4
m_AnimationStartTime: 1
---
name: Blank
kind: AnimatedTile
---
name: Pond
TileLayer:
  grid:
    width: 4
    height: 1
    cells: 1,1,2,3
    tilesets:
      - image: glint.svg
        tileCount: 3
        columns: 3
        tileWidth: 16
        tileHeight: 16
        animatedTiles: [{tile: 0, animatedTile: Glimmer}, {tile: 1, animatedTile: Blank}]
)";

class AnimatedTileTest : public testing::Test {
protected:
    AnimatedTileTest() { std::ofstream{folder.path() / "glint.svg"} << "<svg/>"; }

    // `extra` follows the pond's text directly, so it has to start with its own `---`. The folder
    // is passed along because the image is a real file in it.
    ContentSource Source(std::string_view extra = "") const {
        return {.folders = {folder.path()}, .files = {{"test.yaml", std::string{pond} + std::string{extra}}}};
    }

    Sprite Cell(const Content& content, std::string_view name) const {
        return content.Find<SpriteSheet>("Glint")->Find(name);
    }

    TemporaryFolder folder;
    TypeRegistry types = GameTypes();
};

TEST_F(AnimatedTileTest, ItsPictureIsTheLastSpriteInWhiteAndAnEmptyListPlaysNothing) {
    const auto content = LoadContent(types, Source());
    ScriptedRandom draws;

    const TileData glimmer = content->Find<AnimatedTile>("Glimmer")->GetTileData();
    EXPECT_EQ(glimmer.sprite, Cell(*content, "gone"));
    EXPECT_EQ(glimmer.color, (Color{1, 1, 1, 1}));

    const AnimatedTile& blank = *content->Find<AnimatedTile>("Blank");
    EXPECT_FALSE(blank.GetTileData().sprite);
    // With no sprites there is no animation at all, though the speeds still have their default of
    // 1.
    EXPECT_FALSE(blank.GetTileAnimationData(draws));
    EXPECT_EQ(blank.m_MinSpeed, 1);
    EXPECT_EQ(blank.m_MaxSpeed, 1);
}

TEST_F(AnimatedTileTest, TheSpeedIsDrawnWithinItsBoundsAndTheStartTimeIsKept) {
    const auto content = LoadContent(types, Source());
    const AnimatedTile& glimmer = *content->Find<AnimatedTile>("Glimmer");
    // The speed is 2 + draw * (4 - 2): 0.5 gives 3, and 0.999 gives 3.998, just under the upper
    // bound.
    const std::pair<float, float> cases[] = {{0, 2}, {0.5f, 3}, {0.999f, 3.998f}};
    for (const auto& [draw, speed] : cases) {
        ScriptedRandom draws;
        draws.values = {draw};
        const std::optional<TileAnimationData> animation = glimmer.GetTileAnimationData(draws);
        // Ends the test on failure, since the lines below read through the optional.
        ASSERT_TRUE(animation);
        EXPECT_FLOAT_EQ(animation->speed, speed) << "draw " << draw;
        EXPECT_EQ(animation->startTime, 1);
        EXPECT_EQ(animation->sprites, glimmer.m_AnimatedSprites);
    }
}

// On the tile's own clock, start time + seconds × speed, each whole second is the next sprite.
TEST_F(AnimatedTileTest, TheFrameShownFollowsTheTilesOwnClock) {
    const auto content = LoadContent(types, Source());
    const TileAnimationData animation{
        .sprites = {Cell(*content, "dim"), Cell(*content, "bright"), Cell(*content, "gone")},
        .speed = 2,
        .startTime = 1};
    // At 0.49 the clock is 1 + 0.98 = 1.98, still sprite 1; at 0.5 it reaches 2. At 1 it is 3,
    // which wraps to sprite 0. At -0.6 it is -0.2, which must round down to -1 and wrap to 2;
    // cutting toward zero would show dim.
    const std::pair<double, std::string> cases[] = {{0, "bright"}, {0.49, "bright"}, {0.5, "gone"},
                                                    {1, "dim"},    {1.5, "bright"},  {-0.6, "gone"}};
    for (const auto& [seconds, shown] : cases) {
        EXPECT_EQ(animation.FrameAt(seconds).name(), shown) << "at " << seconds;
    }
    TileAnimationData backwards = animation;
    backwards.speed = -2;
    // 1 + 2 * -2 = -3, a whole round back, which is sprite 0 again.
    EXPECT_EQ(backwards.FrameAt(2).name(), "dim");
}

TEST_F(AnimatedTileTest, EachPlacedTilePlaysAtItsOwnSpeedInTheMap) {
    TestWorld world{LoadContent(types, Source())};
    // Set before the layer is made, so that its tiles get these draws: 2 + 0 * 2 = 2 for the first
    // cell and 2 + 0.5 * 2 = 3 for the second.
    world.draws->values = {0, 0.5f};
    const auto& layer = *world.Make("Pond").Get<TileLayer>();

    // Speeds 2 and 3, both from the start time 1.
    EXPECT_EQ(layer.TileAt(0, 0, 0).sprite.name(), "bright");
    EXPECT_EQ(layer.TileAt(1, 0, 0).sprite.name(), "bright");
    // The clocks now read 1 + 0.4 * 2 = 1.8 and 1 + 0.4 * 3 = 2.2, so just the second tile has
    // moved on.
    EXPECT_EQ(layer.TileAt(0, 0, 0.4).sprite.name(), "bright");
    EXPECT_EQ(layer.TileAt(1, 0, 0.4).sprite.name(), "gone");

    EXPECT_FALSE(layer.TileAt(2, 0, 0)) << "nothing to play shows nothing";
    // Cells count tiles from 1, so the 3 is tile 2. It has no animated tile and thus no sprite,
    // yet the tile itself is there.
    const Tile plain = layer.TileAt(3, 0, 0);
    EXPECT_TRUE(plain && !plain.sprite);
    EXPECT_EQ(plain.index, 2);
}

TEST_F(AnimatedTileTest, AMapNamesOnlyAnimatedTilesOfItsOwnTiles) {
    const std::pair<std::string, std::string> cases[] = {
        {"{tile: 3, animatedTile: Glimmer}", "for tile 3, expected one of its tiles"},
        {"{tile: 0, animatedTile: Shimmer}", "Shimmer"},
    };
    for (const auto& [entry, problem] : cases) {
        // Three tiles run from 0 to 2, so tile 3 is the first one outside.
        std::string faulty = R"(
---
name: Puddle
TileLayer:
  grid: {width: 1, height: 1, cells: "1", tilesets: [{image: glint.svg, tileCount: 3, columns: 3, tileWidth: 16,
         tileHeight: 16, animatedTiles: [)" +
                             entry + "]}]}";
        EXPECT_THAT(ProblemsOf(types, Source(faulty)), ElementsAre(HasSubstr(problem)));
    }
}

}  // namespace
}  // namespace qinglan
