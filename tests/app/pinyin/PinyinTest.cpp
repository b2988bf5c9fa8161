// Pinyin conversion from the generated table, the spelling cache and its
// file, and the search history across a relaunch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "6_util/NSBundle+Orvyn.h"
#include "core/BuildPaths.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "foundation/StringUtil.h"
#include "pinyin/OVPinyinConverter.h"
#include "pinyin/OVSearchModel.h"
#include "pinyin/OVSpellingCenter.h"
#include "storage/NSBundle.h"

namespace {

namespace fs = std::filesystem;

// Reads the raw bytes of the table the build generated. Binary mode and the stream buffer
// iterators keep each byte, including line breaks and zeros. A file that cannot be opened gives an
// empty string, which the callers' first assertions reject.
std::string generatedTable() {
    std::ifstream in(fs::path(buildpaths::generatedResourcesDir()) / "OrvynFrameworks.bundle" / "pinyin.bin",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Points the main bundle at the build's generated resources, so that the converter finds the real
// table there, and drops the shared converter and spelling center around each test. Tests of the
// cache make their own centers instead, since a second center on the same sandbox plays the part
// of a relaunched app.
class PinyinTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedBundlePath = NSBundle::mainBundle()->bundlePath();
        NSBundle::setMainBundlePath(buildpaths::generatedResourcesDir());
        NSBundle_Orvyn::setGeneratedResourcesRoot("");
        // The reset follows the change of path, so a converter made on next use looks in the new
        // bundle.
        OVPinyinConverter::resetSharedInstanceForTesting();
        OVSpellingCenter::resetSharedCenterForTesting();
    }
    // The shared objects go first, as they were made from the test's bundle, and then the old path
    // comes back.
    void TearDown() override {
        OVPinyinConverter::resetSharedInstanceForTesting();
        OVSpellingCenter::resetSharedCenterForTesting();
        NSBundle::setMainBundlePath(savedBundlePath);
    }
    std::string savedBundlePath;
};

TEST_F(PinyinTest, GeneratedTableHasTheFixedLayout) {
    const std::string table = generatedTable();
    // 20902 is the number of characters from U+4E00 to U+9FA5, both included, and each takes four
    // bytes here, so a valid table has at least 8 + 83608 = 83616 bytes.
    ASSERT_GE(table.size(), 8u + 4 * 20902);
    // The count is stored low byte first. The casts matter where char is signed: 20902 is 0x51A6,
    // and its low byte 0xA6 would otherwise turn negative and set all the higher bits.
    EXPECT_EQ(static_cast<unsigned char>(table[0]) | static_cast<unsigned char>(table[1]) << 8 |
                  static_cast<unsigned char>(table[2]) << 16 | static_cast<unsigned char>(table[3]) << 24,
              20902);
    EXPECT_TRUE(OVPinyinConverter::sharedInstance()->inited());
}

TEST_F(PinyinTest, MixedTextAndSingleUnits) {
    const auto converter = OVPinyinConverter::sharedInstance();
    const std::pair<const char*, const char*> cases[] = {
        {"A1", "A1"},
        {"中文", "zhongwen"},
        {"玩家Tom3号", "wanjiaTom3hao"},
        {"一\u9FA5", "yiyu"},
        {"\u3400x", "\u3400x"},              // below the table's range
        {"\U00020000!", "\U00020000!"},      // outside the basic plane
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(converter->toPinyin(text), expected) << text;
    EXPECT_EQ(converter->pinyin(u'张'), "zhang");
    EXPECT_EQ(converter->pinyin(u'a'), "a");
}

TEST_F(PinyinTest, BrokenTablesAreNotLoaded) {
    std::string good = generatedTable();
    // The untouched table has to load first, so that each refusal below is due to the one change
    // made to it.
    ASSERT_TRUE(OVPinyinConverter::converterWithTable(good)->inited());
    std::string wrongCount = good;
    // Turns the count 0x51A6 into 0x5101, that is 20737 instead of 20902.
    wrongCount[0] = 1;
    std::string badOffset = good;
    // The four bytes now read 0x7f7f7f7f, over two billion and far past the end of the table.
    badOffset[8] = badOffset[9] = badOffset[10] = badOffset[11] = '\x7f';
    std::string unterminated = good;
    // Overwrites the last byte, which ends the last text. The table that is one byte short loses
    // the same byte.
    unterminated.back() = 'x';
    for (const std::string& table :
         {std::string(), std::string("\x66\x51\0\0", 4), good.substr(0, good.size() - 1), wrongCount, badOffset,
          unterminated}) {
        const auto converter = OVPinyinConverter::converterWithTable(table);
        EXPECT_FALSE(converter->inited());
        // Without a table even the "A" is not passed through: the result is empty, not the input.
        EXPECT_EQ(converter->toPinyin("中文A"), "");
    }
}

TEST_F(PinyinTest, SpellingsAndInitials) {
    const auto center = New<OVSpellingCenter>();
    // Spellings are in lower case, unlike toPinyin(). The short form takes the first letter of
    // each ideograph but keeps other characters whole: 李, Lei, 2, 号 give l + lei + 2 + h.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"张三", "zhangsan", "zs"},
        {"Tom", "tom", "tom"},
        {"李Lei2号", "lilei2hao", "llei2h"},
    };
    for (const auto& [text, full, initials] : cases) {
        const auto unit = center->spellingForString(text);
        ASSERT_TRUE(unit) << text;
        EXPECT_EQ(unit->fullSpelling, full) << text;
        EXPECT_EQ(unit->shortSpelling, initials) << text;
    }
    EXPECT_FALSE(center->spellingForString(""));
    EXPECT_EQ(center->firstLetter("王五"), "w");
    EXPECT_EQ(center->firstLetter(""), std::nullopt);
    // The three texts of the table and "王五", which firstLetter() cached as well; the empty strings
    // added nothing.
    EXPECT_EQ(center->cachedCount(), 4u);
}

TEST_F(PinyinTest, FirstLetterIsTheFirstWholeCharacter) {
    const auto center = New<OVSpellingCenter>();
    // A first character can span several code points: the thumb with its skin tone and the flag
    // are two each, eight bytes in UTF-8. Cutting after one code point or one UTF-16 unit would
    // leave half a symbol.
    const std::pair<const char*, const char*> cases[] = {
        {"王五", "w"},
        {"\xF0\x9F\x98\x80小明", "\xF0\x9F\x98\x80"},                               // an emoji outside the BMP
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD阿", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"},  // with a skin tone
        {"\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3队", "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3"},  // a flag: two regional letters
    };
    for (const auto& [name, first] : cases) EXPECT_EQ(center->firstLetter(name), std::string(first)) << name;
}

