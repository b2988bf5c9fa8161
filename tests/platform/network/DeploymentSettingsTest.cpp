/*
 * These tests pin down how DeploymentSettings answers lookups by environment type and key, and
 * what loading, overriding and overlaying do to those answers. They all work on the one object
 * returned by shared(), so a value set or a file loaded stays in force until something replaces
 * it; reload() brings the bundled file back. The first group checks the bundled values and how
 * failed and successful loads behave. The second writes small files into the sandbox, lays a named
 * block over them with variables filled in, and then does the same with the bundled demo block.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "core/Value.h"
#include "foundation/NSURL.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSFileManager.h"
#include "support/TestEnvironment.h"

namespace {

// Keys whose value depends on the environment type. The order matters: differences() reports keys
// in this order, and the tests compare its result with exact vectors.
const std::vector<std::string> kSwitched = {
    "kPostApiUrl",       "kPostSignSalt",     "kEsportApiUrl",  "kEsportWebHost", "kEsportPlainApiUrl",
    "kChatServerHost",   "kUploadBaseUrl",    "kCurrencyIntroUrl", "kCurrencyStoreUrl", "kMemberWebUrl",
    "kOfficialDomain",   "kCookieDomain",     "kWebAuthKeyId",  "kWebAuthSecret", "kPositionSignSalt",
    "kPushAppId",        "kPushAppKey",       "kPushAppSecret"};

// Compares two environment types key by key and returns the keys whose values differ, in kSwitched
// order. An empty result means the two agree on every listed key.
std::vector<std::string> differences(int a, int b) {
    auto& settings = DeploymentSettings::shared();
    std::vector<std::string> out;
    for (const auto& key : kSwitched) {
        if (settings.string(a, key) != settings.string(b, key)) out.push_back(key);
    }
    return out;
}

// regex_match must consume the whole text, so the patterns need no anchors and a count such as
// {32} fixes the exact length.
bool matches(const std::string& text, const char* pattern) { return std::regex_match(text, std::regex(pattern)); }

TEST(DeploymentSettingsTest, TheBundledFileHasEveryEnvironmentValue) {
    auto& settings = DeploymentSettings::shared();
    for (int type : {0, 1, 2, 3}) {
        ASSERT_TRUE(settings.hasEnvironment(type));
        for (const auto& key : kSwitched) EXPECT_FALSE(settings.string(type, key).empty()) << type << " " << key;
    }
    // A type that has no block in the file must be reported as absent.
    EXPECT_FALSE(settings.hasEnvironment(5));
    EXPECT_EQ(differences(0, 1),
              (std::vector<std::string>{"kEsportApiUrl"}));  // the other three esports values coincide on loopback
    // Types 2 and 3 share everything in kSwitched except the push values; the next check shows
    // that type 2 takes its push id from the same value as type 0.
    EXPECT_EQ(differences(2, 3), (std::vector<std::string>{"kPushAppId", "kPushAppKey", "kPushAppSecret"}));
    EXPECT_EQ(settings.string(2, "kPushAppId"), settings.string(0, "kPushAppId"));
}

TEST(DeploymentSettingsTest, ValuesHaveTheFormsTheServersExpect) {
    auto& s = DeploymentSettings::shared();
    // The class admits x besides the hex digits, so this 34-character value would not pass as
    // plain hex; the one for type 3 is 32 characters long.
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
    // The app carries no esports token key: the token is the server's.
    EXPECT_EQ(s.string("esportsTokenDesKey"), "");
    EXPECT_EQ(s.string("esportsTokenDesIv"), "");

    EXPECT_EQ(NSURL::URLWithString(s.string(3, "kPostApiUrl"))->scheme(), "https");
    EXPECT_EQ(NSURL::URLWithString(s.string(0, "kPostApiUrl"))->path(), "/api/webroot/agorix.php/api");
    EXPECT_EQ(NSURL::URLWithString(s.string(0, "kEsportApiUrl"))->port(), 3000);
    EXPECT_EQ(NSURL::URLWithString(s.string(1, "kEsportPlainApiUrl"))->port(), 8080);
    EXPECT_EQ(s.string(3, "kUploadBaseUrl").back(), '/');
}

// Reads the bundled file directly instead of asking the settings object, so URLs under keys that
// no test names are checked as well.
TEST(DeploymentSettingsTest, EveryHostIsOnLoopback) {
    const auto contents = NSFileManager::defaultManager().contentsAtPath(DeploymentSettings::bundledFilePath());
    ASSERT_TRUE(contents);
    const Value root = Value::parse(asStringView(*contents));
    // The vector holds pointers into root, so root must outlive the loop below.
    std::vector<const Value*> blocks{&root["common"]};
    for (const auto& [type, block] : root["environments"].items()) blocks.push_back(&block);
    int urls = 0;
    for (const Value* block : blocks) {
        for (const auto& [key, value] : block->items()) {
            const std::string text = value.get<std::string>();
            // Only values with a scheme are parsed as URLs; bare hosts, ids and salts are passed
            // over and not counted.
            if (text.find("://") == std::string::npos) continue;
            ++urls;
            EXPECT_EQ(NSURL::URLWithString(text)->host(), "127.0.0.1") << key;
        }
    }
    // Without a minimum count the test would pass even if the loops found no URL at all.
    EXPECT_GT(urls, 20);
}

TEST(DeploymentSettingsTest, EnvironmentValuesFallBackToCommonOnes) {
    auto& s = DeploymentSettings::shared();
    EXPECT_EQ(s.string(3, "kLeagueQueryBaseUrl"), s.string("kLeagueQueryBaseUrl"));
    // A lookup without a type sees only the common values, so a key held per environment comes
    // back empty.
    EXPECT_EQ(s.string("kPostApiUrl"), "");  // switched values are not common
    EXPECT_EQ(s.string(3, "noSuchKey"), "");
    EXPECT_FALSE(s.has(3, "noSuchKey"));
}

TEST(DeploymentSettingsTest, TestsCanPointAValueElsewhereAndABadFileChangesNothing) {
    auto& s = DeploymentSettings::shared();
    s.setString(3, "kPostApiUrl", "http://127.0.0.1:5555/api");
    // Type -1 addresses the common values: what is stored here is read back below through string()
    // without a type.
    s.setString(-1, "objectStorageUploadUrl", "http://127.0.0.1:5556/");
    EXPECT_EQ(s.string(3, "kPostApiUrl"), "http://127.0.0.1:5555/api");
    EXPECT_EQ(s.string("objectStorageUploadUrl"), "http://127.0.0.1:5556/");

    const std::string broken = (testenv::sandboxRoot() / "tmp" / "broken.json").string();
    // The JSON stops after the colon, so parsing has to fail. The override set above must survive
    // both this attempt and the missing file.
    ASSERT_TRUE(NSFileManager::defaultManager().createFile(broken, toBytes("{\"environments\": ")));
    Ref<NSError> error;
    EXPECT_FALSE(s.loadFromFile(broken, &error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(s.loadFromFile(broken + ".missing"));
    EXPECT_EQ(s.string(3, "kPostApiUrl"), "http://127.0.0.1:5555/api");

    const std::string other = (testenv::sandboxRoot() / "tmp" / "other.json").string();
    ASSERT_TRUE(NSFileManager::defaultManager().createFile(
        other, toBytes(R"({"environments": {"3": {"kPostApiUrl": "http://127.0.0.1:1/x"}}})")));
    // A successful load replaces everything and does not merge. This file holds only type 3, so
    // the earlier override, the common values and type 0 are all gone afterwards.
    EXPECT_TRUE(s.loadFromFile(other));
    EXPECT_EQ(s.string(3, "kPostApiUrl"), "http://127.0.0.1:1/x");
    EXPECT_EQ(s.string("kLeagueQueryBaseUrl"), "");
    EXPECT_FALSE(s.hasEnvironment(0));

    // Type 0, lost through the load above, is back after reload().
    EXPECT_TRUE(s.reload());
    EXPECT_TRUE(s.hasEnvironment(0));
}

TEST(DeploymentSettingsTest, UnreadableFilesAreRefusedAndChangeNothing) {
    auto& s = DeploymentSettings::shared();
    // A marker value that differs from the one in the files below, so a partly applied file would
    // show.
    s.setString(3, "kPostApiUrl", "http://127.0.0.1:5555/api");
    const std::string path = (testenv::sandboxRoot() / "tmp" / "settings.json").string();
    // The first two texts carry a well-formed type 3 block beside the part that must be refused:
    // 1e400 is beyond the range of a double, and 600 nested arrays are too deep. The third is
    // valid JSON, but its top level is an array and not an object.
    const std::vector<std::string> unreadable = {
        R"({"environments": {"3": {"kPostApiUrl": "http://127.0.0.1:1/x", "n": 1e400}}})",
        R"({"environments": {"3": {"kPostApiUrl": "http://127.0.0.1:1/x"}}, "deep": )" + std::string(600, '[') +
            std::string(600, ']') + "}",
        R"(["environments"])",
        "",
    };
    for (const auto& text : unreadable) {
        // Names the failing text in the output, cut to 60 characters because the nested one runs
        // to more than 1200.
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

namespace {

// One overlay scenario. The file member is not a whole document but a JSON fragment, a name with
// its value, that the test splices in after kOverlayBase.
struct OverlayCase {
    const char* name;
    const char* file;
    std::map<std::string, std::string> variables;
    bool applies;
    const char* errorPart;  // in the error when it does not apply
};

class DeploymentOverlayTest : public ::testing::TestWithParam<OverlayCase> {};

// Deliberately unfinished JSON: it ends in a comma, and the test appends the case's fragment and
// the closing brace. The values differ between types 0 and 3, so an untouched environment can be
// told from an overlaid one.
const std::string kOverlayBase =
    R"({"environments": {"0": {"kPostApiUrl": "http://127.0.0.1:1/a", "kPostSignSalt": "s0"},
                         "3": {"kPostApiUrl": "http://127.0.0.1:3/a", "kPostSignSalt": "s3"}},
        "common": {"newsSearchBaseUrl": "http://127.0.0.1:9/"},)";

TEST_P(DeploymentOverlayTest, LaysTheBlockOverEveryEnvironmentOrLeavesAllAsItWas) {
    const auto& c = GetParam();
    const std::string path = (testenv::sandboxRoot() / "tmp" / "deployment.json").string();
    ASSERT_TRUE(NSFileManager::defaultManager().createFile(path, toBytes(kOverlayBase + c.file + "}")));
    auto& settings = DeploymentSettings::shared();
    // Loading afresh for each case also wipes out whatever the previous case overlaid.
    ASSERT_TRUE(settings.loadFromFile(path));
    std::string error;
    EXPECT_EQ(settings.applyOverlay("demo", c.variables, &error), c.applies) << error;
    if (c.applies) {
        for (int env : {0, 3}) {
            EXPECT_EQ(settings.string(env, "kPostApiUrl"), "http://127.0.0.1:4100/agorix.php/api");
            EXPECT_EQ(settings.string(env, "kPostSignSalt"), "demo-salt");
        }
        EXPECT_EQ(settings.string("newsSearchBaseUrl"), "http://127.0.0.1:4101/");
        // The base file has this key only under its environments, so finding it without a type
        // shows that the overlay reaches the common values too.
        EXPECT_EQ(settings.string("kPostApiUrl"), "http://127.0.0.1:4100/agorix.php/api");
    } else {
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        // All or nothing: in the UnknownVariable case kPostApiUrl could be filled in, since
        // community is given, yet the missing news variable must leave it at the base value.
        EXPECT_EQ(settings.string(3, "kPostApiUrl"), "http://127.0.0.1:3/a");
        EXPECT_EQ(settings.string(0, "kPostSignSalt"), "s0");
        EXPECT_EQ(settings.string("newsSearchBaseUrl"), "http://127.0.0.1:9/");
        // A salt never appears in the error.
        EXPECT_EQ(error.find("demo-salt"), std::string::npos);
    }
}

const std::map<std::string, std::string> kOverlayPorts{{"community", "4100"}, {"news", "4101"}};
const char* kOverlayDemo =
    R"("demo": {"kPostApiUrl": "http://127.0.0.1:${community}/agorix.php/api", "kPostSignSalt": "demo-salt",
                "newsSearchBaseUrl": "http://127.0.0.1:${news}/"})";

// The unclosed text contains the salt itself, so that case also proves that the error does not
// quote the value it rejects. A block that is an array gives the same error as one that is absent.
// The lambda turns each name into part of the test's name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeploymentOverlayTest,
    ::testing::Values(
        OverlayCase{"Applies", kOverlayDemo, kOverlayPorts, true, ""},
        OverlayCase{"MissingBlock", R"("other": {})", kOverlayPorts, false, "no block \"demo\""},
        OverlayCase{"UnknownVariable", kOverlayDemo, {{"community", "4100"}}, false, "unknown variable: news"},
        OverlayCase{"UnclosedVariable", R"("demo": {"kPostSignSalt": "demo-salt${news"})", kOverlayPorts, false,
                    "unclosed"},
        OverlayCase{"NotAText", R"("demo": {"kPostApiUrl": 5})", kOverlayPorts, false, "kPostApiUrl is not a text"},
        OverlayCase{"BlockNotAnObject", R"("demo": ["x"])", kOverlayPorts, false, "no block \"demo\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is loaded here, so the shared settings must already hold the bundled file, with its demo
// block, when the test starts.
TEST(DeploymentOverlayTest, TheBundledDemoBlockNamesEveryDemoServer) {
    auto& settings = DeploymentSettings::shared();
    // Every port is different, so a key wired to the wrong variable yields a visibly wrong
    // address.
    const std::map<std::string, std::string> ports{
        {"community", "4100"}, {"news", "4101"}, {"gamedata", "4102"}, {"images", "4103"}, {"openid", "4104"},
        {"login", "4105"},     {"loginhttp", "4106"}, {"web", "4107"}, {"live", "4108"},
        {"places", "4109"},    {"storage", "4110"}, {"esports", "4111"}, {"esportsblock", "4112"},
        {"collector", "4113"}, {"recordA", "4114"}, {"recordB", "4115"}, {"imopen", "4116"}, {"chatopen", "4117"}};
    std::string error;
    ASSERT_TRUE(settings.applyOverlay("demo", ports, &error)) << error;
    // One variable can feed several keys in different forms: imopen gives a full https root with a
    // trailing slash here and a bare host with port in the next check.
    EXPECT_EQ(settings.string("imOpenApiRoot"), "https://127.0.0.1:4116/");
    EXPECT_EQ(settings.string("imPresenceHost"), "127.0.0.1:4116");
    EXPECT_EQ(settings.string("chatOpenWebHost"), "127.0.0.1:4117");
    EXPECT_EQ(settings.string("chatLongPollHost"), "127.0.0.1:4117");
    EXPECT_EQ(settings.string("recordHostA"), "http://127.0.0.1:4114/");
    EXPECT_EQ(settings.string(2, "recordHostB"), "http://127.0.0.1:4115/");
    EXPECT_EQ(settings.string(3, "kEsportApiUrl"), "http://127.0.0.1:4111/api/graphql");
    EXPECT_EQ(settings.string(0, "kEsportPlainApiUrl"), "http://127.0.0.1:4112/api/graphql");
    EXPECT_EQ(settings.string("mapWebApiHost"), "http://127.0.0.1:4109");
    EXPECT_EQ(settings.string("objectStorageUploadUrl"), "http://127.0.0.1:4110/");
    EXPECT_EQ(settings.string(3, "kMemberWebUrl"), "http://127.0.0.1:4107/member");
    EXPECT_EQ(settings.string(0, "kCookieDomain"), "127.0.0.1:4107");
    EXPECT_EQ(settings.string(3, "kPostApiUrl"), "http://127.0.0.1:4100/agorix.php/api");
    EXPECT_EQ(settings.string("newsSearchBaseUrl"), "http://127.0.0.1:4101/");
    EXPECT_EQ(settings.string("gameDataUpdateBaseUrl"), "http://127.0.0.1:4102/");
    EXPECT_EQ(settings.string("heroPictureHost"), "127.0.0.1:4103");
    EXPECT_EQ(settings.string("gameAppsWebHost"), "127.0.0.1:4104");
    EXPECT_EQ(settings.string("xyloginBinHosts"), "127.0.0.1:4105");
    EXPECT_EQ(settings.string("xyloginHttpHosts"), "127.0.0.1:4106");
    // Host and port are separate keys here, so the variable fills only the port, and it is
    // compared as text.
    EXPECT_EQ(settings.string("analyticsCollectorHost"), "127.0.0.1");
    EXPECT_EQ(settings.string("analyticsCollectorPort"), "4113");
    // One salt for every environment type, whichever the app is switched to.
    for (int env : {0, 1, 2}) EXPECT_EQ(settings.string(env, "kPostSignSalt"), settings.string(3, "kPostSignSalt"));
}

}  // namespace
