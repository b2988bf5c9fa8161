// The sensitive-word filter: the shipped word list loads, and no text matches
// or changes, whatever the list holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/OVKeywordFilterUtil.h"
#include "core/Sandbox.h"
#include "storage/NSBundle.h"

namespace {

// Most tests build a fresh filter, ask it for keywords(), which is null when no list could be
// read, and then check that matching reports false and replacing hands back the input. The first
// ones use the list that ships with the app. The later ones point the main bundle at a folder
// under the sandbox root and clear the generated resources root before creating the filter, so the
// list comes from that folder or not at all.
TEST(KeywordFilter, ShippedListIsLoaded) {
    auto words = New<OVKeywordFilterUtil>()->keywords();
    ASSERT_TRUE(words);
    EXPECT_GE(words->size(), 5u);
    EXPECT_NE(std::find(words->begin(), words->end(), "外挂"), words->end());
}

class KeywordFilterCases : public ::testing::TestWithParam<const char*> {};

TEST_P(KeywordFilterCases, NoTextMatchesAndEveryTextPassesAsTyped) {
    auto filter = New<OVKeywordFilterUtil>();
    // Asserted first, so that a list that failed to load can't let the checks below pass for the
    // wrong reason.
    ASSERT_TRUE(filter->keywords());
    EXPECT_FALSE(filter->isMatchSensitiveWord(GetParam())) << GetParam();
    EXPECT_EQ(filter->matchSensitiveWord(GetParam(), "***"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, KeywordFilterCases,
                         ::testing::Values("", "今晚一起开黑",
                                           // Ordinary words that hold a listed word.
                                           "窗外挂着一幅画", "门外挂了灯笼",
                                           // Names made only of listed words pass too.
                                           "外挂代练", "刷金币", "Use CheatKit now", "GOLDBOTgoldbot!"));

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
    // The stream is a temporary, closed and flushed at the end of this statement, before the
    // filter reads the file. Of the empty string, the integer and "abc", only "abc" reaches
    // keywords(), although the closing plist tag is absent.
    std::ofstream(path) << "<plist><array><string></string><integer>3</integer><string>abc</string></array>";
    auto filter = New<OVKeywordFilterUtil>();
    ASSERT_TRUE(filter->keywords());
    EXPECT_EQ(*filter->keywords(), std::vector<std::string>{"abc"});
    EXPECT_EQ(filter->matchSensitiveWord("xabcx", "*"), "xabcx");

    std::ofstream(path, std::ios::trunc) << "not a property list <<<";
    // A new instance, so the result can't come from the list the first filter already read.
    auto broken = New<OVKeywordFilterUtil>();
    EXPECT_FALSE(broken->keywords());
    EXPECT_EQ(broken->matchSensitiveWord("abc", "*"), "abc");
}

TEST(KeywordFilter, SharedInstanceIsOne) {
    EXPECT_EQ(OVKeywordFilterUtil::sharedInstance(), OVKeywordFilterUtil::sharedInstance());
}

}  // namespace
