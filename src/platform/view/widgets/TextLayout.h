// Lays text out into lines of styled runs: markup, wrapping (Chinese breaks between any two characters, other scripts
// at spaces), alignment, and where each character sits, for the caret. Glyph sizes come from the device's fonts; a
// test gives fixed ones.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/view/widgets/DrawList.h"

namespace qinglan {

class World;

class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    // How far the pen moves after the character, in screen pixels, at the style's size.
    virtual float Advance(char32_t character, const TextStyle& style) const = 0;
    // Whether the font draws the character; one that it lacks shows as a box.
    virtual bool HasGlyph(char32_t character) const = 0;

    static FontMetrics& Of(World& world);  // a fixed-width stand-in until the device installs its own
    static void Install(World& world, std::shared_ptr<FontMetrics> metrics);
};

// Nine places for text within its box, as a grid of rows and columns.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    TextStyle style;
    Color color;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;  // <b>, <i>, <color=#rrggbb[aa]> or <color=name>, nested; off, tags are shown as typed
    bool wrap = true;
    bool singleLine = false;  // line breaks show as spaces: for whatever a player typed
    float lineSpacing = 1.2f;  // line height over the style's size
    // How far in the rows that a wrap continues start, in pixels: no wrapped row of a player's line can then pass
    // for the start of a line of its own.
    float hangingIndent = 0;

    bool operator==(const TextSettings&) const = default;
};

struct LaidOutText {
    struct Run {
        std::string text;
        Vec2 origin{};  // from the top left of the box
        TextStyle style;
        Color color;
    };
    struct Stop {
        size_t byte = 0;  // in the source text
        Vec2 position{};  // the caret's top, from the top left of the box
        int line = 0;
    };

    std::vector<Run> runs;
    std::vector<Stop> stops;  // one before each shown character, and one after the last; empty without richText off
    Vec2 size{};  // of the text itself
    float lineHeight = 0;
    int lineCount = 0;

    // The stop nearest a point within the box.
    size_t ByteAt(Vec2 point) const;
    Vec2 CaretAt(size_t byte) const;
};

LaidOutText LayOutText(std::string_view text, const TextSettings& settings, Vec2 boxSize, const FontMetrics& metrics);

// A text's last layout, kept while its text, settings, box and fonts stay as they were: most texts on a screen read
// the same from one frame to the next.
class KeptLayout {
public:
    const LaidOutText& Of(std::string_view text, const TextSettings& settings, Vec2 boxSize,
                          const FontMetrics& metrics);
    bool Holds(std::string_view text, const TextSettings& settings, Vec2 boxSize, const FontMetrics& metrics) const;

private:
    std::string _text;
    TextSettings _settings;
    Vec2 _boxSize{};
    const FontMetrics* _metrics = nullptr;
    LaidOutText _laidOut;
};

// The last layouts of a text shown in two views at once at two sizes, the world's and the minimap's: a single kept
// layout would be made anew twice a frame, for one view and then for the other.
class KeptLayouts {
public:
    const LaidOutText& Of(std::string_view text, const TextSettings& settings, Vec2 boxSize,
                          const FontMetrics& metrics);

private:
    std::array<KeptLayout, 2> _kept;
    size_t _lastUsed = 0;
};

// The text without its tags, as a player would read it.
std::string StripMarkup(std::string_view text);

}  // namespace qinglan
