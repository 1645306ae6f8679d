#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "platform/view/widgets/TextLayout.h"

#include "support/TestWorld.h"

namespace qinglan {
namespace {

using testing::ElementsAre;

class TextLayoutTest : public testing::Test {
protected:
    TextLayoutTest() : world(ContentOf(GameTypes(), "name: Nothing")) {}

    // The lines as a reader sees them, joined by '|'.
    std::string Lines(std::string_view text, float width, TextSettings settings = {}) {
        const LaidOutText out = LayOutText(text, settings, {width, 200}, FontMetrics::Of(world));
        std::string lines;
        float y = -1;
        for (const LaidOutText::Run& run : out.runs) {
            if (y >= 0 && run.origin.y != y) lines += '|';
            lines += run.text;
            y = run.origin.y;
        }
        return lines;
    }

    TestWorld world;
};

TEST_F(TextLayoutTest, ChineseBreaksAnywhereOtherScriptsAtSpacesAndPunctuationStaysBehind) {
    // The stand-in font: a Chinese character is a full em (20), any other half of one.
    const std::tuple<std::string, float, std::string> cases[] = {
        {"你好世界", 40, "你好|世界"},
        {"hello world", 60, "hello|world"},
        {"你好，世界", 40, "你|好，|世界"},  // a comma never begins a line
        {"你《青岚》", 40, "你|《青|岚》"},  // nor does a title mark end one
        {"abcdefghij", 40, "abcd|efgh|ij"},  // a word longer than the line is cut where it overflows
        {"攻击力+15 暴击", 40, "攻击|力|+15|暴击"},
        {"一\n二", 400, "一|二"},
    };
    for (const auto& [text, width, lines] : cases) EXPECT_EQ(Lines(text, width), lines) << text;
}

TEST_F(TextLayoutTest, RowsThatAWrapBeginsHangInAndHaveTheLessRoom) {
    TextSettings settings;
    settings.hangingIndent = 20;
    EXPECT_EQ(Lines("一二三四五六七", 60, settings), "一二三|四五|六七");  // the later rows hold one less
    EXPECT_EQ(Lines("一二\n三四", 60, settings), "一二|三四");

    const auto rowStarts = [&](std::string_view text, TextAnchor alignment) {
        settings.alignment = alignment;
        std::vector<float> starts;
        for (const LaidOutText::Run& run : LayOutText(text, settings, {80, 200}, FontMetrics::Of(world)).runs)
            starts.push_back(run.origin.x);
        return starts;
    };
    EXPECT_THAT(rowStarts("一二三四五六七八九", TextAnchor::UpperLeft), ElementsAre(0, 20, 20));
    EXPECT_THAT(rowStarts("一二\n三四", TextAnchor::UpperLeft), ElementsAre(0, 0));  // a line of its own
    EXPECT_THAT(rowStarts("一二三四五六", TextAnchor::UpperCenter), ElementsAre(0, 30));
}

TEST_F(TextLayoutTest, MarkupNestsAndWhatIsNotMarkupIsShownAsTyped) {
    TextSettings settings;
    settings.color = {0, 0, 0, 1};
    const LaidOutText out = LayOutText("<b>a<i>b</i></b><color=#FF000080>c<color=green>d</color>e</color>", settings,
                                       {400, 40}, FontMetrics::Of(world));
    ASSERT_EQ(out.runs.size(), 5u);
    EXPECT_TRUE(out.runs[0].style.bold && !out.runs[0].style.italic);
    EXPECT_TRUE(out.runs[1].style.bold && out.runs[1].style.italic);
    EXPECT_EQ(out.runs[2].color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(out.runs[3].color, (Color{0, 0.5f, 0, 1}));
    EXPECT_EQ(out.runs[4].text, "e");
    EXPECT_EQ(out.runs[4].color, out.runs[2].color);
    EXPECT_FLOAT_EQ(out.runs[1].origin.x, 10);

    EXPECT_EQ(StripMarkup("<color=red>[系统]</color> <b>你好</b>"), "[系统] 你好");
    EXPECT_EQ(StripMarkup("<u>x</u> a</b> <color=nope>y 1<2"), "<u>x</u> a</b> <color=nope>y 1<2");

    // Text a player typed: tags are letters, and a line break cannot start a forged line.
    settings.richText = false;
    settings.singleLine = true;
    EXPECT_EQ(Lines("<color=red>GM</color>\n说", 1000, settings), "<color=red>GM</color> 说");
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockAndStopsFindTheCaret) {
    TextSettings settings{.alignment = TextAnchor::MiddleCenter, .richText = false};
    const LaidOutText out = LayOutText("ab你", settings, {100, 50}, FontMetrics::Of(world));
    EXPECT_EQ(out.size, Vec2(40, 20));
    EXPECT_EQ(out.runs[0].origin, Vec2(30, 15));

    // A stop before each character and one after the last, in bytes of the source.
    ASSERT_EQ(out.stops.size(), 4u);
    EXPECT_EQ(out.stops[3].byte, 5u);
    EXPECT_EQ(out.CaretAt(2), Vec2(50, 15));
    EXPECT_EQ(out.ByteAt({56, 20}), 2u);
    EXPECT_EQ(out.ByteAt({500, 20}), 5u);
    EXPECT_EQ(out.ByteAt({0, 20}), 0u);

    settings.alignment = TextAnchor::LowerRight;
    EXPECT_EQ(LayOutText("ab", settings, {100, 50}, FontMetrics::Of(world)).runs[0].origin, Vec2(80, 30));
}

}  // namespace
}  // namespace qinglan
