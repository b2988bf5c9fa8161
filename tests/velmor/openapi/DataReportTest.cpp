// The library's usage reports against the platform's fake over TLS: each
// family's URL as a table, the common parameters, the check record, the
// reports switched off, the optional analytics component, and the calls the
// session and its open-API calls make.
#include "OpenApiTestSupport.h"
#include "Common/Tools/KwApiTool.h"
#include "Common/Tools/OAURLEncodingAdditions.h"
#include "Common/Util/KWQSAComponent.h"
#include "OpenApi/KWAddShareDic.h"
#include "ZKApi/Store/ZKApiDatastore.h"
#include "core/ClassRegistry.h"
#include "core/Log.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSBundle.h"
#include "uikit/UIDevice.h"

namespace velmoropenapitest {
namespace {

using DataReportEntry = testsupport::FakeVelmorOpenPlatform::Report;

// What the optional analytics component was asked, when the test links one in.
std::vector<std::string>& qsaHeard() {
    // A static inside the function is built on first use, so the list exists whenever it is asked
    // for, whatever order the file's other statics are set up in.
    static std::vector<std::string> heard;
    return heard;
}

// Turns each call into one line of text in a shared list, so a test can compare the calls, their
// arguments and their order in one go. The list lives outside the object because the library
// creates the component itself.
class DataReportTestQsa : public KWQSAComponent {
public:
    void setSendPeriodMinutes(int minutes) override { qsaHeard().push_back("period " + std::to_string(minutes)); }
    void setReportStrategy(int strategy) override { qsaHeard().push_back("strategy " + std::to_string(strategy)); }
    void setQsaChannel(const std::string& channel) override { qsaHeard().push_back("channel " + channel); }
    void setStatEnable(bool enable) override { qsaHeard().push_back(enable ? "enable" : "disable"); }
    void startWithAppkey(const std::string& key) override { qsaHeard().push_back("start " + key); }
    void trackCustomEvent(const std::string& event, const std::vector<std::string>& args) override {
        // Only the first argument of an event is noted; an event without arguments leaves its name
        // followed by a blank.
        qsaHeard().push_back(event + " " + (args.empty() ? std::string() : args.front()));
    }
    void reportZK(const std::string& openId) override { qsaHeard().push_back("account " + openId); }
};

// Read by the registered factory each time the component is asked for, so a test can make it
// appear or vanish without touching the registry.
bool& qsaLinkedIn() {
    static bool linked = false;
    return linked;
}

// Runs once, while the program's statics are set up, and stays for the whole process. A factory
// that returns null stands for a component that is not linked in, which is why tests flip
// qsaLinkedIn() and do not register again.
const bool kDataReportQsaRegistered = ClassRegistry::registerClass("ZNQSA", []() -> Ref<NSObject> {
    return qsaLinkedIn() ? std::static_pointer_cast<NSObject>(New<DataReportTestQsa>()) : nullptr;
});

class DataReportTest : public OpenPlatformTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(kDataReportQsaRegistered);
        OpenPlatformTest::SetUp();
        // The value comes back as the domain item of the check report's URL, where one of the
        // tests compares it.
        DeploymentSettings::shared().setString(-1, "imMonitorDomain", "opensdk.velmor.local");
        // Clears the app id and open id, so a test starts with the form the reports take before
        // anyone is registered. Tests that need the ids set them on the datastore themselves.
        ZKApiDatastore::resetForTesting();
        qsaHeard().clear();
        qsaLinkedIn() = false;
    }
    void TearDown() override {
        qsaLinkedIn() = false;
        OpenPlatformTest::TearDown();
    }
    std::vector<DataReportEntry> sent(const std::string& path = "") {
        // Reports go out in the background, so the network has to settle before the list is read.
        // The list holds the whole test's reports so far, not just the latest, and an empty path
        // asks for those of each family.
        EXPECT_TRUE(testenv::settle());
        return platform.reports(path);
    }
    static std::string esc(const std::string& text) { return OAURLEncodingAdditions::URLEncodedString(text); }
    void switchReports(bool on) {
        // Changes one key in a copy of the configuration, so the other settings survive the
        // switch.
        Value config = ConfigManager::GetInstance().config();
        config["DataReportEnable"] = on;
        ConfigManager::GetInstance().setConfig(config);
    }
    // One call or more for each family: two action reports, three statistics reports, one check
    // record and three calls to the analytics component. The counts of 2, 3 and 1 in the
    // switched-off test depend on this list.
    void everyFamily() {
        KWDataReport::reportData(0, "10786", std::string(kAppId));
        KWDataReport::reportBonuliDataWithTime(std::string("10655"), std::string(kAppId), 3.5);
        KWDataReport::cgiLoginReport(0, 0);
        KWDataReport::cgiShareReport(0, 1, 0, 3, 0, 10, 1);
        KWDataReport::cgiStatisticReport(1, 16);
        KWDataReport::reportCheck(KWDataReport::kCheckCommandLogin, 0, 0);
        KWDataReport::qsaStart(kAppId);
        KWDataReport::qsaSetAccount(kOpenId);
        KWDataReport::qsaReportApi("share/add_share");
    }
};

