/*
 * Turns UTF-8 text into positioned runs and caret stops. LayOutText leads: MarkupReader decodes
 * the text into glyphs with a style and colour, the metrics give their advances, BreakLines splits
 * them into index ranges, and a last pass aligns the lines and merges like glyphs into runs.
 * Glyphs carry byte offsets, which lead runs and stops back to the source. KeptLayout and
 * KeptLayouts spare this work while the inputs match, and the metrics themselves are kept per
 * world.
 */
#include "platform/view/widgets/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/scene/World.h"

namespace qinglan {
namespace {

// Characters that take a full em and may break a line on either side of them.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Closing punctuation that never begins a line, so a break before it moves the character before it along.
bool ClosesLine(char32_t c) {
    constexpr std::u32string_view closers = U"，。、；：？！）》」』】〉’”…,.;:?!)]}";
    return closers.find(c) != std::u32string_view::npos;
}

class StandInMetrics : public FontMetrics {
public:
    // At size 20 a wide character advances 20 and any other 10; bold and italic change nothing.
    float Advance(char32_t character, const TextStyle& style) const override {
        return IsWide(character) ? style.size : style.size * 0.5f;
    }
    bool HasGlyph(char32_t) const override { return true; }
};

// Starts out filled, so FontMetrics::Of has metrics to return before anything is installed.
struct InstalledMetrics {
    std::shared_ptr<FontMetrics> metrics = std::make_shared<StandInMetrics>();
};

// Reads one UTF-8 character at `at`, and moves past it; a broken byte reads as U+FFFD.
char32_t NextCharacter(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits give the length; 0 stands for a stray continuation byte or a lead
    // above 0xF7.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) {
        // Steps over one byte, not the length the lead promised, so an intact character right
        // after a broken one is still read.
        ++at;
        return 0xFFFD;
    }
    // The mask keeps the lead's payload bits, 0x0F for three bytes: E4 B8 AD builds up as 0x4,
    // 0x138, 0x4E2D.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    at += length;
    return c;
}

std::optional<Color> ColorNamed(std::string_view name) {
    struct Entry {
        std::string_view name;
        Color color;
    };
    static constexpr Entry named[] = {
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"brown", {0.65f, 0.16f, 0.16f, 1}},
    };
    for (const Entry& entry : named) {
        if (entry.name == name) return entry.color;
    }
    // Checked before name[0] is read, so an empty name ends here.
    if (name.size() != 7 && name.size() != 9) return std::nullopt;
    if (name[0] != '#') return std::nullopt;
    // Six digits leave alpha at 1. In #FF8000 the second part takes the digits at 3 and 4, giving
    // 128 / 255, about 0.5.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < (name.size() - 1) / 2; ++i) {
        int value = 0;
        for (size_t j = 1 + 2 * i; j < 3 + 2 * i; ++j) {
            const char c = name[j];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        parts[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

// One shown character, with its place in the source and its look.
struct Glyph {
    char32_t character;
    // The glyph's source bytes run from `byte` up to but not including `end`; tags fall in the
    // gaps between glyphs.
    size_t byte;
    size_t end;
    TextStyle style;
    Color color;
    float advance = 0;
    bool asSpace = false;  // a line break that a single line shows as a space
};

// Keeps a view of the text and a reference to the settings, so both must outlive it. The open tags
// form a stack from which each glyph's look is worked out.
class MarkupReader {
public:
    MarkupReader(std::string_view text, const TextSettings& settings) : _text(text), _settings(settings) {}

    std::vector<Glyph> Read() {
        std::vector<Glyph> glyphs;
        size_t at = 0;
        while (at < _text.size()) {
            // TakeTag moves `at` only when it accepts the tag; a refused one falls through and its
            // '<' is read as a plain character.
            if (_settings.richText && _text[at] == '<' && TakeTag(at)) continue;
            const size_t start = at;
            const char32_t c = NextCharacter(_text, at);
            const bool breaks = c == '\n' || c == '\r';
            // Dropping '\r' makes "\r\n" a single break. In a single line both characters turn
            // into spaces instead.
            if (c == '\r' && !_settings.singleLine) continue;
            glyphs.push_back({breaks && _settings.singleLine ? U' ' : c, start, at, Style(), Colour(), 0,
                              breaks && _settings.singleLine});
        }
        return glyphs;
    }

private:
    enum class Kind { Bold, Italic, Colour };
    struct Open {
        Kind kind;
        Color color;
    };

    // A well-formed tag changes the style and is not shown; anything else is shown as typed.
    bool TakeTag(size_t& at) {
        const size_t close = _text.find('>', at);
        if (close == std::string_view::npos) return false;
        const std::string_view tag = _text.substr(at + 1, close - at - 1);
        if (tag == "b" || tag == "i") {
            _open.push_back({tag == "b" ? Kind::Bold : Kind::Italic, {}});
        } else if (tag.starts_with("color=")) {
            std::string_view name = tag.substr(6);
            if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front()) {
                name = name.substr(1, name.size() - 2);
            }
            const std::optional<Color> color = ColorNamed(name);
            if (!color) return false;
            _open.push_back({Kind::Colour, *color});
        } else if (tag == "/b" || tag == "/i" || tag == "/color") {
            const Kind kind = tag == "/b" ? Kind::Bold : tag == "/i" ? Kind::Italic : Kind::Colour;
            // Finds the latest open tag of this kind, which need not be the innermost: after
            // <b><i></b> italic stays on. With none open the closing tag is shown as typed.
            const auto last = std::find_if(_open.rbegin(), _open.rend(), [&](const Open& o) { return o.kind == kind; });
            if (last == _open.rend()) return false;
            // A reverse iterator's base() points one past its element, so it is stepped once first
            // to erase the element found.
            _open.erase(std::next(last).base());
        } else {
            return false;
        }
        at = close + 1;
        return true;
    }

    TextStyle Style() const {
        // Tags can add bold or italic to the base style but not take them away.
        TextStyle style = _settings.style;
        for (const Open& open : _open) {
            if (open.kind == Kind::Bold) style.bold = true;
            if (open.kind == Kind::Italic) style.italic = true;
        }
        return style;
    }

    Color Colour() const {
        Color color = _settings.color;
        for (const Open& open : _open) {
            // The innermost colour wins, and its alpha is multiplied by the base alpha alone, so
            // nesting does not compound: 0.8 over a base of 0.5 gives 0.4 at any depth.
            if (open.kind == Kind::Colour)
                color = {open.color.r, open.color.g, open.color.b, open.color.a * _settings.color.a};
        }
        return color;
    }

    std::string_view _text;
    const TextSettings& _settings;
    std::vector<Open> _open;
};

struct Line {
    size_t from = 0;  // glyph indices
    size_t to = 0;
    // Leaves out trailing spaces, though they stay within from and to; alignment ignores them and
    // the caret can still stop at them.
    float width = 0;
    bool continues = false;  // a row that a wrap began, which hangs in by the indent
};

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Opening punctuation that never ends a line.
bool OpensLine(char32_t c) {
    constexpr std::u32string_view openers = U"（《「『【〈‘“([{";
    return openers.find(c) != std::u32string_view::npos;
}

// Where a line may end before glyph `i`: after a space, or next to a wide character.
bool MayBreakBefore(const std::vector<Glyph>& glyphs, size_t i) {
    // These bans come before the wide-character rule, or a break could fall between a Chinese
    // character and the full stop after it. Testing i == 0 first keeps glyphs[i - 1] in range.
    if (i == 0 || ClosesLine(glyphs[i].character) || OpensLine(glyphs[i - 1].character)) return false;
    const char32_t before = glyphs[i - 1].character;
    return IsSpace(before) || IsWide(before) || IsWide(glyphs[i].character);
}

// Fills a row until a glyph overflows, then walks back to the nearest allowed break. With advances
// of 10 and a width of 45, "ab cd ef" overflows at 'd', is cut before 'c', overflows again at 'f',
// and gives three rows.
std::vector<Line> BreakLines(const std::vector<Glyph>& glyphs, const TextSettings& settings, float width) {
    std::vector<Line> lines;
    Line line;
    const auto widthOf = [&](size_t from, size_t to) {
        float sum = 0;
        for (size_t i = from; i < to; ++i) sum += glyphs[i].advance;
        return sum;
    };
    const auto trimmedWidth = [&](size_t from, size_t to) {
        while (to > from && IsSpace(glyphs[to - 1].character)) --to;
        return widthOf(from, to);
    };
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].character == '\n') {
            line.to = i;
            line.width = trimmedWidth(line.from, line.to);
            lines.push_back(line);
            // The new line starts past the '\n', which belongs to neither line.
            line = {i + 1, i + 1, 0};
            continue;
        }
        const float room = line.continues ? width - settings.hangingIndent : width;
        // A space may hang past the edge without wrapping. Requiring i > line.from keeps a glyph
        // wider than the box from leaving an empty row before it, and the 0.01 absorbs rounding
        // when the box is just as wide as its text.
        const bool overflows =
            settings.wrap && i > line.from && !IsSpace(glyphs[i].character) && widthOf(line.from, i + 1) > room + 0.01f;
        if (overflows) {
            size_t cut = i;
            while (cut > line.from && !MayBreakBefore(glyphs, cut)) --cut;
            if (cut == line.from) cut = i;  // one long word: cut it where it overflows
            line.to = cut;
            line.width = trimmedWidth(line.from, line.to);
            lines.push_back(line);
            size_t next = cut;
            while (next < i && IsSpace(glyphs[next].character)) ++next;
            line = {next, next, 0, true};
        }
    }
    line.to = glyphs.size();
    line.width = trimmedWidth(line.from, line.to);
    // Pushed even when empty, so empty text has one line and "a\n" has two.
    lines.push_back(line);
    return lines;
}

