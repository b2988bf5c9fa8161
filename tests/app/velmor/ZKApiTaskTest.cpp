// The share library's network tasks against the IM open platform's fake: a
// link share's preview fetched before the share goes out (or not, then sent
// without), the time-out on the virtual clock, the one running slot, and the
// presence service.
#include "VelmorTestSupport.h"

#include "PeerIMApp.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/settings/DeploymentSettings.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeVelmorOpenPlatform.h"
#include "support/servers/ClosedLoopbackPort.h"
#include "ZKApi/Core/ZKApi.h"
#include "ZKApi/Objects/ZKApiNewsObject.h"
#include "ZKApi/ZKApiInterface/SendMessageToZKReq.h"
#include "ZKApi/Task/ZKApiTask.h"

namespace {

using velmortest::kCallbackScheme;

// Runs link shares and presence queries against a local HTTP server while time-outs follow the
// main loop's virtual clock. The tests wait with waitFor for something to arrive, move the clock
// with advance, and call settle before counting, so that an extra share or answer would be seen. A
// share with a preview address returns kSentLater and reaches im->shares() once its fetch has
// ended or timed out. Presence states go to the listener given with the query, so this one records
// them and ignores requests and responses.
struct PresenceListener : ZKApiInterfaceDelegate {
    std::vector<std::map<std::string, std::string>> answers;
    void onReq(const Ref<ZKBaseReq>&) override {}
    void onResp(const Ref<ZKBaseResp>&) override {}
    void isOnlineResponse(const std::map<std::string, std::string>& states) override { answers.push_back(states); }
};

class ZKApiTaskTest : public velmortest::DeviceTest {
protected:
    ZKApiTaskTest() : platform("1105230467", (testenv::sandboxRoot() / "im-platform").string()) {}

    void SetUp() override {
        DeviceTest::SetUp();
        // The server must be answering before a test sends to it, or a fetch could fail for want
        // of a server.
        platform.http().waitUntilServing();
        platform.install();
        im = New<PeerIMApp>(6);
        // The peer answers by itself, so no test here has to tap through its screen.
        im->setBehavior(PeerIMApp::Behavior::Send);
        DeviceApps::shared().install(im);
        ZKApi::registerPluginWithId(kCallbackScheme);
    }
    void TearDown() override {
        // Replies still held are let go first, since work waiting for them could keep settle from
        // finishing.
        platform.http().release();
        ASSERT_TRUE(testenv::settle());
        // The network settings are put back only after everything has settled, so that no running
        // request has them changed under it.
        HTTPOperationQueue::setTrustedCAFile("");
        DeploymentSettings::shared().reload();
        DeviceTest::TearDown();
    }

    // No preview bytes are given, only an address, which is what makes the share wait for a fetch.
    static std::int32_t shareWithPreviewAt(const std::string& previewURL) {
        auto article = ZKApiURLObject::objectWithURL<ZKApiNewsObject>(
            NSURL::URLWithString("https://news.example/1"), "星陨杯报名公告：赤焰赛区名额开放", "赛区名额开放",
            std::nullopt, NSURL::URLWithString(previewURL));
        return ZKApiInterface::sendReq(SendMessageToZKReq::reqWithContent(article));
    }
    // Compares the path alone, without the query, so it serves for the presence address as well.
    std::size_t previewRequests(const std::string& path) {
        std::size_t count = 0;
        for (const auto& request : platform.http().requests()) count += request.path == path ? 1 : 0;
        return count;
    }

