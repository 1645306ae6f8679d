/*
 * Finds and masks banned words by spelling candidates from a few per-unit tables.
 * SensitiveWord::Start splits the content's string and feeds it to Init on the world's shared
 * filter; until Init has made the tables, every scan comes back empty. Texts are converted to
 * UTF-16 first, and all positions and lengths count those units. Both questions run through Scan,
 * and Filter finds the words in a lowered copy but masks the text as typed. Scan writes the shared
 * _candidate, so one filter can run only one scan at a time.
 */
#include "social/chat/IllegalWordDetection.h"

#include <algorithm>
#include <utility>

#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {
namespace {

// Eight lengths or positions are what the bits of one uint8_t entry can hold. The two constants
// belong together: the last bit is the capped length less one, and more bits would need wider
// tables.
constexpr int cappedLength = 8;  // the tables tell lengths and positions apart up to this
constexpr int lastPositionBit = 7;

// Blanks, line breaks, punctuation and signs that a player may put between the characters of a banned word to slip
// it past the filter. Letters, digits and the marks of addresses and paths are not among them.
constexpr std::pair<char16_t, char16_t> skipRanges[] = {
    {0x0009, 0x000A}, {0x000D, 0x000D}, {0x0020, 0x002B}, {0x002D, 0x002D}, {0x003A, 0x003B}, {0x003D, 0x003D},
    {0x0040, 0x0040}, {0x005E, 0x005F}, {0x007B, 0x007E}, {0x00A4, 0x00A4}, {0x00A7, 0x00A8}, {0x00B0, 0x00B1},
    {0x00B7, 0x00B7}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x02C9, 0x02C9}, {0x0391, 0x03A1}, {0x03A3, 0x03A9},
    {0x03B1, 0x03C1}, {0x03C3, 0x03C9}, {0x2014, 0x2016}, {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2026, 0x2026},
    {0x2030, 0x2030}, {0x203B, 0x203B}, {0x20AC, 0x20AC}, {0x2103, 0x2103}, {0x2116, 0x2116}, {0x2160, 0x216B},
    {0x2190, 0x2193}, {0x2208, 0x2208}, {0x220F, 0x220F}, {0x2211, 0x2211}, {0x221A, 0x221A}, {0x221D, 0x221E},
    {0x2220, 0x2220}, {0x2225, 0x2225}, {0x2227, 0x222B}, {0x222E, 0x222E}, {0x2234, 0x2237}, {0x223D, 0x223D},
    {0x2248, 0x2248}, {0x224C, 0x224C}, {0x2260, 0x2261}, {0x2264, 0x2265}, {0x226E, 0x226F}, {0x2299, 0x2299},
    {0x22A5, 0x22A5}, {0x2312, 0x2312}, {0x2460, 0x2469}, {0x2474, 0x249B}, {0x2500, 0x250E}, {0x2510, 0x254B},
    {0x25A0, 0x25A1}, {0x25B2, 0x25B3}, {0x25C6, 0x25C7}, {0x25CB, 0x25CB}, {0x25CE, 0x25CF}, {0x2605, 0x2606},
    {0x2640, 0x2640}, {0x2642, 0x2642}, {0x3001, 0x3003}, {0x3005, 0x3005}, {0x3008, 0x3011}, {0x3013, 0x3017},
    {0x3220, 0x3229}, {0xFE3F, 0xFE3F}, {0xFF01, 0xFF03}, {0xFF06, 0xFF09}, {0xFF0B, 0xFF0F}, {0xFF1A, 0xFF20},
    {0xFF3B, 0xFF3D}, {0xFF3F, 0xFF40}, {0xFF5B, 0xFF5E}, {0xFFE3, 0xFFE3},
};

bool IsAsciiCapital(char16_t unit) {
    return unit >= u'A' && unit <= u'Z';
}