float Share(TextAnchor anchor, bool horizontal) {
    // Depends on the order of TextAnchor, three to a row: LowerCenter is 7, so 7 % 3 = 1 gives 0.5
    // across and 7 / 3 = 2 gives 1 down.
    const int index = static_cast<int>(anchor);
    const int part = horizontal ? index % 3 : index / 3;
    return static_cast<float>(part) * 0.5f;
}

}  // namespace

FontMetrics& FontMetrics::Of(World& world) {
    return *world.Service<InstalledMetrics>().metrics;
}

void FontMetrics::Install(World& world, std::shared_ptr<FontMetrics> metrics) {
    // Lets go of the metrics held before, so a reference taken earlier from Of should not be kept
    // across this call.
    world.Service<InstalledMetrics>().metrics = std::move(metrics);
}

size_t LaidOutText::ByteAt(Vec2 point) const {
    if (stops.empty()) return 0;
    const int line = lineHeight > 0
                         ? std::clamp(static_cast<int>(std::floor((point.y - stops.front().position.y) / lineHeight)),
                                      0, stops.back().line)
                         : 0;
    const Stop* best = nullptr;
    for (const Stop& stop : stops) {
        if (stop.line != line) continue;
        // The strict comparison gives a point midway between two stops to the earlier one.
        if (!best || std::abs(stop.position.x - point.x) < std::abs(best->position.x - point.x)) best = &stop;
    }
    return best ? best->byte : stops.back().byte;
}

