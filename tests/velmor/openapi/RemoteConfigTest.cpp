// The library's remote configuration and app id conversion: the conversion
// table, the defaults, the configuration file (missing, broken, foreign
// values, its folder made on save), both answers of the platform's fake over
// TLS, the refresh period on the virtual clock and the whitelist rule.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "OpenApiTestSupport.h"
#include "Common/Util/HQAppidConvert.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/PropertyList.h"

namespace velmoropenapitest {
namespace {

// The platform's fake with a configuration of this test's own; no session.
class RemoteConfigTest : public OpenPlatformTest {
protected:
    // Fetches the instance anew on each call, because tests call resetForTesting midway and must
    // then reach the state that follows it.
    ConfigManager& config() { return ConfigManager::GetInstance(); }
    // Both requests for the app, answered.
    void refresh() {
        // The app id comes first because the requests carry it. The ASSERTs end only this helper,
        // so after a failure the calling test still goes on to its own checks.
        config().setAppid(std::string(kAppId));
        ASSERT_TRUE(config().requestConfig());
        ASSERT_TRUE(config().requestSDKWebViewConfig());
        ASSERT_TRUE(testenv::settle());
    }
    static bool fileExists() { return std::filesystem::exists(ConfigManager::configPath()); }
    static Value savedFile() {
        auto read = PropertyList::read(ConfigManager::configPath());
        return read ? *read : Value();
    }
    std::size_t policyCalls() const { return platform.callCount("zkconnectopen/openapi/policy_conf"); }
    std::size_t webShareCalls() const { return platform.callCount("cgi-bin/znconn_share/check_app_limit.cgi"); }
};

TEST(HQAppidConvertTest, ConvertsAsATable) {
    struct Case {
        std::optional<std::string> given;
        std::optional<std::string> connection;  // none: the conversion fails
        std::optional<std::string> imSide;
    };
    const auto& table = HQAppidConvert::appIdTable();
    ASSERT_FALSE(table.empty());
    // Two letters, eight hex digits and the end mark take 11 of the 16 bytes. In a table pair the
    // IM side's number is first and the connection id second, so a listed id yields the paired
    // number in hex, not its own.
    char listedIm[16];
    std::snprintf(listedIm, sizeof listedIm, "ZK%08X", table.front().first);
    const std::string listed = std::to_string(table.front().second);
    // An unlisted id is read as a decimal number and printed as eight hex digits: 100 is 64 in
    // hex, hence ZK00000064. Leading zeros drop out and an empty text counts as 0. 4294967295 is
    // the largest 32-bit value; one more fails, as do letters, a sign, a leading space and no
    // value.
    for (const Case& c : {
             Case{"100", "100", "ZK00000064"},
             Case{"0100", "100", "ZK00000064"},
             Case{"1105230467", "1105230467", "ZK41E07A83"},
             Case{"", "0", "ZK00000000"},
             Case{"4294967295", "4294967295", "ZKFFFFFFFF"},
             Case{listed, listed, std::string(listedIm)},
             Case{"12345678901", std::nullopt, std::nullopt},
             Case{"4294967296", std::nullopt, std::nullopt},
             Case{"12a", std::nullopt, std::nullopt},
             Case{"-1", std::nullopt, std::nullopt},
             Case{" 100", std::nullopt, std::nullopt},
             Case{std::nullopt, std::nullopt, std::nullopt},
         }) {
        // A converted id first: a failure must empty the record.
        ASSERT_TRUE(HQAppidConvert::InitWithAppId(std::string("7")));
        EXPECT_EQ(HQAppidConvert::InitWithAppId(c.given), c.connection.has_value()) << c.given.value_or("(none)");
        EXPECT_EQ(HQAppidConvert::GetConnectionAppId(), c.connection) << c.given.value_or("(none)");
        EXPECT_EQ(HQAppidConvert::GetMZKAppId(), c.imSide) << c.given.value_or("(none)");
    }
}

TEST_F(RemoteConfigTest, StartsWithTheDefaultsWithoutAFile) {
    EXPECT_FALSE(fileExists());
    auto& c = config();
    EXPECT_EQ(c.config(), ConfigManager::defaultConfig());
    EXPECT_EQ(c.path(), (Sandbox::library() / "PreferencePanes" / "KWSdkConfig.plist").string());
    EXPECT_TRUE(c.isDataReportEnable());
    EXPECT_FALSE(c.commonUseWebLogin());
    EXPECT_EQ(c.commonSSOLumioSchema(), "mzk");
    EXPECT_EQ(c.config()["ConfigTimeFrequency"].get<double>(), 24);
    EXPECT_EQ(c.config()["CommonSSoLumioVersion"], "3.5.0");
    EXPECT_EQ(c.getServerSDKWebZKShare(), 0);
    EXPECT_EQ(c.getThirdAppSDKWebZKShare(), 2);
    EXPECT_FALSE(c.isAppWithinWhitelistForH5Share());
    // 1 turns the app's own switch on. It counts here because the server's value is still 0, which
    // means undecided.
    c.setSdkWebViewConfigEnable(1);
    EXPECT_TRUE(c.isAppWithinWhitelistForH5Share()) << "no server answer yet: the app's own switch decides";
}

TEST_F(RemoteConfigTest, ABrokenFileLeavesTheDefaultsAndAForeignValueItsDefault) {
    const std::string path = ConfigManager::configPath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The text stops after a complete key but before its value and the closing tags. config() must
    // still answer with the defaults, while loadLocalConfig reports the failure.
    std::ofstream(path) << "<?xml version=\"1.0\"?><plist><dict><key>DataReportEnable</key>";
    EXPECT_EQ(config().config(), ConfigManager::defaultConfig());
    EXPECT_FALSE(config().loadLocalConfig());

    // The number 1 passes for true, while the script-like schema, the negative period, the share
    // value 9 and the text given as a time are replaced by their defaults one by one. A refused
    // entry does not spoil its neighbours, and an unknown key is dropped.
    Value file{{"DataReportEnable", false},
               {"CommonUseWebLogin", 1},
               {"CommonSSOLumioSchema", "javascript:alert(1)//"},
               {"ConfigTimeFrequency", -5},
               {"SDKWebViewZKShare", 9},
               {"ConfigTimeStamp", "yesterday"},
               {"Injected", "ignored"}};
    ASSERT_TRUE(PropertyList::write(path, file));
    // The instance has already settled on the defaults, so it is reset to make the next config()
    // read the new file.
    ConfigManager::resetForTesting();
    const Value& taken = config().config();
    EXPECT_FALSE(config().isDataReportEnable());
    EXPECT_TRUE(config().commonUseWebLogin());
    EXPECT_EQ(config().commonSSOLumioSchema(), "mzk");
    EXPECT_EQ(taken["ConfigTimeFrequency"].get<double>(), 24);
    EXPECT_EQ(config().getServerSDKWebZKShare(), 0);
    EXPECT_EQ(taken["ConfigTimeStamp"].get<double>(), 0);
    EXPECT_FALSE(taken.contains("Injected"));
    EXPECT_TRUE(taken["SafariEnable"].get<bool>()) << "a key the file lacks keeps its default";
}

TEST_F(RemoteConfigTest, PolicyAnswersAsATable) {
    struct Case {
        const char* reply;
        bool webLogin;
        bool reports;
        bool written;
    };
    // A numeric ret other than 0 discards the whole reply, while a missing ret or a text in its
    // place does not. Values of the wrong type or range are skipped, such as the text "1" or a
    // period of -1. One usable value is enough for the file to be written: a period of 48 does it,
    // a bare ret of 0 does not.
    for (const Case& c : {
             Case{R"({"ret": 0, "C_LoginWeb": 1})", true, true, true},
             Case{R"({"ret": 0})", false, true, false},
             Case{R"({"ret": 1, "C_LoginWeb": 1, "Common_ta_enable": 0})", false, true, false},
             Case{R"({"ret": 0, "C_LoginWeb": "1"})", false, true, false},
             Case{R"({"C_LoginWeb": 1, "Common_ta_enable": 0})", true, false, true},
             Case{R"({"ret": "busy", "Common_frequency": 48})", false, true, true},
             Case{R"({"ret": 0, "Common_frequency": -1, "Common_SSO_LumioSchema": "a b"})", false, true, false},
         }) {
        // Left in place, the file would hand the previous row's values to the instance made after
        // the reset.
        std::filesystem::remove(ConfigManager::configPath());
        ConfigManager::resetForTesting();
        platform.setPolicyReply(Value::parse(c.reply));
        // Without a subcode this answer settles nothing, so a file that appears is due to the
        // policy reply alone.
        platform.setWebShareReply(Value{{"ret", 0}});
        refresh();
        EXPECT_EQ(config().commonUseWebLogin(), c.webLogin) << c.reply;
        EXPECT_EQ(config().isDataReportEnable(), c.reports) << c.reply;
        EXPECT_EQ(fileExists(), c.written) << c.reply;
        EXPECT_TRUE(config().apiRequests().empty()) << c.reply;
        if (c.written) {
            const Value saved = savedFile();
            // Exact equality works because the stamp and this check read the same virtual clock,
            // which does not run on between them.
            EXPECT_EQ(saved["ConfigTimeStamp"].get<double>(), NSDate::now().timeIntervalSince1970()) << c.reply;
            if (c.webLogin) {
                EXPECT_EQ(saved["CommonUseWebLogin"], 1) << c.reply;
            }
        }
    }
    const auto sent = platform.lastParams("zkconnectopen/openapi/policy_conf");
    EXPECT_EQ(sent.at("client_id"), kAppId);
    EXPECT_EQ(sent.at("appid"), kAppId);
    EXPECT_EQ(sent.at("sdkv"), "1.3");
    EXPECT_EQ(sent.at("sdkp"), "i");
    EXPECT_EQ(sent.at("status_version"), "6.0");
    EXPECT_EQ(sent.at("status_os"), config().iosver());
}

TEST_F(RemoteConfigTest, TheFileIsWrittenUnderLibraryWithItsFolderAndReadBack) {
    ASSERT_FALSE(std::filesystem::exists(Sandbox::library() / "PreferencePanes"));
    platform.setPolicyReply(Value{{"ret", 0}, {"Common_SSO_LumioSchema", "mzkbeta"}, {"Common_frequency", 6}});
    refresh();
    ASSERT_TRUE(fileExists()) << "the folder is made when the configuration is saved";
    ConfigManager::resetForTesting();
    EXPECT_EQ(config().commonSSOLumioSchema(), "mzkbeta");
    EXPECT_EQ(config().config()["ConfigTimeFrequency"].get<double>(), 6);
    // This value came with the other reply and survived the reset too, so both answers share the
    // one file.
    EXPECT_EQ(config().getServerSDKWebZKShare(), 1) << "the default web-share answer allows";
}

TEST_F(RemoteConfigTest, WebShareAnswersDecideTheWhitelist) {
    struct Case {
        Value reply;
        std::int32_t server;
        bool appSwitchedOn;
        bool listed;
    };
    // Subcode 0 gives 1 (allowed), subcode 3 gives 2 (refused), and 0 stands for undecided. The
    // first two rows show the server's decision beating the app's switch both ways; when it is
    // undecided, the switch decides. A ret of 5 or a subcode given as text leaves it undecided.
    for (const Case& c : {
             Case{Value{{"ret", 0}, {"subcode", 0}}, 1, false, true},
             Case{Value{{"ret", 0}, {"subcode", 3}}, 2, true, false},
             Case{Value{{"ret", 0}}, 0, false, false},
             Case{Value{{"ret", 0}}, 0, true, true},
             Case{Value{{"ret", 5}, {"subcode", 0}}, 0, false, false},
             Case{Value{{"ret", 0}, {"subcode", "0"}}, 0, false, false},
         }) {
        std::filesystem::remove(ConfigManager::configPath());
        ConfigManager::resetForTesting();
        platform.setWebShareReply(c.reply);
        config().setSdkWebViewConfigEnable(c.appSwitchedOn ? 1 : 2);
        refresh();
        EXPECT_EQ(config().getServerSDKWebZKShare(), c.server) << c.reply.dump();
        EXPECT_EQ(config().isAppWithinWhitelistForH5Share(), c.listed) << c.reply.dump();
    }
}

TEST_F(RemoteConfigTest, RefreshesOnlyWhenOlderThanItsPeriod) {
    platform.setPolicyReply(Value{{"ret", 0}, {"Common_SSO", 1}});
    refresh();
    ASSERT_EQ(policyCalls(), 1u);
    ASSERT_EQ(webShareCalls(), 1u);
    const double saved = config().config()["ConfigTimeStamp"].get<double>();

    // The period is 24 hours, counted from the stamp of the first answer: 23 hours are too few, 24
    // hours exactly are still not enough, and one second more makes the refresh due.
    RunLoop::main().advance(23 * 3600);
    EXPECT_FALSE(config().updateConfig());
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(policyCalls(), 1u);

    RunLoop::main().advance(3600);
    EXPECT_FALSE(config().updateConfig()) << "exactly the period is not older than it";
    RunLoop::main().advance(1);
    EXPECT_TRUE(config().updateConfig());
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(policyCalls(), 2u);
    EXPECT_EQ(webShareCalls(), 2u);
    // The second answer repeats the first and still moves the stamp: a usable value is what
    // counts, not a changed one.
    EXPECT_GT(config().config()["ConfigTimeStamp"].get<double>(), saved);
    EXPECT_FALSE(config().updateConfig()) << "the answer stamped the copy afresh";
}

TEST_F(RemoteConfigTest, AnAnswerWithNothingNewAsksAgainAtTheNextRefresh) {
    // No usable value arrives, so nothing is saved and ConfigTimeStamp stays at its default of 0,
    // long past the period.
    platform.setWebShareReply(Value{{"ret", 0}});
    refresh();
    EXPECT_FALSE(fileExists());
    EXPECT_TRUE(config().updateConfig()) << "never stamped, so due at once";
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(policyCalls(), 2u);
}

TEST_F(RemoteConfigTest, ASessionAsksForBothWithTheAppIdItWasGiven) {
    auto inert = VelmorOAuth::initWithAppId("12a", {});
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(policyCalls(), 0u);
    EXPECT_EQ(config().appid(), std::nullopt);

    // Creating a session with a valid id starts both requests by itself; the inert one above
    // started none.
    auto session = VelmorOAuth::initWithAppId(kAppId, {});
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(config().appid(), kAppId);
    EXPECT_EQ(policyCalls(), 1u);
    EXPECT_EQ(webShareCalls(), 1u);
    EXPECT_EQ(platform.lastParams("cgi-bin/znconn_share/check_app_limit.cgi").at("appid"), kAppId);
    EXPECT_EQ(config().getServerSDKWebZKShare(), 1);
}

TEST_F(RemoteConfigTest, AnUnreachableServerLeavesTheConfigurationAsItWas) {
    // This reply would turn web login on if it arrived, so unchanged defaults show that nothing
    // got through.
    platform.setPolicyReply(Value{{"ret", 0}, {"C_LoginWeb", 1}});
    // Nothing is expected to listen on this local port, so the requests start, as refresh()
    // demands, and fail afterwards. Both roots are moved, since an answer to either request could
    // write the file.
    DeploymentSettings::shared().setString(-1, "imOpenConfigRoot", "https://127.0.0.1:1");
    DeploymentSettings::shared().setString(-1, "imShareServiceRoot", "https://127.0.0.1:1");
    refresh();
    EXPECT_EQ(config().config(), ConfigManager::defaultConfig());
    EXPECT_TRUE(config().apiRequests().empty());
    EXPECT_FALSE(fileExists());
}

}  // namespace
}  // namespace velmoropenapitest