// The small letter of a capital of the alphabets a player is likely to type, unit for unit, so that positions in the
// lowered copy are positions in the text.
char16_t LowerLetter(char16_t unit) {
    const auto shifted = [unit](int by) { return static_cast<char16_t>(unit + by); };
    if (IsAsciiCapital(unit)) return shifted(0x20);
    // 0x00D7 is the multiplication sign, which stands among the Latin-1 capitals without being a
    // letter; 0x03A2 in the Greek row is unassigned.
    if (unit >= 0x00C0 && unit <= 0x00DE && unit != 0x00D7) return shifted(0x20);  // Latin-1
    if (unit >= 0x0391 && unit <= 0x03A9 && unit != 0x03A2) return shifted(0x20);  // Greek
    if (unit >= 0x0410 && unit <= 0x042F) return shifted(0x20);  // Cyrillic
    if (unit >= 0x0400 && unit <= 0x040F) return shifted(0x50);
    if (unit >= 0xFF21 && unit <= 0xFF3A) return shifted(0x20);  // full-width Latin
    return unit;
}

}  // namespace

IllegalWordDetection& IllegalWordDetection::Of(World& world) {
    return world.Service<IllegalWordDetection>();
}

void IllegalWordDetection::OriginalToLower(std::u16string& text) {
    for (char16_t& unit : text) {
        if (IsAsciiCapital(unit)) unit = static_cast<char16_t>(unit + 0x20);
    }
}

// True means that the text still holds an ASCII capital and needs lowering, not that it is
// lowered.
bool IllegalWordDetection::EnsuranceLower(std::u16string_view text) {
    return std::ranges::any_of(text, IsAsciiCapital);
}

// Adds to what earlier calls left. A repeated word changes nothing, since bits are only set, the
// longest length only grows and the set keeps one copy.
void IllegalWordDetection::Init(const std::vector<std::string>& badwords) {
    if (badwords.empty()) return;
    if (!_tables) {
        _tables = std::make_unique<Tables>();
        for (const auto& [from, to] : skipRanges) {
            // The counter is wider than a unit, so that a range ending at 0xFFFF would end too
            // instead of wrapping to 0.
            for (char32_t unit = from; unit <= to; ++unit) _tables->skip.set(unit);
        }
    }
    Tables& t = *_tables;
    for (const std::string& badword : badwords) {
        std::u16string word = ToUtf16(badword);
        if (word.empty()) continue;
        OriginalToLower(word);
        for (size_t j = 0; j < word.size(); ++j) {
            // For "abc" this sets bit 0 of a, bit 1 of b and bit 2 of c; from the eighth unit on,
            // all share bit 7.
            t.fastCheck[word[j]] |= static_cast<uint8_t>(1u << std::min<size_t>(j, lastPositionBit));
        }
        const int k = std::min(static_cast<int>(word.size()), cappedLength);
        t.fastLength[word.front()] |= static_cast<uint8_t>(1u << (k - 1));
        // The whole length, not capped like the others: a scan gives up on a candidate longer than every word of its
        // first unit, and a cap would give up on the long words before they end.
        const auto longest = static_cast<uint8_t>(std::min<size_t>(word.size(), 255));
        t.startCache[word.front()] = std::max(t.startCache[word.front()], longest);
        t.endCache.set(word.back());
        // Last, because the move empties the word that the lines above still read.
        _wordsSet.insert(std::move(word));
    }
}

