#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "social/chat/IllegalWordDetection.h"

namespace qinglan {
namespace {

using Found = std::map<int32_t, int32_t>;

class WordFilter : public testing::Test {
protected:
    IllegalWordDetection filter;

    void SetUp() override { filter.Init({"ab", "abc", "坏蛋", "Fuck", "FUCK", "", "笨"}); }
};

TEST_F(WordFilter, FindsTheShortestWordAtEachStartAndGoesOnAfterIt) {
    struct Case {
        const char* text;
        Found found;
        const char* masked;
    };
    const Case cases[] = {
        {"xabcx", {{1, 2}}, "x**cx"},  // ab is the beginning of abc: the shorter one wins
        {"a， b", {{0, 4}}, "****"},  // a full-width comma and a blank between the units are masked too
        {"Ab", {{0, 2}}, "**"},  // capitals are lowered for the scan, and masked as typed
        {"你是坏蛋ab", {{2, 2}, {4, 2}}, "你是****"},
        {"坏 蛋坏蛋", {{0, 3}, {3, 2}}, "*****"},
        {"笨坏蛋", {{0, 1}, {1, 2}}, "***"},  // a one-unit word
        {"我很FUCK你", {{2, 4}}, "我很****你"},
        {"xyz你好", {}, "xyz你好"},  // nothing here begins a word
        {"ba", {}, "ba"},
        {"a,b", {}, "a,b"},  // an ASCII comma is not skipped
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filter.DetectIllegalWords(c.text), c.found) << c.text;
        EXPECT_EQ(filter.Filter(c.text, "*"), c.masked) << c.text;
    }
}

TEST_F(WordFilter, TheJudgementTakesTheTextAsWritten) {
    EXPECT_TRUE(filter.IllegalWordsExistJudgement("我是坏-蛋"));
    EXPECT_TRUE(filter.IllegalWordsExistJudgement("fuck"));
    EXPECT_TRUE(filter.IllegalWordsExistJudgement("笨"));
    EXPECT_FALSE(filter.IllegalWordsExistJudgement("FUCK"));  // the words were lowered, the text is not
    EXPECT_FALSE(filter.IllegalWordsExistJudgement("好人"));
    EXPECT_FALSE(filter.IllegalWordsExistJudgement(""));
}

TEST_F(WordFilter, TheLastUnitOfTheBasicPlaneIsScannedLikeAnyOther) {
    const std::string last = "\xEF\xBF\xBF";  // U+FFFF
    EXPECT_EQ(filter.DetectIllegalWords(last), Found{});
    EXPECT_EQ(filter.Filter(last + "坏蛋" + last, "*"), last + "**" + last);
    EXPECT_EQ(filter.DetectIllegalWords("坏" + last + "蛋"), Found{});  // it is no sign to skip
    EXPECT_TRUE(filter.IllegalWordsExistJudgement("ab" + last));
    EXPECT_FALSE(filter.IllegalWordsExistJudgement(last + "a"));

    filter.Init({"x" + last});
    EXPECT_EQ(filter.Filter("ax" + last, "#"), "a##");
}

TEST_F(WordFilter, WordsOfDifferentCaseAreOneWord) {
    IllegalWordDetection fresh;
    EXPECT_FALSE(fresh.IllegalWordsExistJudgement("ab"));  // an empty filter finds nothing
    EXPECT_EQ(fresh.Filter("ab", "*"), "ab");
    fresh.Init({"Ab", "aB", "ab"});
    EXPECT_EQ(fresh.Filter("AB", "*"), "**");
    EXPECT_EQ(fresh.wordCount(), 1u);
}

TEST_F(WordFilter, ALongTextIsScannedWhole) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "好";
    text += "坏蛋";
    const Found found = filter.DetectIllegalWords(text);
    EXPECT_EQ(found, (Found{{2000, 2}}));
}

TEST_F(WordFilter, WordsLongerThanTheTablesTellApartAreFoundWhole) {
    IllegalWordDetection longWords;
    longWords.Init({"abcdefghijklmn", "abcdefghiz"});
    EXPECT_EQ(longWords.DetectIllegalWords("说abcdefghijklmn"), (Found{{1, 14}}));
    EXPECT_EQ(longWords.DetectIllegalWords("abcdefghiz"), (Found{{0, 10}}));
    EXPECT_EQ(longWords.DetectIllegalWords("abcdefghijklm"), Found{});
}

}  // namespace
}  // namespace qinglan
