/*
 * Checks how bundles find resources, read their info dictionary and look up localised texts, and
 * how .strings files are parsed. The fixture builds a small bundle in the sandbox and makes it the
 * main one, so its tests can compare exact paths and texts; the test of the shipped resources runs
 * without the fixture, on the bundle the process starts with. The main bundle and the preferred
 * localisation are shared by the whole process, so each change to them has to be undone in
 * TearDown. The parser tests need no bundle and hand bytes straight to StringsTable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/BuildPaths.h"
#include "StorageTestSupport.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "storage/NSBundle.h"
#include "storage/PropertyList.h"
#include "storage/StorageErrors.h"
#include "storage/StringsTable.h"

namespace {

namespace fs = std::filesystem;
using storagetest::fixture;
using storagetest::readText;
using storagetest::writeText;

// A main bundle laid out in the sandbox; the real one and the preferred
// localisation come back afterwards.
class NSBundleTest : public ::testing::Test {
protected:
    // The old main path is read before anything can fail: when the assertion below ends SetUp
    // early, the test body is skipped but TearDown still runs and needs that path.
    void SetUp() override {
        savedMain_ = NSBundle::mainBundle()->bundlePath();
        main_ = (Sandbox::root() / "Main.app").string();
        fs::create_directories(main_);
        // CFBundleURLTypes is an array with one object, whose CFBundleURLSchemes is an array of
        // two strings; InfoDictionaryValues reads it back through index 0.
        ASSERT_TRUE(PropertyList::write(main_ + "/Info.plist",
                                        Value{{"CFBundleIdentifier", "com.example.test"},
                                              {"CFBundleShortVersionString", "1.2.3"},
                                              {"CFBundleURLTypes", {{{"CFBundleURLSchemes", {"one", "two"}}}}}}));
        // Each file holds its own relative path as text. both.txt lies in the bundle folder and in
        // zh-Hans.lproj, so a lookup has to choose, and archive.tar.gz has two dots, so its name
        // and type can be split in more than one place.
        for (const char* file : {"Inner.bundle/game-info.plist", "Inner.bundle/icons/hero.png", "data/level.json",
                                 "zh-Hans.lproj/lproj-only.txt", "Base.lproj/base-only.txt", "en.lproj/english-only.txt",
                                 "both.txt", "zh-Hans.lproj/both.txt", "archive.tar.gz"}) {
            writeText(main_ + "/" + file, file);
        }
        writeText(main_ + "/Localizable.strings", "\"hello\" = \"你好\";\n\"empty\" = \"\";\n");
        writeText(main_ + "/zh-Hans.lproj/InfoPlist.strings", "\"CFBundleDisplayName\" = \"显示名\";\n");
        // The closing quote is missing, so this table cannot be parsed and a lookup in it has to
        // fall back.
        writeText(main_ + "/Broken.strings", "\"a\" = \"never closed;\n");
        NSBundle::setMainBundlePath(main_);
    }
    // The localisation is reset here because PathForResourceLookupTable switches it to "en"; left
    // that way, later tests would no longer find the zh-Hans files.
    void TearDown() override {
        NSBundle::setMainBundlePath(savedMain_);
        NSBundle::setPreferredLocalization("zh-Hans");
    }

    std::string main_;
    std::string savedMain_;
};

TEST_F(NSBundleTest, PathForResourceLookupTable) {
    struct Case {
        const char* name;
        const char* type;
        const char* directory;
        const char* found;  // relative to the bundle, "" when missing
    };
    // An extension already in the name is not added twice: "Info.plist" with type "plist" finds
    // Info.plist, not Info.plist.plist. A path with ".." finds nothing, even when it leads back to
    // a file inside the bundle, as the hero.png row shows.
    const Case cases[] = {
        {"Info", "plist", "", "Info.plist"},
        {"Info.plist", "", "", "Info.plist"},
        {"Info.plist", "plist", "", "Info.plist"},
        {"Info", ".plist", "", "Info.plist"},
        {"archive.tar", "gz", "", "archive.tar.gz"},
        {"Inner", "bundle", "", "Inner.bundle"},
        {"Inner.bundle/game-info", "plist", "", "Inner.bundle/game-info.plist"},
        {"game-info", "plist", "Inner.bundle", "Inner.bundle/game-info.plist"},
        {"hero", "png", "Inner.bundle/icons", "Inner.bundle/icons/hero.png"},
        {"level", "json", "data", "data/level.json"},
        // Other spellings of the same place find it under its plain name.
        {"./Info", "plist", "", "Info.plist"},
        {"Inner.bundle//game-info", "plist", "", "Inner.bundle/game-info.plist"},
        {"game-info", "plist", "Inner.bundle/", "Inner.bundle/game-info.plist"},
        {"game-info", "plist", "./Inner.bundle/.", "Inner.bundle/game-info.plist"},
        {"hero", "png", "Inner.bundle/../Inner.bundle/icons", ""},
        {"lproj-only", "txt", "", "zh-Hans.lproj/lproj-only.txt"},
        {"base-only", "txt", "", "Base.lproj/base-only.txt"},
        {"both", "txt", "", "both.txt"},  // the bundle's own folder first
        {"english-only", "txt", "", ""},  // not the preferred localisation
        {"missing", "png", "", ""},
        {"game-info", "plist", "", ""},  // inside another folder only
        {"", "plist", "", ""},
        {"../Main.app/Info", "plist", "", ""},  // never outside the bundle
        {"Info", "plist", "../Main.app", ""},
        {"/etc/hostname", "", "", ""},
    };
    auto bundle = NSBundle::mainBundle();
    EXPECT_EQ(bundle->bundlePath(), main_);
    // The layout is flat: resources lie directly in the bundle folder, so both paths are the same.
    EXPECT_EQ(bundle->resourcePath(), main_);
    for (const auto& c : cases) {
        // A row with an empty found path expects an empty result, not the bundle folder with a
        // slash after it.
        const std::string expected = *c.found ? main_ + "/" + c.found : "";
        EXPECT_EQ(bundle->pathForResource(c.name, c.type, c.directory), expected)
            << c.name << " / " << c.type << " / " << c.directory;
    }
    // The same bundle object has just missed english-only.txt and found lproj-only.txt under
    // zh-Hans. Both answers must now swap, so a result kept from before the switch would fail
    // here.
    NSBundle::setPreferredLocalization("en");
    EXPECT_EQ(bundle->pathForResource("english-only", "txt"), main_ + "/en.lproj/english-only.txt");
    EXPECT_EQ(bundle->pathForResource("lproj-only", "txt"), "");
}

TEST_F(NSBundleTest, BundlesByNameAndPath) {
    auto inner = NSBundle::bundleNamed("Inner.bundle");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->bundlePath(), main_ + "/Inner.bundle");
    EXPECT_EQ(inner->pathForResource("game-info", "plist"), main_ + "/Inner.bundle/game-info.plist");
    EXPECT_EQ(NSBundle::bundleWithPath(main_ + "/Inner.bundle/"), inner);  // one object per folder
    EXPECT_EQ(NSBundle::bundleWithPath(main_ + "/./Inner.bundle"), inner);
    EXPECT_EQ(NSBundle::bundleWithPath(main_ + "//Inner.bundle"), inner);
    EXPECT_EQ(NSBundle::bundleNamed("Missing.bundle"), nullptr);
    // This path leads to a folder that does exist, the main bundle itself, so the null comes from
    // the step outside the bundle and not from a missing folder.
    EXPECT_EQ(NSBundle::bundleNamed("../Main.app"), nullptr);
    EXPECT_EQ(NSBundle::bundleWithPath(main_ + "/both.txt"), nullptr);  // a file is no bundle
    // A bundle without Info.plist has an empty info dictionary.
    EXPECT_EQ(inner->infoDictionary(), Value::object());
    EXPECT_EQ(inner->bundleIdentifier(), "");
}

TEST_F(NSBundleTest, InfoDictionaryValues) {
    auto bundle = NSBundle::mainBundle();
    EXPECT_EQ(bundle->bundleIdentifier(), "com.example.test");
    EXPECT_EQ(bundle->objectForInfoDictionaryKey("CFBundleShortVersionString"), "1.2.3");
    EXPECT_EQ(bundle->objectForInfoDictionaryKey("CFBundleURLTypes")[0]["CFBundleURLSchemes"],
              Value::parse(R"(["one", "two"])"));
    EXPECT_TRUE(bundle->objectForInfoDictionaryKey("Missing").is_null());

    // A broken Info.plist reads as empty.
    const std::string other = (Sandbox::root() / "Broken.app").string();
    writeText(other + "/Info.plist", "<plist><dict><key>a</key>");
    // The folder is enough to make a bundle; the unreadable plist only leaves its dictionary
    // empty.
    auto broken = NSBundle::bundleWithPath(other);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->infoDictionary(), Value::object());
}

TEST_F(NSBundleTest, LocalizedStringFallbacks) {
    struct Case {
        const char* key;
        const char* value;
        const char* table;
        const char* expected;
    };
    // The order is the text in the table, then the given value, then the key itself. An empty
    // value counts as none, so "missing" with "" returns "missing", and an empty table name means
    // Localizable. A table that is absent or broken acts like one without the key.
    const Case cases[] = {
        {"hello", "", "", "你好"},
        {"hello", "", "Localizable", "你好"},
        {"hello", "fallback", "", "你好"},
        {"empty", "fallback", "", ""},  // an empty text is a text
        {"missing", "fallback", "", "fallback"},
        {"missing", "", "", "missing"},
        {"CFBundleDisplayName", "", "InfoPlist", "显示名"},  // from the localisation folder
        {"hello", "", "NoSuchTable", "hello"},
        {"a", "v", "Broken", "v"},
    };
    auto bundle = NSBundle::mainBundle();
    for (const auto& c : cases) {
        EXPECT_EQ(bundle->localizedString(c.key, c.value, c.table), c.expected) << c.key << " in " << c.table;
    }
}

TEST_F(NSBundleTest, TablesAreParsedOnce) {
    auto bundle = NSBundle::mainBundle();
    EXPECT_EQ(bundle->localizedString("hello"), "你好");
    // The first lookup has already loaded the table, so this change on disk must not show in the
    // second one.
    writeText(main_ + "/Localizable.strings", "\"hello\" = \"changed\";");
    EXPECT_EQ(bundle->localizedString("hello"), "你好");
}

TEST(NSBundle, ShippedResources) {
    auto main = NSBundle::mainBundle();
    if (!std::getenv("OV_RESOURCES_DIR")) {  // by default the project's resources folder
        EXPECT_EQ(fs::path(main->bundlePath()), fs::path(buildpaths::resourcesDir()).lexically_normal());
    }
    EXPECT_EQ(main->bundleIdentifier(), "com.wq.orvyn");
    EXPECT_EQ(main->objectForInfoDictionaryKey("CFBundleDisplayName"), "随纪");
    EXPECT_TRUE(main->objectForInfoDictionaryKey("CFBundleShortVersionString").is_string());
    EXPECT_TRUE(main->objectForInfoDictionaryKey("CFBundleVersion").is_string());
    std::vector<std::string> schemes;
    // Schemes are gathered from all URL types, so the check does not depend on which entry
    // declares "helper".
    for (const auto& type : main->objectForInfoDictionaryKey("CFBundleURLTypes")) {
        for (const auto& scheme : type["CFBundleURLSchemes"]) schemes.push_back(scheme.get<std::string>());
    }
    EXPECT_NE(std::find(schemes.begin(), schemes.end(), "helper"), schemes.end());

    auto frameworks = NSBundle::bundleNamed("OrvynFrameworks.bundle");
    ASSERT_TRUE(frameworks);
    // A failed lookup with an empty value returns the key, so any other text proves that both the
    // table and the key were found.
    EXPECT_NE(frameworks->localizedString("confirm", "", "OVLocalizedString"), "confirm");
    EXPECT_TRUE(NSBundle::bundleNamed("OrvynChat.bundle"));
}

// --- .strings files

using Table = std::map<std::string, std::string>;

TEST(StringsTable, ParsesEveryAcceptedForm) {
    auto bytes = toBytes(readText(fixture("Tricky.strings")));
    auto table = StringsTable::parse(bytes);
    ASSERT_TRUE(table);
    // Whole maps are compared, so an extra key fails the test just as a missing or wrong one does.
    EXPECT_EQ(*table, (Table{
                          {"plain", "Last one wins"},
                          {"quote", "He said \"hi\""},
                          {"backslash", "a\\b"},
                          {"lines", "one\ntwo\tthree"},
                          {"unicode", "中文 😀"},
                          {"中文键", "中文值"},
                          {"unquoted_key", "bare"},
                          {"same", "same"},
                          {"spread", "over lines"},
                      }));
}

TEST(StringsTable, EncodingsByByteOrderMark) {
    const std::string text = "/* c */ \"key\" = \"值 😀\";";
    std::u16string units = str::utf8ToUtf16(text);
    Bytes little = {0xFF, 0xFE}, big = {0xFE, 0xFF};
    // Each 16-bit unit is split into two bytes, low byte first for little endian. 值 is U+503C, so
    // it becomes 3C 50 in one and 50 3C in the other; the emoji lies beyond U+FFFF and takes two
    // units.
    for (char16_t unit : units) {
        little.push_back(unit & 0xFF);
        little.push_back(unit >> 8);
        big.push_back(unit >> 8);
        big.push_back(unit & 0xFF);
    }
    Bytes utf8Bom = toBytes("\xEF\xBB\xBF" + text);
    // The first form has no mark at all and must be read as UTF-8.
    for (const Bytes& bytes : {toBytes(text), utf8Bom, little, big}) {
        auto table = StringsTable::parse(bytes);
        ASSERT_TRUE(table);
        EXPECT_EQ(*table, (Table{{"key", "值 😀"}}));
    }
    // This drops the second byte of the final semicolon, leaving half a unit, which must fail the
    // parse and not be ignored.
    little.pop_back();  // odd length
    EXPECT_FALSE(StringsTable::parse(little));
}