TEST_F(DataReportTest, ActionReportsAsATable) {
    struct Case {
        std::int32_t type;
        const char* action;
        std::optional<std::string> version;
        std::optional<double> seconds;
        const char* qver;  // nullptr: nothing is sent
        const char* elt;   // nullptr: no "elt"
    };
    // Only type 0 is sent. Types 1 and 7 send nothing, yet the call still answers true. Seconds
    // are cut to whole ones and not rounded: 2.9 becomes "2" and 1767225600.75 becomes
    // "1767225600". Without a version of its own a report carries "ios.SDK.1.8".
    for (const Case& c : {
             Case{0, "10786", std::nullopt, std::nullopt, "ios.SDK.1.8", nullptr},
             Case{0, "10653", std::string("ios.SDK.2.0"), std::nullopt, "ios.SDK.2.0", nullptr},
             Case{0, "10784", std::nullopt, 2.9, "ios.SDK.1.8", "2"},
             Case{0, "10655", std::nullopt, 1767225600.75, "ios.SDK.1.8", "1767225600"},
             Case{1, "10786", std::nullopt, std::nullopt, nullptr, nullptr},
             Case{7, "10784", std::nullopt, 2.9, nullptr, nullptr},
         }) {
        platform.http().clearRequests();
        // Taken before the call, since the check is on how many reports this row added and not on
        // the total.
        const std::size_t before = platform.reports().size();
        const bool answered = c.seconds ? KWDataReport::reportDataWithTime(c.type, c.action, std::string(kAppId),
                                                                           *c.seconds, c.version)
                                        : KWDataReport::reportData(c.type, c.action, std::string(kAppId), c.version);
        EXPECT_TRUE(answered) << c.action;
        const auto reports = sent("/report/report");
        if (!c.qver) {
            EXPECT_EQ(platform.reports().size(), before) << "type " << c.type << " sends nothing";
            continue;
        }
        ASSERT_EQ(platform.reports().size(), before + 1) << c.action;
        const auto& values = reports.back().values;
        EXPECT_EQ(reports.back().method, "GET");
        EXPECT_EQ(values.at("strValue"), kAppId);
        EXPECT_EQ(values.at("nValue"), c.action);
        EXPECT_EQ(values.at("qver"), c.qver);
        EXPECT_EQ(values.at("tag"), "0");
        EXPECT_EQ(values.count("elt") ? values.at("elt") : std::string("(none)"), c.elt ? c.elt : "(none)");
    }
    // Without an action there is nothing to report, and the call answers false, unlike the types
    // above that are skipped but answer true.
    EXPECT_FALSE(KWDataReport::reportBonuliData(std::nullopt, std::string(kAppId)));
    EXPECT_TRUE(KWDataReport::reportBonuliData(std::string("10657"), std::string(kAppId)));
    const auto reports = sent("/report/report");
    EXPECT_EQ(reports.back().values.at("nValue"), "10657");
}

