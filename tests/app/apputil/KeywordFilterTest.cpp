// The sensitive-word filter over the shipped word list, and over lists of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/OVKeywordFilterUtil.h"
#include "core/Sandbox.h"
#include "storage/NSBundle.h"

namespace {

TEST(KeywordFilter, ShippedListIsLoaded) {
    auto words = New<OVKeywordFilterUtil>()->keywords();
    ASSERT_TRUE(words);
    EXPECT_GE(words->size(), 5u);
    EXPECT_NE(std::find(words->begin(), words->end(), "外挂"), words->end());
}

struct FilterCase {
    const char* text;
    bool matches;
    const char* replaced;
};

class KeywordFilterCases : public ::testing::TestWithParam<FilterCase> {};

TEST_P(KeywordFilterCases, MatchesAndReplacesListedWords) {
    auto filter = New<OVKeywordFilterUtil>();
    EXPECT_EQ(filter->isMatchSensitiveWord(GetParam().text), GetParam().matches) << GetParam().text;
    EXPECT_EQ(filter->matchSensitiveWord(GetParam().text, "***"), GetParam().replaced) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KeywordFilterCases,
    ::testing::Values(FilterCase{"", false, ""}, FilterCase{"今晚一起开黑", false, "今晚一起开黑"},
                      // A name made only of listed words is refused now.
                      FilterCase{"外挂代练", true, "******"}, FilterCase{"卖外挂的来", true, "卖***的来"},
                      // The longer word wins where both start.
                      FilterCase{"求刷金币软件", true, "求***"}, FilterCase{"刷金币", true, "***"},
                      // Latin letters without regard to case; the rest of the text keeps its case.
                      FilterCase{"Use CheatKit now", true, "Use *** now"},
                      FilterCase{"GOLDBOTgoldbot!", true, "******!"},
                      // A word split by other text is not a word.
                      FilterCase{"外 挂", false, "外 挂"}));

TEST(KeywordFilter, WithoutAListNothingMatches) {
    // A main bundle without the framework bundle's list.
    const auto folder = Sandbox::root() / "EmptyBundle";
    std::filesystem::create_directories(folder / "OrvynFrameworks.bundle");
    NSBundle::setMainBundlePath(folder.string());
    NSBundle_Orvyn::setGeneratedResourcesRoot("");
    auto filter = New<OVKeywordFilterUtil>();
    EXPECT_FALSE(filter->keywords());
    EXPECT_FALSE(filter->isMatchSensitiveWord("外挂"));
    EXPECT_EQ(filter->matchSensitiveWord("外挂", "***"), "外挂");
}

TEST(KeywordFilter, BrokenOrOddListsLoseNothing) {
    const auto folder = Sandbox::root() / "OddBundle";
    std::filesystem::create_directories(folder / "OrvynFrameworks.bundle");
    NSBundle::setMainBundlePath(folder.string());
    NSBundle_Orvyn::setGeneratedResourcesRoot("");
    const auto path = folder / "OrvynFrameworks.bundle" / "sensitive_words.plist";
    std::ofstream(path) << "<plist><array><string></string><integer>3</integer><string>abc</string></array>";
    auto filter = New<OVKeywordFilterUtil>();
    ASSERT_TRUE(filter->keywords());
    EXPECT_EQ(*filter->keywords(), std::vector<std::string>{"abc"});
    EXPECT_EQ(filter->matchSensitiveWord("xabcx", "*"), "x*x");

    std::ofstream(path, std::ios::trunc) << "not a property list <<<";
    auto broken = New<OVKeywordFilterUtil>();
    EXPECT_FALSE(broken->keywords());
    EXPECT_EQ(broken->matchSensitiveWord("abc", "*"), "abc");
}

TEST(KeywordFilter, SharedInstanceIsOne) {
    EXPECT_EQ(OVKeywordFilterUtil::sharedInstance(), OVKeywordFilterUtil::sharedInstance());
}

}  // namespace
