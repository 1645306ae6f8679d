/*
 * Reads and writes UTF-8 by hand, and builds the text rules on that. One decoder takes code points
 * off the front of a view and reports malformed input; most callers put U+FFFD in its place, while
 * validation stops there. Lengths, hashes and blank tests go through a visitor that sees UTF-16
 * units. Number parsing and formatting stand apart and use from_chars and fmt.
 */
#include "platform/base/Text.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>

#include "platform/base/Numbers.h"

namespace qinglan {
namespace {

constexpr char32_t replacement = 0xFFFD;

bool IsSurrogate(char32_t point) {
    return point >= 0xD800 && point <= 0xDFFF;
}

// Takes one code point off the front; none, and one byte, when the front is malformed.
std::optional<char32_t> TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    // 0x80 to 0xBF can only continue a sequence, and no sequence starts with 0xF8 or above.
    if (lead < 0xC0 || lead >= 0xF8) return std::nullopt;

    const size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (text.size() < following) return std::nullopt;
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three following bytes.
    // E4 BD A0 starts with 4, becomes 0x13D, then U+4F60.
    char32_t point = lead & (0x3F >> following);
    for (size_t i = 0; i < following; ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        point = point << 6 | (byte & 0x3F);
    }

    constexpr std::array<char32_t, 4> smallest{0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, such as C0 80 for zero, by the smallest point that needs this many
    // bytes. On failure only the lead has been consumed, so the caller resumes at the next byte.
    if (point < smallest[following] || point > 0x10FFFF || IsSurrogate(point)) return std::nullopt;
    text.remove_prefix(following);
    return point;
}

void AppendUtf8(std::string& text, char32_t point) {
    const int following = point < 0x80 ? 0 : point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
    constexpr std::array<char32_t, 4> leads{0x00, 0xC0, 0xE0, 0xF0};
    // The lead carries the bits above the 6 that each following byte takes. The caller must pass
    // no surrogate and nothing above 0x10FFFF.
    text += static_cast<char>(leads[following] | point >> (6 * following));
    for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (point >> (6 * i) & 0x3F));
}

template <class Visit>
void ForEachUtf16Unit(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const char32_t point = TakeCodePoint(text).value_or(replacement);
        if (point < 0x10000) {
            visit(static_cast<char16_t>(point));
        } else {
            // Splits the 20 bits left after subtracting 0x10000: U+1F600 gives D83D and DE00. The
            // low half needs no subtraction, because 0x10000 leaves the low ten bits alone.
            visit(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
            visit(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        }
    }
}

bool IsWhiteSpace(char16_t unit) {
    constexpr std::u16string_view singles = u" \x85\xA0\x1680\x2028\x2029\x202F\x205F\x3000";
    return (unit >= 0x09 && unit <= 0x0D) || (unit >= 0x2000 && unit <= 0x200A) ||
           singles.find(unit) != std::u16string_view::npos;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // from_chars accepts a minus but no plus, so one plus is dropped. "+-5" keeps its plus and
    // fails; otherwise it would read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reaching the end matters as much as the error code: "12x" parses 12 and stops early.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        if (!TakeCodePoint(text)) return false;
    }
    return true;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    ForEachUtf16Unit(text, [&](char16_t unit) { units += unit; });
    return units;
}

std::string ToUtf8(std::u16string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t point = text[i];
        // A high half counts only with a low half right after it. A lone half of either kind stays
        // a surrogate and is replaced below.
        const bool startsPair = (point & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00;
        if (startsPair) point = 0x10000 + ((point & 0x3FF) << 10 | (text[++i] & 0x3FF));
        AppendUtf8(bytes, IsSurrogate(point) ? replacement : point);
    }
    return bytes;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    ForEachUtf16Unit(text, [&](char16_t) { ++length; });
    return length;
}

int32_t StableHash(std::string_view text) {
    int32_t hash = 23;
    // Starts from 23, so "a" gives 23 * 31 + 97 = 810. The wrapping helpers define overflow, and
    // changing the seed, the factor or the unit width would change every hash.
    ForEachUtf16Unit(text, [&](char16_t unit) { hash = WrapAdd(WrapMultiply(hash, 31), unit); });
    return hash;
}

bool IsBlank(std::string_view text) {
    bool blank = true;
    ForEachUtf16Unit(text, [&](char16_t unit) { blank = blank && IsWhiteSpace(unit); });
    return blank;
}

std::string CollapseBlanks(std::string_view text) {
    std::string collapsed;
    bool inBlanks = false;
    while (!text.empty()) {
        const std::string_view rest = text;
        const char32_t point = TakeCodePoint(text).value_or(replacement);
        const bool blank = point < 0x10000 && IsWhiteSpace(static_cast<char16_t>(point));
        // Copies the original bytes, so a malformed byte passes through as it was, though it is
        // classified as U+FFFD.
        if (!blank) collapsed.append(rest.substr(0, rest.size() - text.size()));
        if (blank && !inBlanks) collapsed += ' ';
        inBlanks = blank;
    }
    return collapsed;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at every position and the loop would not end.
    if (from.empty()) return;
    // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
    // again. Neither view may point into `text`, which is rewritten on the way.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string OnOneLine(std::string_view text) {
    std::string line;
    while (!text.empty()) {
        const char32_t point = TakeCodePoint(text).value_or(replacement);
        const bool control = point < 0x20 || (point >= 0x7F && point < 0xA0) || point == 0x2028 || point == 0x2029;
        if (point == '\n') {
            line += "\\n";
        } else if (control) {
            line += fmt::format("\\u{:04X}", static_cast<uint32_t>(point));
        } else {
            AppendUtf8(line, point);
        }
    }
    return line;
}

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<int64_t> ParseLong(std::string_view text) {
    return Parse<int64_t>(text);
}

std::string ShortestText(float value) {
    return fmt::format("{}", value);
}

std::string FixedText(float value, int decimals) {
    // Start from the digits that the author typed: 0.35 is a little less as a float, and must still round up.
    const std::string digits = fmt::format("{:.7g}", value);
    double typed = value;
    std::from_chars(digits.data(), digits.data() + digits.size(), typed);
    const double scale = std::pow(10.0, decimals);
    // The tiny factor lifts halves that binary arithmetic leaves just short: 1.005 * 100 is
    // slightly under 100.5, yet must round to 101 and print as 1.01.
    const double rounded = std::round(typed * scale * (1 + 1e-12)) / scale;
    // Negative zero would print its sign: -0.04 at one decimal gives 0.0, not -0.0.
    return fmt::format("{:.{}f}", rounded == 0 ? 0.0 : rounded, decimals);
}

}  // namespace qinglan