TEST_F(DataReportTest, SignInShareAndStatisticUrlsAsATable) {
    // Worked out once and expected at the end of each of the queries below. The values are escaped
    // one by one, and the names and their order are part of the comparison.
    const std::string common = KWDataReport::commParamValue();
    const auto bundle = NSBundle::mainBundle();
    EXPECT_EQ(common, "os_ver=" + esc(KwApiTool::systemVersionString()) + "&sdk_ver=3.1&boundid=" +
                          esc(bundle->bundleIdentifier()) + "&app_ver=" +
                          esc(bundle->objectForInfoDictionaryKey("CFBundleVersion").get<std::string>()) +
                          "&packagename=" + esc(bundle->objectForInfoDictionaryKey("CFBundleName").get<std::string>()));

    struct Case {
        std::function<void()> send;
        std::string query;
    };
    // An open id holding the characters that separate URL items. Unescaped, it would cut the value
    // short at the ampersand, add a second "openid" item and turn the rest into a fragment.
    const std::string forged = "OPEN&openid=x#1";
    for (int registered = 0; registered < 2; ++registered) {
        if (registered) {
            ZKApiDatastore::instance().appId = std::string(kAppId);
            ZKApiDatastore::instance().openId = forged;
        }
        // Before registration the reports carry the plain words "appId" and "openid" in place of
        // the values, so the first round expects those.
        const std::string app = registered ? std::string(kAppId) : "appId";
        const std::string open = registered ? esc(forged) : "openid";
        for (const Case& c : {
                 // The arguments can be traced into the queries: the login report's second
                 // argument becomes report_type=1, the share report's 28 becomes act_type and its
                 // 21 report_type, while its 12345 appears nowhere. The statistic report's 1 and
                 // 16 become result and report_type.
                 Case{[] { KWDataReport::cgiLoginReport(0, 1); },
                      "platform=2&act_type=5&login_status=0&need_user_auth=0&via=2&uin=1000&app_id=" + app +
                          "&result=0&openid=" + open + "&report_type=1&" + common},
                 Case{[] { KWDataReport::cgiShareReport(0, 2, 0, 28, 12345, 21, 1); },
                      "platform=2&type=2&to_type=0&act_type=28&via=2&uin=1000&to_uin=0&call_source=1&app_id=" + app +
                          "&result=0&openid=" + open + "&report_type=21&" + common},
                 Case{[] { KWDataReport::cgiStatisticReport(1, 16); },
                      "platform=2&act_type=18&via=2&uin=1000&to_uin=0&app_id=" + app + "&result=1&openid=" + open +
                          "&report_type=16&" + common},
             }) {
            const std::size_t before = platform.reports().size();
            c.send();
            const auto reports = sent("/cgi-bin/appstage/mstats_report");
            ASSERT_EQ(platform.reports().size(), before + 1) << c.query;
            EXPECT_EQ(reports.back().method, "POST");
            // The whole query is compared as one text, so the order of the items counts as well as
            // their values.
            EXPECT_EQ(reports.back().query, c.query);
            if (registered) {
                EXPECT_EQ(reports.back().values.at("openid"), forged) << "one value, not two items";
            }
        }
    }
}

TEST_F(DataReportTest, CheckReportsCarryTheirRecordEscapedAsAWhole) {
    // Sent before any id is known. Here the missing ids are left empty, unlike in the statistics
    // reports, which put a word in their place.
    KWDataReport::reportCheck(KWDataReport::kCheckCommandLogin, 0, 0);
    ASSERT_EQ(sent("/code.cgi").size(), 1u);
    ZKApiDatastore::instance().appId = std::string(kAppId);
    ZKApiDatastore::instance().openId = std::string(kOpenId);
    KWDataReport::reportCheck("SHARE_CHECK_SDK", 1, 5, std::string("share_type=4"));
    const auto reports = sent("/code.cgi");
    ASSERT_EQ(reports.size(), 2u);

    const std::string os = esc(KwApiTool::systemVersionString());
    const std::string model = esc(UIDevice::currentDevice()->model());
    const std::string shortRecord = "result=0&code=0&openid=&appid=&platform=2&sdk_ver=3.1&cmd=LOGIN_CHECK_SDK&os_ver=" +
                                    os + "&model_Name=" + model;
    EXPECT_EQ(reports[0].method, "GET");
    // The finished record is escaped once more as the value of a single item, so its equals signs
    // become %3D and its ampersands %26. The system version and model inside were escaped already
    // and are thus escaped twice.
    EXPECT_EQ(reports[0].query, "domain=opensdk.velmor.local&cgi=opensdk&type=0&code=0&time=100&data=" +
                                    esc(shortRecord));
    EXPECT_NE(reports[0].query.find("data=result%3D0%26code%3D0"), std::string::npos);
    EXPECT_EQ(reports[0].record.at("openid"), "");
    EXPECT_EQ(reports[0].record.count("share_type"), 0u);

    // The record as the platform reads it after undoing the escaping. The optional last argument
    // of reportCheck turns up as a share_type item of its own, which the first record lacks.
    const auto& record = reports[1].record;
    EXPECT_EQ(record.at("result"), "1");
    EXPECT_EQ(record.at("code"), "5");
    EXPECT_EQ(record.at("appid"), kAppId);
    EXPECT_EQ(record.at("share_type"), "4");
    EXPECT_EQ(record.at("cmd"), "SHARE_CHECK_SDK");
    EXPECT_EQ(record.at("sdk_ver"), "3.1");
    EXPECT_EQ(record.at("platform"), "2");
    EXPECT_EQ(record.at("model_Name"), UIDevice::currentDevice()->model());
}

TEST_F(DataReportTest, ReportsSwitchedOffSendNothingAtAll) {
    // The component is present, so its silence can only come from the switch and not from its
    // absence.
    qsaLinkedIn() = true;
    switchReports(false);
    everyFamily();
    EXPECT_TRUE(sent().empty()) << "no family goes out while reports are off";
    EXPECT_EQ(qsaHeard(), std::vector<std::string>{});

    switchReports(true);
    everyFamily();
    const auto reports = sent();
    EXPECT_EQ(sent("/report/report").size(), 2u);
    EXPECT_EQ(sent("/cgi-bin/appstage/mstats_report").size(), 3u);
    EXPECT_EQ(sent("/code.cgi").size(), 1u);
    // The three families add up to the total, 2 + 3 + 1 = 6, so no report went to any other path.
    EXPECT_EQ(reports.size(), 6u);
}

