// The usage reports of shares, against the IM open platform's fake over TLS:
// which share files a share report and a check report with what, and the
// web-share whitelist of the remote configuration deciding the social
// space's road.
#include "VelmorTestSupport.h"

#include <algorithm>

#include "Common/Util/ConfigManager.h"
#include "Common/Util/KWDataReport.h"
#include "PeerIMApp.h"
#include "ZKApi/Core/ZKApi.h"
#include "ZKApi/Objects/ZKApiAudioObject.h"
#include "ZKApi/Objects/ZKApiImageObject.h"
#include "ZKApi/Objects/ZKApiMessage.h"
#include "ZKApi/Objects/ZKApiNewsObject.h"
#include "ZKApi/Objects/ZKApiTextObject.h"
#include "ZKApi/Objects/ZKApiWPAObject.h"
#include "ZKApi/ZKApiInterface/SendMessageToZKReq.h"
#include "network/http/HTTPOperationQueue.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeVelmorOpenPlatform.h"

namespace {

constexpr const char* kZKReportAppId = "1105230467";

// Shares through the real facade while a local server collects what the library reports. The IM
// app is a peer on the device, so a test controls both the outcome of a share and the server's
// replies.
class ZKApiReportTest : public velmortest::DeviceTest {
protected:
    ZKApiReportTest() : platform(kZKReportAppId, (testenv::sandboxRoot() / "im-open-platform").string()) {}