Vec2 LaidOutText::CaretAt(size_t byte) const {
    for (const Stop& stop : stops) {
        // Stops are in source order, so a byte inside a character goes to the next stop, and one
        // past them all to the last.
        if (stop.byte >= byte) return stop.position;
    }
    return stops.empty() ? Vec2{} : stops.back().position;
}

// The result refers to this object's own layout, which a later call with other inputs overwrites.
const LaidOutText& KeptLayout::Of(std::string_view text, const TextSettings& settings, Vec2 boxSize,
                                  const FontMetrics& metrics) {
    if (Holds(text, settings, boxSize, metrics)) return _laidOut;
    _laidOut = LayOutText(text, settings, boxSize, metrics);
    _text = text;
    _settings = settings;
    _boxSize = boxSize;
    _metrics = &metrics;
    return _laidOut;
}

bool KeptLayout::Holds(std::string_view text, const TextSettings& settings, Vec2 boxSize,
                       const FontMetrics& metrics) const {
    // The pointer is null until the first layout, so a fresh object matches nothing. The text, the
    // longest to compare, comes last.
    return _metrics == &metrics && _boxSize == boxSize && _settings == settings && _text == text;
}

const LaidOutText& KeptLayouts::Of(std::string_view text, const TextSettings& settings, Vec2 boxSize,
                                   const FontMetrics& metrics) {
    const auto held = std::ranges::find_if(
        _kept, [&](const KeptLayout& kept) { return kept.Holds(text, settings, boxSize, metrics); });
    // Otherwise the one used longer ago makes way.
    _lastUsed = held != _kept.end() ? static_cast<size_t>(held - _kept.begin()) : 1 - _lastUsed;
    // Inputs A then B fill slots 1 and 0, and both are found from then on; a new C after A
    // replaces B. Of reuses the slot if it matches and lays out anew if not.
    return _kept[_lastUsed].Of(text, settings, boxSize, metrics);
}