    testsupport::FakeVelmorOpenPlatform platform;
    Ref<PeerIMApp> im;
};

TEST_F(ZKApiTaskTest, APreviewIsFetchedThenTheShareGoesOutOnceWithOrWithoutIt) {
    const Bytes picture = velmortest::pictureBytes(8);
    struct Case {
        const char* name;
        std::string url;
        bool withPreview;
    };
    // Lives as long as the loop, because the refused case connects to its port.
    const testsupport::ClosedLoopbackPort closed;
    const Case cases[] = {
        {"picture", platform.servePicture("/preview/card.png", std::string(picture.begin(), picture.end())), true},
        {"html page", platform.servePicture("/preview/page.html", "<html>not a picture</html>", "text/html"), false},
        {"missing", platform.http().url("/preview/none.png"), false},
        {"refused", "https://127.0.0.1:" + std::to_string(closed.port()) + "/p.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Shares and responses pile up over the cases, so each case counts from here: the third
        // starts at 2 and must end at 3.
        const std::size_t before = im->shares().size();
        ASSERT_EQ(shareWithPreviewAt(c.url), ZKApi::kSentLater);
        ASSERT_TRUE(testenv::waitFor([&] { return im->shares().size() > before; }));
        // waitFor returns at the first new share. Only after settling does the equality below
        // prove that no second one followed.
        ASSERT_TRUE(testenv::settle());
        ASSERT_EQ(im->shares().size(), before + 1) << "sent once";
        const auto preview = im->shares().back().largeBytes("previewimagedata");
        if (c.withPreview) {
            EXPECT_EQ(preview, picture);
        } else {
            EXPECT_FALSE(preview);
        }
        EXPECT_FALSE(ZKApiTask::isBusy()) << "the task ended with its share";
        // Back from the IM app, the outcome reached the app.
        ASSERT_EQ(listener.responses.size(), before + 1);
    }
    EXPECT_EQ(previewRequests("/preview/card.png"), 1u);
}

TEST_F(ZKApiTaskTest, APreviewLateByFiveSecondsIsNotWaitedForAndChangesNothing) {
    const Bytes picture = velmortest::pictureBytes(8);
    // The reply is held by the server until release is called, so the fetch stays open for as long
    // as the test wants.
    platform.http().reply("GET", "/preview/slow.png",
                          testsupport::CannedReply{200, "image/png", std::string(picture.begin(), picture.end()), true, {}});
    ASSERT_EQ(shareWithPreviewAt(platform.http().url("/preview/slow.png")), ZKApi::kSentLater);
    // The request must have reached the server before the clock moves, so that the time-out
    // strikes a fetch under way.
    ASSERT_TRUE(testenv::waitFor([&] { return platform.http().heldCount() == 1; }));
    // 4.9 seconds stay below the limit of five; the further 0.2 makes 5.1 and passes it.
    RunLoop::main().advance(4.9);
    EXPECT_TRUE(im->shares().empty());
    RunLoop::main().advance(0.2);
    // Gives the IM app its turn to take the share that the time-out sent off.
    RunLoop::main().runDue();
    ASSERT_EQ(im->shares().size(), 1u);
    EXPECT_FALSE(im->shares()[0].largeBytes("previewimagedata"));

    platform.http().release();
    // The late picture has to be fully dealt with before the count, or a second share could still
    // be on its way.
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(im->shares().size(), 1u) << "the late picture sends nothing more";
    EXPECT_FALSE(ZKApiTask::isBusy());
}

TEST_F(ZKApiTaskTest, ABusySlotFailsTheShareAndAnswersThePresenceQuery) {
    // Held, to keep the slot taken, and a 404, so that the first share finally goes out without a
    // preview.
    platform.http().reply("GET", "/preview/slow.png", testsupport::CannedReply{404, "text/plain", "", true, {}});
    ASSERT_EQ(shareWithPreviewAt(platform.http().url("/preview/slow.png")), ZKApi::kSentLater);
    EXPECT_TRUE(ZKApiTask::isBusy()) << "queued";
    // A second link share cannot wait for its preview: it fails now instead
    // of waiting for an answer that would never come.
    EXPECT_EQ(shareWithPreviewAt(platform.http().url("/preview/other.png")), ZKApi::kOpenFailed);
    ASSERT_TRUE(testenv::waitFor([&] { return platform.http().heldCount() == 1; }));

    PresenceListener presence;
    ZKApiInterface::getZKUinOnlineStatues({"10001"}, &presence);
    // The answer to a busy slot does not come within the call but on the next turn of the loop.
    RunLoop::main().runDue();
    ASSERT_EQ(presence.answers.size(), 1u);
    // An empty answer tells the caller that no states are known; the query never reached the
    // server, as the next check shows.
    EXPECT_TRUE(presence.answers[0].empty());
    EXPECT_EQ(previewRequests("/getonline"), 0u);

    platform.http().release();
    ASSERT_TRUE(testenv::waitFor([&] { return im->shares().size() == 1; }));
    ASSERT_TRUE(testenv::settle());
    EXPECT_FALSE(ZKApiTask::isBusy());
    // The refused share was neither fetched nor queued for later: with the slot free again, its
    // address is still not asked for.
    EXPECT_EQ(previewRequests("/preview/other.png"), 0u);
    EXPECT_EQ(im->shares().size(), 1u);
}

TEST_F(ZKApiTaskTest, PresenceAnswersOnceBySuccessOrFailure) {
    platform.setOnline("10001", true);
    platform.setOnline("10002", false);
    // Passed to the library by address and kept on the stack, so the test waits for both answers
    // before it ends.
    PresenceListener heard;
    ZKApiInterface::getZKUinOnlineStatues({"10001", "10002"}, &heard);
    ASSERT_TRUE(testenv::waitFor([&] { return !heard.answers.empty(); }));
    ASSERT_TRUE(testenv::settle());
    ASSERT_EQ(heard.answers.size(), 1u);
    EXPECT_EQ(heard.answers[0], (std::map<std::string, std::string>{{"10001", "YES"}, {"10002", "NO"}}));
    // The presence query, wherever the statistics report that travels with it landed.
    std::vector<std::string> presenceQueries;
    for (const auto& request : platform.http().requests()) {
        // Other requests may be in the server's list, so only queries that begin with Type= are
        // compared. Each number is followed by a colon, the last one too, which gives 10001:10002:
        // for two numbers.
        if (request.query.rfind("Type=", 0) == 0) presenceQueries.push_back(request.query);
    }
    EXPECT_EQ(presenceQueries, std::vector<std::string>{"Type=1&10001:10002:"});
    EXPECT_FALSE(ZKApiTask::isBusy());

    platform.setPresenceFailing(true);
    // The same listener is used again, so the failure must show up as its second answer, at index
    // 1.
    ZKApiInterface::getZKUinOnlineStatues({"10001"}, &heard);
    ASSERT_TRUE(testenv::waitFor([&] { return heard.answers.size() == 2; }));
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(heard.answers.size(), 2u);
    EXPECT_TRUE(heard.answers[1].empty()) << "a failure is told, with no states";
    EXPECT_FALSE(ZKApiTask::isBusy());
}

}  // namespace
