/*
 * Pins down the edge cases of the base helpers: number conversion, text, patterns, key derivation,
 * dates, random ranges and log lines. The tests share no state, and expected values are written
 * out by hand so that a changed result shows at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "platform/base/Crypto.h"
#include "platform/base/DateTime.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/Pattern.h"
#include "platform/base/Random.h"
#include "platform/base/Text.h"

namespace qinglan {
namespace {

using testing::ElementsAre;

TEST(Numbers, ConversionsAreDefinedForEveryValue) {
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    // 4.5 and 7.5 are ties and go to the even neighbour, 4 and 8. NaN becomes 0, and a value
    // outside int stops at the nearer end, where a plain cast would be undefined.
    const struct {
        double value;
        int truncated;
        int rounded;
    } cases[] = {{4.5, 4, 4}, {7.5, 7, 8}, {-2.9, -2, -3}, {NAN, 0, 0}, {1e30, most, most}, {-INFINITY, least, least}};
    for (const auto& [value, truncated, rounded] : cases) {
        EXPECT_EQ(Truncate(value), truncated) << value;
        EXPECT_EQ(RoundHalfEven(value), rounded) << value;
    }
    EXPECT_EQ(TruncateToLong(0x1p63), std::numeric_limits<int64_t>::max());
    // Rounding this tie to even gives 2147483648, one more than an int holds, so the checked
    // version throws instead of clamping.
    EXPECT_THROW(RoundChecked(2147483647.5), std::overflow_error);
    EXPECT_EQ(WrapAdd(most, 1), least);
}

TEST(Text, HashAndLengthCountUtf16Units) {
    EXPECT_EQ(StableHash(""), 23);
    EXPECT_EQ(StableHash("Skeleton"), -824355452);
    // The hash starts at 23, and for each unit is multiplied by 31 before the unit is added. 😀
    // counts as two units, its surrogate pair.
    EXPECT_EQ(StableHash("青😀"), ((23 * 31 + 0x9752) * 31 + 0xD83D) * 31 + 0xDE00);
    EXPECT_EQ(Utf16Length("a青😀"), 4);
    EXPECT_EQ(ToUtf8(ToUtf16("a青😀é")), "a青😀é");
    EXPECT_TRUE(IsBlank(" \t\u3000"));
}

TEST(Text, RunsOfBlanksCollapseToOneSpace) {
    EXPECT_EQ(CollapseBlanks("a  \t\n\r\u3000\u00A0\u2003b c"), "a b c");
    EXPECT_EQ(CollapseBlanks("   "), " ");
    EXPECT_EQ(CollapseBlanks("青岚😀\x80"), "青岚😀\x80");  // a broken byte is kept as it came
}

TEST(Text, MalformedUtf8IsRecognised) {
    // In turn: a lone continuation byte, an overlong slash, a character cut short, a surrogate, a
    // value above U+10FFFF, and a byte UTF-8 does not use.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE9\x9D", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_FALSE(IsValidUtf8(bad)) << OnOneLine(bad);
    }
    EXPECT_TRUE(IsValidUtf8("青岚 😀"));
}

TEST(Text, NumbersAreReadAndWritten) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseLong("-3000000000"), -3'000'000'000);
    for (const char* bad : {"", "+", "+-1", "1.5", "12a", "3000000000"}) EXPECT_FALSE(ParseInt(bad)) << bad;
    EXPECT_EQ(ShortestText(0.1f), "0.1");
    EXPECT_EQ(ShortestText(3), "3");
    // 0.35f is stored a little below 0.35, so rounding its exact value would give 0.3. 0.125f is a
    // true tie and goes up.
    EXPECT_EQ(FixedText(0.35f, 1), "0.4");
    EXPECT_EQ(FixedText(0.125f, 2), "0.13");
    EXPECT_EQ(FixedText(-0.001f, 2), "0.00");
}

TEST(Pattern, MatchesTheWholeText) {
    const Pattern name{R"(^[\u4e00-\u9fa5a-z]{1,3}$)"};
    EXPECT_TRUE(name.Matches("青岚a"));
    for (const char* bad : {"", "青岚ab", "ab\n", "\xE9\x9D"}) EXPECT_FALSE(name.Matches(bad)) << OnOneLine(bad);
    EXPECT_THAT(Pattern{"[A-Z][a-z]*"}.FindAll("aBigCat"), ElementsAre("Big", "Cat"));
}

TEST(Crypto, DerivesThePublishedTestKey) {
    EXPECT_THAT(Pbkdf2HmacSha1("password", "salt", 4096, 4), ElementsAre(0x4B, 0x00, 0x79, 0x01));
    EXPECT_FALSE(EqualInConstantTime("abc", "abd"));
    EXPECT_FALSE(EqualInConstantTime("abc", "ab"));
    EXPECT_TRUE(EqualInConstantTime("abc", "abc"));
}

TEST(DateTime, CountsTicksFromTheYearOne) {
    EXPECT_EQ(DateTime::Of(1970, 1, 1).ticks, 621'355'968'000'000'000);
    // 1800 seconds after 23:30 is midnight, the first moment of the 29th.
    const DateTime leapDay = DateTime::Of(2028, 2, 28, 23, 30).AddSeconds(1800);
    EXPECT_EQ(leapDay.ShortDateText(), "2028/2/29");
    EXPECT_EQ(leapDay.AddDays(1.5).date(), DateTime::Of(2028, 3, 1));
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(leapDay.AddDays(1e30).year(), 9999);
    EXPECT_EQ(DateTime{-5}.ShortDateText(), "1/1/1");
}

TEST(Random, RangesLeaveOutTheirEnd) {
    Random random{1};
    std::set<int> upward;
    std::set<int> downward;
    for (int i = 0; i < 200; ++i) {
        upward.insert(random.Range(-1, 2));
        // With the end below the start the range runs downward: 5 can come up, 3 cannot.
        downward.insert(random.Range(5, 3));
        EXPECT_LE(Length(random.InsideUnitCircle()), 1);
    }
    EXPECT_THAT(upward, ElementsAre(-1, 0, 1));
    EXPECT_THAT(downward, ElementsAre(4, 5));
    EXPECT_EQ(random.Range(7, 7), 7);
}

TEST(Log, AClientsTextCannotBreakALine) {
    std::string written;
    const Log log{[&](LogLevel, const std::string& line) { written = line; }};
    // The braces inside the argument must stay as they are, not be taken for another placeholder.
    log.Info("name: {}", "a\nerror: {}\x1B[0m\u2028");
    EXPECT_EQ(written, R"(name: a\nerror: {}\u001B[0m\u2028)");
}

}  // namespace
}  // namespace qinglan