LaidOutText LayOutText(std::string_view text, const TextSettings& settings, Vec2 boxSize, const FontMetrics& metrics) {
    std::vector<Glyph> glyphs = MarkupReader(text, settings).Read();
    for (Glyph& glyph : glyphs)
        glyph.advance = glyph.character == '\n' ? 0 : metrics.Advance(glyph.character, glyph.style);

    LaidOutText out;
    out.lineHeight = settings.style.size * settings.lineSpacing;
    const std::vector<Line> lines = BreakLines(glyphs, settings, boxSize.x);
    out.lineCount = static_cast<int>(lines.size());
    float widest = 0;
    const auto indentOf = [&](const Line& line) { return line.continues ? settings.hangingIndent : 0.0f; };
    for (const Line& line : lines) widest = std::max(widest, indentOf(line) + line.width);
    // The last line needs only the glyphs' own height, not the gap below them.
    const float height =
        lines.empty() ? 0 : out.lineHeight * static_cast<float>(lines.size() - 1) + settings.style.size;
    // At size 20 and spacing 1.2, three lines are 2 * 24 + 20 = 68 high.
    out.size = {widest, height};

    // Negative when the text is taller than the box: 68 in a box of 40, placed in the middle,
    // starts at -14 and spills equally above and below.
    const float top = (boxSize.y - height) * Share(settings.alignment, false);
    const bool keepStops = !settings.richText;
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        const float y = top + out.lineHeight * static_cast<float>(n);
        // Aligns within the room right of the indent: a box of 200, an indent of 20 and a centred
        // width of 100 start at 20 + 80 * 0.5 = 60.
        float x = indentOf(line) + (boxSize.x - indentOf(line) - line.width) * Share(settings.alignment, true);
        size_t shownTo = line.to;
        while (shownTo > line.from && IsSpace(glyphs[shownTo - 1].character)) --shownTo;
        for (size_t i = line.from; i < line.to; ++i) {
            const Glyph& glyph = glyphs[i];
            if (keepStops) out.stops.push_back({glyph.byte, {x, y}, static_cast<int>(n)});
            // Trailing spaces still move x, so their stops are spaced out, but they join no run.
            if (i >= shownTo) {
                x += glyph.advance;
                continue;
            }
            LaidOutText::Run* last = out.runs.empty() ? nullptr : &out.runs.back();
            // A run has a single origin, so the first glyph of a line starts a new one even when
            // its look matches the line above.
            const bool joins = last && i > line.from && last->style == glyph.style && last->color == glyph.color;
            if (!joins) {
                out.runs.push_back({{}, {x, y}, glyph.style, glyph.color});
                last = &out.runs.back();
            }
            // Copies the source bytes rather than the decoded character; a line break shown as a
            // space is the exception.
            last->text.append(glyph.asSpace ? " " : text.substr(glyph.byte, glyph.end - glyph.byte));
            x += glyph.advance;
        }
        if (keepStops) {
            const size_t end = line.to < glyphs.size() ? glyphs[line.to].byte : text.size();
            const bool lastLine = n + 1 == lines.size();
            // A row ended by a wrap gets no closing stop, as the next row's first glyph brings its
            // own. The last line is tested first because its `to` is one past the final glyph.
            if (lastLine || line.to == line.from || glyphs[line.to].character == '\n') {
                out.stops.push_back({end, {x, y}, static_cast<int>(n)});
            }
        }
    }
    // Spaces at the end of a line take no room, and a run of them alone draws nothing.
    std::erase_if(out.runs,
                  [](const LaidOutText::Run& run) { return run.text.find_first_not_of(" \t") == std::string::npos; });
    return out;
}

std::string StripMarkup(std::string_view text) {
    // The defaults read markup, so accepted tags vanish and refused ones stay: "<b>Hi</b> <u>"
    // becomes "Hi <u>".
    TextSettings settings;
    std::string plain;
    for (const Glyph& glyph : MarkupReader(text, settings).Read())
        plain.append(text.substr(glyph.byte, glyph.end - glyph.byte));
    return plain;
}

}  // namespace qinglan