TEST(StringsTable, MalformedFilesAreErrorsNamingTheLine) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"\"a\" = \"b\"", "line 1: expected ';'"},
        {"\"a\" = \"b\";\n\"c\" \"d\";", "line 2: expected '='"},
        {"\"a\" = \"one\ntwo\\\"\n\";\n\"c\" \"d\";", "line 4: expected '='"},
        {"\"a\" = \"unterminated;", "line 1: expected a quoted value"},
        {"/* never closed", "line 1: unterminated comment"},
        {"\"a\" = ;", "line 1: expected a quoted value"},
        {"= \"b\";", "line 1: expected a quoted key"},
        {"\"a\" = \"\\U\";", "line 1: expected a quoted value"},
    };
    for (const auto& c : cases) {
        // A new error for each row keeps one left by an earlier row from passing the check.
        Ref<NSError> error;
        EXPECT_FALSE(StringsTable::parse(toBytes(c.text), &error)) << c.text;
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->code(), NSFileReadCorruptFileError);
        // Only a part of the description is compared, so it may hold more text around the problem.
        EXPECT_NE(error->localizedDescription().find(c.problem), std::string::npos)
            << c.text << " -> " << error->localizedDescription();
    }
    // A file without entries is valid: the result is an empty table, not the missing one that
    // stands for an error.
    auto empty = StringsTable::parse(toBytes("  // only a comment\n"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

}  // namespace
