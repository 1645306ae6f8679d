// The shipped client's first screen, shot at the sizes it must fit: a wide phone, the reference and an old monitor.
// What a player reads must be drawn in the typeface and lie on the screen, apart from other text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "platform/base/Text.h"
#include "platform/scene/content/ContentLoader.h"
#include "support/Places.h"
#include "support/Shots.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// Gives the code points of a text by way of UTF-16, joining a high surrogate with the unit after
// it: D83D DE00 becomes 10000 + (3D << 10) + 200 = 1F600 in hexadecimal. The index moves on inside
// the sum, so the second unit is not read again. A high unit at the very end is kept as it is.
std::u32string Characters(std::string_view text) {
    std::u32string characters;
    const std::u16string units = ToUtf16(text);
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size();
        characters += pair ? static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00)) : unit;
    }
    return characters;
}

struct Line {
    std::string text;
    Bounds box;
};

std::vector<Line> LinesOf(const DrawList& list, const FontMetrics& fonts) {
    std::vector<Line> lines;
    for (const DrawCommand& command : list.commands()) {
        const auto* glyphs = std::get_if<DrawGlyphs>(&command);
        // Glyphs without opacity cannot be seen, so they may lie over others without failing the
        // test.
        if (!glyphs || glyphs->color.a <= 0) continue;
        float width = 0;
        // The width is the sum of the advances and the height is the font size, so each command is
        // measured as one row that starts at its origin.
        for (const char32_t character : Characters(glyphs->text)) width += fonts.Advance(character, glyphs->style);
        lines.push_back({glyphs->text, {glyphs->origin, glyphs->origin + Vec2{width, glyphs->style.size}}});
    }
    return lines;
}

// Edges may share up to one pixel: spans 0 to 20 and 19 to 40 pass, while 18 to 40 counts. Boxes
// overlap only when they do so on both axes.
bool Overlap(const Bounds& a, const Bounds& b) {
    constexpr float slack = 1;
    return a.min.x + slack < b.max.x && b.min.x + slack < a.max.x && a.min.y + slack < b.max.y &&
           b.min.y + slack < a.max.y;
}

TEST(ClientTour, TheFirstScreenFitsEverySizeInItsOwnTypeface) {
    Stage stage{LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}}), "Main"};
    Peer& client = stage.AddPeer();
    ScreenShooter shots{client, {1280, 720}};
    for (const Vec2 size : {Vec2{1280, 720}, Vec2{2340, 1080}, Vec2{1024, 768}}) {
        shots.Resize(size);
        stage.Frames(2);
        const std::string name = fmt::format("tour-start-{}x{}", size.x, size.y);
        shots.Take(name);

        const FontMetrics& fonts = FontMetrics::Of(client);
        const std::vector<Line> lines = LinesOf(shots.list(), fonts);
        // Without any line, the loops below would pass and prove nothing.
        EXPECT_FALSE(lines.empty()) << name;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            for (const char32_t character : Characters(line.text)) {
                // A space draws nothing, so the typeface needs no glyph for it.
                EXPECT_TRUE(character == U' ' || fonts.HasGlyph(character))
                    << name << ": \"" << line.text << "\" has a character the typeface lacks";
            }
            EXPECT_TRUE(line.box.min.x >= 0 && line.box.min.y >= 0 && line.box.max.x <= size.x &&
                        line.box.max.y <= size.y)
                << name << ": \"" << line.text << "\" runs off the screen at " << fmt::format("{}", line.box.min);
            // Starting after i compares each pair once and no line with itself.
            for (size_t j = i + 1; j < lines.size(); ++j) {
                EXPECT_FALSE(Overlap(line.box, lines[j].box))
                    << name << ": \"" << line.text << "\" lies over \"" << lines[j].text << "\"";
            }
        }
    }
}

}  // namespace
}  // namespace qinglan