    void SetUp() override {
        DeviceTest::SetUp();
        // The server must be answering before any share, or the first report could be lost and its
        // line would be missing.
        platform.http().waitUntilServing();
        platform.install();
        ConfigManager::resetForTesting();
        // The device reset does not cover the report state, so it is cleared here.
        KWDataReport::resetForTesting();
        im = New<PeerIMApp>(6);
        im->setBehavior(PeerIMApp::Behavior::Send);
        DeviceApps::shared().install(im);
        // Registration follows the peer and the server, so that whatever it starts already finds
        // both in place.
        ZKApi::registerZKConnectAppId(kZKReportAppId);
        ZKApi::registerPluginWithId(velmortest::kCallbackScheme);
    }
    void TearDown() override {
        ConfigManager::resetForTesting();
        // The CA file is static state; it is cleared so that it does not outlast the server of
        // this test.
        HTTPOperationQueue::setTrustedCAFile("");
        DeviceTest::TearDown();
    }
    // The reports of one share, sorted: "check ret/code/share_type cmd", "share type/act/report/source",
    // "statistic result/report".
    std::vector<std::string> reportsOf(const std::function<std::int32_t()>& share, std::int32_t expected) {
        // The server keeps every report since the test began. Remembering the count lets each call
        // look at its own share alone.
        const std::size_t before = platform.reports().size();
        EXPECT_EQ(share(), expected);
        // First the work queued on the main loop, then the network: reading the reports before
        // both have finished would miss late ones.
        RunLoop::main().runDue();
        EXPECT_TRUE(testenv::settle());
        std::vector<std::string> lines;
        const auto all = platform.reports();
        for (std::size_t i = before; i < all.size(); ++i) {
            // Three forms are told apart: check reports by their path, share reports by having a
            // "type", and statistics as the rest. Using at() makes a missing field fail the test
            // instead of passing as empty.
            const auto& v = all[i].values;
            if (all[i].path == "/code.cgi") {
                const auto& r = all[i].record;
                lines.push_back("check " + r.at("result") + "/" + r.at("code") + "/" + r.at("share_type") + " " +
                                r.at("cmd"));
            } else if (v.count("type")) {
                lines.push_back("share " + v.at("type") + "/" + v.at("act_type") + "/" + v.at("report_type") + "/" +
                                v.at("call_source"));
            } else {
                lines.push_back("statistic " + v.at("result") + "/" + v.at("report_type"));
            }
        }
        // Two requests race to the server: compare them in a fixed order.
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // A new object for each call, so that a flag set on one article does not reach the next.
    static Ref<ZKApiNewsObject> article() {
        return ZKApiURLObject::objectWithURL<ZKApiNewsObject>(NSURL::URLWithString("https://news.example/1"),
                                                              "星陨杯报名公告：赤焰赛区名额开放", "赛区名额开放",
                                                              velmortest::pictureBytes(4));
    }

    testsupport::FakeVelmorOpenPlatform platform;
    Ref<PeerIMApp> im;
};

using ZKReportLines = std::vector<std::string>;

TEST_F(ZKApiReportTest, EachShareFilesItsReportsAsATable) {
    // Returns the share as a function instead of running it, since reportsOf has to count the old
    // reports before the share starts.
    auto toFriend = [](Ref<ZKApiObject> object) {
        return [object] { return ZKApiInterface::sendReq(SendMessageToZKReq::reqWithContent(object)); };
    };
    auto text = ZKApiTextObject::objectWithText("战报");
    auto picture = ZKApiExtendObject::objectWithData<ZKApiImageObject>(velmortest::pictureBytes(4), std::nullopt, "t",
                                                                      std::nullopt);
    auto audio = ZKApiURLObject::objectWithURL<ZKApiAudioObject>(NSURL::URLWithString("https://music.example/1"),
                                                                 "战歌", "赛区", velmortest::pictureBytes(4));
    auto favourite = article();
    favourite->cflag = 1;
    // Read the lines with the key at reportsOf: the check has result 0, code 0 and share type 0;
    // the share has type 1, act 3, report 10 and source 1. In the rows below the first number
    // follows the object: 2 picture, 3 audio, 5 text.
    EXPECT_EQ(reportsOf(toFriend(article()), ZKApi::kSent),
              (ZKReportLines{"check 0/0/0 SHARE_CHECK_SDK", "share 1/3/10/1"}));
    EXPECT_EQ(reportsOf(toFriend(picture), ZKApi::kSent), (ZKReportLines{"check 0/0/0 SHARE_CHECK_SDK", "share 2/3/10/1"}));
    EXPECT_EQ(reportsOf(toFriend(audio), ZKApi::kSent), (ZKReportLines{"check 0/0/0 SHARE_CHECK_SDK", "share 3/3/10/1"}));
    EXPECT_EQ(reportsOf(toFriend(text), ZKApi::kSent), (ZKReportLines{"check 0/0/0 SHARE_CHECK_SDK", "share 5/3/10/1"}));
    // The favourites flag changes the report type from 10 to 11 and nothing else; the check is the
    // same as for a friend.
    EXPECT_EQ(reportsOf(toFriend(favourite), ZKApi::kSent), (ZKReportLines{"check 0/0/0 SHARE_CHECK_SDK", "share 1/3/11/1"}));
    // Without an object the share stops early: a failed check with code 4 is filed, and no share
    // report.
    EXPECT_EQ(reportsOf(toFriend(nullptr), ZKApi::kNoObject), (ZKReportLines{"check 1/4/0 SHARE_CHECK_SDK"}));
    // The road to the social space shows in the check's share type, 4 instead of 0; the share
    // report is that of a friend share.
    EXPECT_EQ(reportsOf([&] { return ZKApiInterface::SendReqToLumio(SendMessageToZKReq::reqWithContent(article())); },
                        ZKApi::kSent),
              (ZKReportLines{"check 0/0/4 SHARE_CHECK_SDK", "share 1/3/10/1"}));

    // The app stays installed but is too old for the interface, which is a different failure from
    // the uninstall at the end.
    im->setApiLevel(0);
    EXPECT_EQ(reportsOf(toFriend(text), ZKApi::kUnsupportedApi), ZKReportLines{}) << "code 2 files no check report";
    // Sent through ZKApi directly, this object files a statistic with result 1 and report type 16,
    // although the text that failed for the same reason filed nothing.
    EXPECT_EQ(reportsOf([] { return ZKApi::sendMessage(ZKApiMessage::messageWithObject(
                                        ZKApiWPAObject::objectWithUin("10001"), 5)); },
                        ZKApi::kUnsupportedApi),
              (ZKReportLines{"statistic 1/16"}));
    DeviceApps::shared().uninstall(PeerIMApp::kBundleIdentifier);
    EXPECT_EQ(reportsOf(toFriend(text), ZKApi::kNotInstalled), ZKReportLines{});
}

TEST_F(ZKApiReportTest, TheWhitelistSendsTextsToTheSocialSpaceItself) {
    auto toLumio = [] {
        return ZKApiInterface::SendReqToLumio(SendMessageToZKReq::reqWithContent(ZKApiTextObject::objectWithText("x")));
    };
    EXPECT_EQ(reportsOf(toLumio, ZKApi::kSent), (ZKReportLines{"check 0/0/4 SHARE_CHECK_SDK", "share 5/3/10/1"}))
        << "not listed: a friend chat";
    // The reply must be in place before the configuration is requested, and the request must have
    // settled before the list is looked at.
    platform.setWebShareReply(Value{{"ret", 0}, {"subcode", 0}});
    ConfigManager::GetInstance().setAppid(std::string(kZKReportAppId));
    ConfigManager::GetInstance().requestSDKWebViewConfig();
    ASSERT_TRUE(testenv::settle());
    // Stops the test if the list did not arrive; otherwise the last share would take the unlisted
    // road again and fail for a misleading reason.
    ASSERT_TRUE(ConfigManager::GetInstance().isAppWithinWhitelistForH5Share());
    // The same text that was sent above is now refused with code 10000, and no share report
    // follows the failed check.
    EXPECT_EQ(reportsOf(toLumio, ZKApi::kLumioNoText), (ZKReportLines{"check 1/10000/4 SHARE_CHECK_SDK"}))
        << "listed: the social space itself, which takes no bare text";
}

}  // namespace