TEST_F(DataReportTest, TheAnalyticsComponentWhenLinkedIn) {
    KWDataReport::qsaStart(kAppId);
    EXPECT_FALSE(KWDataReport::checkHasQSA());
    EXPECT_EQ(qsaHeard(), std::vector<std::string>{}) << "absent: every call does nothing";

    qsaLinkedIn() = true;
    // Reset after the component appears, so that the earlier finding of its absence cannot carry
    // over into the next question.
    KWDataReport::resetForTesting();
    ASSERT_TRUE(KWDataReport::checkHasQSA());
    KWDataReport::qsaStart(kAppId);
    KWDataReport::qsaSetAccount(kOpenId);
    KWDataReport::qsaReportApi("photo/upload_pic");
    KWDataReport::qsaSetEnable(false);
    // The first four lines all come from the single qsaStart call, which sets the component up
    // before starting it with "ZKC" and the app id. The remaining lines belong to the other three
    // calls, one each.
    EXPECT_EQ(qsaHeard(), (std::vector<std::string>{"period 1440", "strategy 5", "channel ZKConnect",
                                                    std::string("start ZKC") + kAppId,
                                                    std::string("account ") + kOpenId,
                                                    "requireApi photo/upload_pic", "disable"}));
}

TEST_F(DataReportTest, AnApiReportRefreshesTheConfigurationEvenWhenReportsAreOff) {
    // The report itself is held back, but the call still causes both configuration requests to go
    // out, once each. An app whose reports are off can thus learn that they have been switched on
    // again.
    switchReports(false);
    ConfigManager::GetInstance().setAppid(std::string(kAppId));
    KWDataReport::qsaReportApi("story");
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(platform.callCount("zkconnectopen/openapi/policy_conf"), 1u);
    EXPECT_EQ(platform.callCount("cgi-bin/znconn_share/check_app_limit.cgi"), 1u);
}

TEST_F(DataReportTest, ASessionReportsItsStartItsSignInAndItsCalls) {
    qsaLinkedIn() = true;
    auto heard = New<Heard>();
    auto session = VelmorOAuth::initWithAppId(kAppId, Weak<VelmorSessionDelegate>(heard));
    ASSERT_TRUE(testenv::settle());
    // The session is filled by hand with a token the fake platform issued and an expiry one hour
    // ahead, then told of the login directly. This leaves out the sign-in road and keeps the list
    // below to what the session itself reports.
    session->setAccessToken(platform.issueToken(kOpenId));
    session->setOpenId(std::string(kOpenId));
    session->setExpirationDate(NSDate(NSDate::now().timeIntervalSince1970() + 3600));
    session->velmorDidLogin();
    auto record = New<KWAddShareDic>();
    record->setParamTitle(std::string("星陨杯"));
    ASSERT_TRUE(session->addShareWithParams(record));
    ASSERT_TRUE(testenv::settle());
    // The order is compared too: the component is set up and started when the session is created,
    // hears of the account at the login and of the call's name when the share is sent.
    EXPECT_EQ(qsaHeard(), (std::vector<std::string>{"period 1440", "strategy 5", "channel ZKConnect",
                                                    std::string("start ZKC") + kAppId, "enable", "enable",
                                                    std::string("account ") + kOpenId,
                                                    "requireApi share/add_share"}));
}

TEST_F(DataReportTest, NoReportLogLineHoldsATokenOrAnOpenId) {
    const LogLevel level = Log::level();
    Log::setLevel(LogLevel::Debug);
    ZKApiDatastore::instance().appId = std::string(kAppId);
    ZKApiDatastore::instance().openId = std::string(kOpenId);
    // A recognisable text that can occur in the log only if the token itself was written there.
    ZKApiDatastore::instance().webviewToken = std::string("VT-SECRET-TOKEN");
    ::testing::internal::CaptureStderr();
    everyFamily();
    ASSERT_TRUE(testenv::settle());
    const std::string log = ::testing::internal::GetCapturedStderr();
    Log::setLevel(level);
    // Guards the two searches below: an empty log would hold no secret either, so it must first be
    // shown that the reports were logged at all.
    EXPECT_NE(log.find("report"), std::string::npos) << "the reports are logged";
    EXPECT_EQ(log.find(kOpenId), std::string::npos);
    EXPECT_EQ(log.find("VT-SECRET-TOKEN"), std::string::npos);
}

}  // namespace
}  // namespace velmoropenapitest