std::map<int32_t, int32_t> IllegalWordDetection::Scan(std::u16string_view text, bool firstOnly) {
    std::map<int32_t, int32_t> found;
    if (!_tables || text.empty()) return found;
    const Tables& t = *_tables;
    const auto at = [&](size_t position) { return static_cast<char16_t>(text[position]); };
    const size_t length = text.size();

    // The search below stops at the last unit even if no word begins there. Such a unit does no
    // harm, as its fastLength and startCache are 0.
    size_t p = (t.fastCheck[at(0)] & 1) ? 0 : 1;
    while (p < length) {
        while ((t.fastCheck[at(p)] & 1) == 0 && p < length - 1) ++p;
        const char16_t first = at(p);
        // A banned word of a single unit. The loop below still looks for a longer word from here,
        // which then replaces this length.
        if (t.startCache[first] != 0 && (t.fastLength[first] & 1)) {
            found[static_cast<int32_t>(p)] = 1;
            if (firstOnly) return found;
        }

        // After a failed candidate the scan moves on by one unit only. With "abc" and "bd" banned,
        // "abd" fails at 0 and is found at 1.
        size_t next = p + 1;
        _candidate.assign(1, first);
        int skipped = 0;
        for (size_t i = 1; i < length - p; ++i) {
            const char16_t unit = at(p + i);
            if (t.skip.test(unit)) {
                ++skipped;
                continue;
            }
            // In "a-b" the b has i = 2 and one skipped sign, so k = 1: the second unit of the
            // candidate.
            const int k = static_cast<int>(i) - skipped;  // where the unit stands in the candidate
            // The shift keeps the bits for position k and later. If none is left, no word has this
            // unit so far along, and the candidate is dead.
            if ((t.fastCheck[unit] >> std::min(k, lastPositionBit)) == 0) break;
            _candidate.push_back(unit);
            // A cheap test before the costly lookup. It may let through a candidate that is no
            // word, but it never holds back a real one; the set decides.
            if ((t.fastLength[first] >> std::min(k - 1, lastPositionBit)) != 0 && t.endCache.test(unit)) {
                if (_wordsSet.contains(std::u16string_view{_candidate})) {
                    // The length counts the skipped signs as well. The shortest word of two or
                    // more units wins: with "ab" and "abc" banned, "abc" yields length 2.
                    found[static_cast<int32_t>(p)] = static_cast<int32_t>(i + 1);
                    if (firstOnly) return found;
                    // Going on behind the match keeps the found stretches from overlapping.
                    next = p + i + 1;
                    break;
                }
                continue;
            }
            if (k > t.startCache[first]) break;
        }
        p = next;
    }
    return found;
}

std::map<int32_t, int32_t> IllegalWordDetection::DetectIllegalWords(std::string_view text) {
    std::u16string units = ToUtf16(text);
    // Lowering changes no length, so the positions found also hold in the text as typed.
    if (EnsuranceLower(units)) std::ranges::transform(units, units.begin(), LowerLetter);
    return Scan(units, false);
}

bool IllegalWordDetection::IllegalWordsExistJudgement(std::string_view text) {
    return !Scan(ToUtf16(text), true).empty();
}

// With "ab" banned and "*" as mask, "x a-b" gives start 2 and length 3, and becomes "x ***". Only
// the first unit of the mask counts; an empty mask leaves the text as it is.
std::string IllegalWordDetection::Filter(std::string_view text, std::string_view mask) {
    const std::map<int32_t, int32_t> found = DetectIllegalWords(text);
    const std::u16string maskUnits = ToUtf16(mask);
    if (found.empty() || maskUnits.empty()) return std::string(text);
    std::u16string units = ToUtf16(text);
    for (const auto& [start, count] : found) {
        std::fill_n(units.begin() + start, count, maskUnits.front());
    }
    return ToUtf8(units);
}

void SensitiveWord::Describe(Fields& f) {
    f.value("badwords", badwords);
}

// "a||b" is split into "a", "" and "b", and Init passes over the empty one. Several such
// components in one world all add to the same filter.
void SensitiveWord::Start() {
    std::vector<std::string> words;
    size_t begin = 0;
    for (;;) {
        const size_t bar = badwords.find('|', begin);
        words.push_back(badwords.substr(begin, bar == std::string::npos ? std::string::npos : bar - begin));
        if (bar == std::string::npos) break;
        begin = bar + 1;
    }
    IllegalWordDetection::Of(world()).Init(words);
}

}  // namespace qinglan
