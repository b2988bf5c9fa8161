#include <gtest/gtest.h>

#include <regex>

#include "core/Value.h"
#include "foundation/NSURL.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSFileManager.h"
#include "support/TestEnvironment.h"

namespace {

const std::vector<std::string> kSwitched = {
    "kPostApiUrl",       "kPostSignSalt",     "kEsportApiUrl",  "kEsportWebHost", "kEsportPlainApiUrl",
    "kChatServerHost",   "kUploadBaseUrl",    "kCurrencyIntroUrl", "kCurrencyStoreUrl", "kMemberWebUrl",
    "kOfficialDomain",   "kCookieDomain",     "kWebAuthKeyId",  "kWebAuthSecret", "kPositionSignSalt",
    "kPushAppId",        "kPushAppKey",       "kPushAppSecret"};

std::vector<std::string> differences(int a, int b) {
    auto& settings = DeploymentSettings::shared();
    std::vector<std::string> out;
    for (const auto& key : kSwitched) {
        if (settings.string(a, key) != settings.string(b, key)) out.push_back(key);
    }
    return out;
}

bool matches(const std::string& text, const char* pattern) { return std::regex_match(text, std::regex(pattern)); }

TEST(DeploymentSettingsTest, TheBundledFileHasEveryEnvironmentValue) {
    auto& settings = DeploymentSettings::shared();
    for (int type : {0, 1, 2, 3}) {
        ASSERT_TRUE(settings.hasEnvironment(type));
        for (const auto& key : kSwitched) EXPECT_FALSE(settings.string(type, key).empty()) << type << " " << key;
    }
    EXPECT_FALSE(settings.hasEnvironment(5));
    EXPECT_EQ(differences(0, 1),
              (std::vector<std::string>{"kEsportApiUrl"}));  // the other three esports values coincide on loopback
    EXPECT_EQ(differences(2, 3), (std::vector<std::string>{"kPushAppId", "kPushAppKey", "kPushAppSecret"}));
    EXPECT_EQ(settings.string(2, "kPushAppId"), settings.string(0, "kPushAppId"));
}

TEST(DeploymentSettingsTest, ValuesHaveTheFormsTheServersExpect) {
    auto& s = DeploymentSettings::shared();
    EXPECT_TRUE(matches(s.string(0, "kPostSignSalt"), "[0-9a-fx]{34}"));
    EXPECT_EQ(s.string(3, "kPostSignSalt").size(), 32u);
    EXPECT_TRUE(matches(s.string(3, "kWebAuthKeyId"), "[0-9a-f]{32}"));
    EXPECT_TRUE(matches(s.string(3, "kWebAuthSecret"), "[0-9a-f]{27}"));
    EXPECT_TRUE(matches(s.string(0, "kWebAuthKeyId"), "[a-z]{4}"));
    EXPECT_EQ(s.string(0, "kWebAuthSecret").size(), 5u);
    EXPECT_TRUE(matches(s.string(0, "kPositionSignSalt"), "[a-z]{3}"));
    EXPECT_TRUE(matches(s.string(3, "kPositionSignSalt"), "[0-9a-f]{32}"));
    EXPECT_TRUE(matches(s.string(3, "kPushAppSecret"), "[A-Za-z0-9]{22}"));
    EXPECT_EQ(s.string("kMessageAckSalt").size(), 24u);
    EXPECT_TRUE(matches(s.string("esportsTokenDesKey"), "[a-z]{8}"));
    EXPECT_TRUE(matches(s.string("esportsTokenDesIv"), "[0-9]{8}"));

    EXPECT_EQ(NSURL::URLWithString(s.string(3, "kPostApiUrl"))->scheme(), "https");
    EXPECT_EQ(NSURL::URLWithString(s.string(0, "kPostApiUrl"))->path(), "/api/webroot/agorix.php/api");
    EXPECT_EQ(NSURL::URLWithString(s.string(0, "kEsportApiUrl"))->port(), 3000);
    EXPECT_EQ(NSURL::URLWithString(s.string(1, "kEsportPlainApiUrl"))->port(), 8080);
    EXPECT_EQ(s.string(3, "kUploadBaseUrl").back(), '/');
}

TEST(DeploymentSettingsTest, EveryHostIsOnLoopback) {
    const auto contents = NSFileManager::defaultManager().contentsAtPath(DeploymentSettings::bundledFilePath());
    ASSERT_TRUE(contents);
    const Value root = Value::parse(asStringView(*contents));
    std::vector<const Value*> blocks{&root["common"]};
    for (const auto& [type, block] : root["environments"].items()) blocks.push_back(&block);
    int urls = 0;
    for (const Value* block : blocks) {
        for (const auto& [key, value] : block->items()) {
            const std::string text = value.get<std::string>();
            if (text.find("://") == std::string::npos) continue;
            ++urls;
            EXPECT_EQ(NSURL::URLWithString(text)->host(), "127.0.0.1") << key;
        }
    }
    EXPECT_GT(urls, 20);
}

TEST(DeploymentSettingsTest, EnvironmentValuesFallBackToCommonOnes) {
    auto& s = DeploymentSettings::shared();
    EXPECT_EQ(s.string(3, "kLeagueQueryBaseUrl"), s.string("kLeagueQueryBaseUrl"));
    EXPECT_EQ(s.string("kPostApiUrl"), "");  // switched values are not common
    EXPECT_EQ(s.string(3, "noSuchKey"), "");
    EXPECT_FALSE(s.has(3, "noSuchKey"));
}

TEST(DeploymentSettingsTest, TestsCanPointAValueElsewhereAndABadFileChangesNothing) {
    auto& s = DeploymentSettings::shared();
    s.setString(3, "kPostApiUrl", "http://127.0.0.1:5555/api");
    s.setString(-1, "objectStorageUploadUrl", "http://127.0.0.1:5556/");
    EXPECT_EQ(s.string(3, "kPostApiUrl"), "http://127.0.0.1:5555/api");
    EXPECT_EQ(s.string("objectStorageUploadUrl"), "http://127.0.0.1:5556/");

    const std::string broken = (testenv::sandboxRoot() / "tmp" / "broken.json").string();
    ASSERT_TRUE(NSFileManager::defaultManager().createFile(broken, toBytes("{\"environments\": ")));
    Ref<NSError> error;
    EXPECT_FALSE(s.loadFromFile(broken, &error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(s.loadFromFile(broken + ".missing"));
    EXPECT_EQ(s.string(3, "kPostApiUrl"), "http://127.0.0.1:5555/api");

    const std::string other = (testenv::sandboxRoot() / "tmp" / "other.json").string();
    ASSERT_TRUE(NSFileManager::defaultManager().createFile(
        other, toBytes(R"({"environments": {"3": {"kPostApiUrl": "http://127.0.0.1:1/x"}}})")));
    EXPECT_TRUE(s.loadFromFile(other));
    EXPECT_EQ(s.string(3, "kPostApiUrl"), "http://127.0.0.1:1/x");
    EXPECT_EQ(s.string("kLeagueQueryBaseUrl"), "");
    EXPECT_FALSE(s.hasEnvironment(0));

    EXPECT_TRUE(s.reload());
    EXPECT_TRUE(s.hasEnvironment(0));
}

TEST(DeploymentSettingsTest, UnreadableFilesAreRefusedAndChangeNothing) {
    auto& s = DeploymentSettings::shared();
    s.setString(3, "kPostApiUrl", "http://127.0.0.1:5555/api");
    const std::string path = (testenv::sandboxRoot() / "tmp" / "settings.json").string();
    const std::vector<std::string> unreadable = {
        R"({"environments": {"3": {"kPostApiUrl": "http://127.0.0.1:1/x", "n": 1e400}}})",
        R"({"environments": {"3": {"kPostApiUrl": "http://127.0.0.1:1/x"}}, "deep": )" + std::string(600, '[') +
            std::string(600, ']') + "}",
        R"(["environments"])",
        "",
    };
    for (const auto& text : unreadable) {
        SCOPED_TRACE(text.substr(0, 60));
        ASSERT_TRUE(NSFileManager::defaultManager().createFile(path, toBytes(text)));
        Ref<NSError> error;
        EXPECT_FALSE(s.loadFromFile(path, &error));
        EXPECT_TRUE(error);
        EXPECT_EQ(s.string(3, "kPostApiUrl"), "http://127.0.0.1:5555/api");
    }
    EXPECT_TRUE(s.reload());
}

}  // namespace