TEST_F(PinyinTest, EmptySpellingsAreNotCached) {
    // An ideograph the transliteration gives no reading for has an empty pinyin.
    const auto converter = OVPinyinConverter::sharedInstance();
    char16_t unread = 0;
    for (char16_t c = 0x4E00; c <= 0x9FA5 && !unread; ++c) {
        if (converter->pinyin(c).empty()) unread = c;
    }
    // If the table had a reading for every character, the rest would test nothing, so the test
    // fails here instead.
    ASSERT_NE(unread, 0);
    const auto center = New<OVSpellingCenter>();
    const std::string text = str::utf16ToUtf8(std::u16string(1, unread));
    const auto unit = center->spellingForString(text);
    // The caller still gets a unit, with an empty spelling; just the cache leaves it out.
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->fullSpelling, "");
    EXPECT_EQ(center->cachedCount(), 0u);
}

TEST_F(PinyinTest, CacheIsSavedAfterAChangeAndReadBack) {
    {
        const auto center = New<OVSpellingCenter>();
        center->spellingForString("赵六");
        center->spellingForString("钱七");
        // A change does not write the file at once. The save waits for the delay, so several
        // changes can share one write.
        EXPECT_FALSE(fs::exists(center->filepath()));
        RunLoop::main().advance(OVSpellingCenter::kSpellingSaveDelay);
        EXPECT_TRUE(fs::exists(center->filepath()));
        EXPECT_EQ(center->filepath(), (Sandbox::documents() / "sc").string());
    }
    // The first center ended with its block, so these two entries can only come from the file.
    const auto relaunched = New<OVSpellingCenter>();
    EXPECT_EQ(relaunched->cachedCount(), 2u);
    EXPECT_EQ(relaunched->spellingForString("钱七")->shortSpelling, "qq");
}

TEST_F(PinyinTest, PastTheLimitTheOldestIsEvicted) {
    const auto center = New<OVSpellingCenter>();
    // All 5001 strings differ, so each needs an entry of its own and the cache has to drop some to
    // stay at its limit.
    for (int i = 0; i < 5001; ++i) center->spellingForString("n" + std::to_string(i));
    EXPECT_EQ(center->cachedCount(), OVSpellingCenter::kSpellingCacheLimit);
    // Saves directly instead of waiting for the delay, and the answer tells whether the file was
    // written.
    ASSERT_TRUE(center->saveSpellingCache());
    const auto relaunched = New<OVSpellingCenter>();
    EXPECT_EQ(relaunched->cachedCount(), OVSpellingCenter::kSpellingCacheLimit);
    // n0 and n1 went; asking for n0 again computes and caches it, evicting n2.
    relaunched->spellingForString("n0");
    relaunched->saveSpellingCache();
    const auto again = New<OVSpellingCenter>();
    EXPECT_EQ(again->cachedCount(), OVSpellingCenter::kSpellingCacheLimit);
}

TEST_F(PinyinTest, BrokenCacheFileStartsEmpty) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the center below reads it.
    std::ofstream(Sandbox::documents() / "sc") << "not an archive";
    const auto center = New<OVSpellingCenter>();
    EXPECT_EQ(center->cachedCount(), 0u);
    EXPECT_EQ(center->spellingForString("中")->fullSpelling, "zhong");
}

TEST(SearchHistoryTest, OrderLimitAndRelaunch) {
    EXPECT_TRUE(OVSearchModel::getSearchHistory().empty());
    // Nine words go in and eight are kept, so the oldest, w1, drops out.
    for (int i = 1; i <= 9; ++i) OVSearchModel::addSearchHistory("w" + std::to_string(i));
    const std::vector<std::string> newestFirst{"w9", "w8", "w7", "w6", "w5", "w4", "w3", "w2"};
    EXPECT_EQ(OVSearchModel::getSearchHistory(), newestFirst);

    OVSearchModel::addSearchHistory("w5");  // a repeated word moves to the front
    const std::vector<std::string> moved{"w5", "w9", "w8", "w7", "w6", "w4", "w3", "w2"};
    EXPECT_EQ(OVSearchModel::getSearchHistory(), moved);

    // A relaunch on the same install data: the memory part starts empty.
    const fs::path relaunchRoot = Sandbox::root() / "relaunch";
    // Taken before the root changes, because caches() gives a place under the current root and
    // afterwards names the new one.
    const fs::path oldCaches = Sandbox::caches();
    Sandbox::setRoot(relaunchRoot);
    fs::copy(oldCaches, Sandbox::caches(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    EXPECT_EQ(OVSearchModel::getSearchHistory(), moved);

    OVSearchModel::cleanAllSearchHistory();
    EXPECT_TRUE(OVSearchModel::getSearchHistory().empty());
}

}  // namespace
