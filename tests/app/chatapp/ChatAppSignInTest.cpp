// The two sign-ins that need no chat app on the device, against the chat
// platform's fake hosts over TLS: the web sign-in's pages, hand-over and
// answer, and the QR sign-in's code and long polling on the virtual clock.
#include "ChatAppTestSupport.h"

#include "Auth/PXBase64Decoder.h"
#include "Auth/ParlaAuthSDK.h"
#include "core/JsonReader.h"
#include "Objects/SendAuthReq.h"
#include "Objects/SendAuthResp.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSBundle.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeChatPlatform.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

using chatapptest::kAppId;

// Runs each sign-in on a freshly reset device with the chat platform's fake hosts installed and
// the app registered. The tests pass `root` as the controller the sign-in page is presented on and
// the inherited `listener` as the receiver of the answer. The web tests drive the page by its
// visible text.
class ChatAppSignInTest : public chatapptest::DeviceTest {
protected:
    void SetUp() override {
        // The base SetUp goes first because it resets the library's state; the registration below
        // then lands on that clean state.
        DeviceTest::SetUp();
        platform = std::make_unique<testsupport::FakeChatPlatform>();
        platform->install();
        ASSERT_TRUE(PXApi::registerApp(std::string(kAppId)));
        window = New<UIWindow>(CGRect{0, 0, 375, 667});
        root = New<UIViewController>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // A failed ASSERT leaves a test early, possibly with the sign-in page still up, so it is
        // dismissed here without animation before the hosts go away.
        if (auto presented = root->presentedViewController()) root->dismissViewControllerAnimated(false);
        platform.reset();
        // The CA file and the deployment settings belong to the process, not to the fixture, so
        // they would carry over into the next test if they were not put back here.
        HTTPOperationQueue::setTrustedCAFile("");
        DeploymentSettings::shared().reload();
        DeviceTest::TearDown();
    }
    // Builds a new request on each call with a fixed scope; the state is what the tests vary,
    // since the answer has to bring it back.
    static Ref<SendAuthReq> signIn(const std::string& state) {
        auto request = New<SendAuthReq>();
        request->scope = "snsapi_userinfo";
        request->state = state;
        return request;
    }
    // The pages arrive over a real connection, so the text is looked up again until it appears.
    // Callers assert the result before they tap, because a tap on a page that is not there yet
    // would fail.
    bool pageShows(const std::string& text) {
        return testenv::waitFor([&] { return static_cast<bool>(UITestDriver().findByText(text)); });
    }

    std::unique_ptr<testsupport::FakeChatPlatform> platform;
    Ref<UIWindow> window;
    Ref<UIViewController> root;
};

// Follows one sign-in from the request to the answer: the page is presented on `root`, two taps go
// through the platform's pages, and the listener receives the code with the caller's own state.
// The requests recorded by the fake host are then checked for what the flow sent.
TEST_F(ChatAppSignInTest, TheWebSignInRunsThroughThePlatformsPagesAndEndsWithTheCode) {
    ASSERT_TRUE(PXApi::sendAuthReq(signIn("st-1"), root, &listener)) << "the chat app is not installed";
    auto handler = WapAuthHandler::shareWapAuthHandlerInstance();
    ASSERT_TRUE(handler->isRunning());
    ASSERT_TRUE(root->presentedViewController());
    EXPECT_EQ(handler->webViewController()->navigationItem()->title(), "帕拉登录");
    // Two kinds of waiting are mixed here: `advance` moves the run loop's virtual clock for timed
    // work, while `pageShows` and `waitFor` wait for replies from the fake hosts.
    RunLoop::main().advance(0.1);
    ASSERT_TRUE(pageShows("下一步"));
    ASSERT_TRUE(UITestDriver().tapText("下一步"));
    ASSERT_TRUE(pageShows("确认登录"));
    ASSERT_TRUE(UITestDriver().tapText("确认登录"));
    ASSERT_TRUE(testenv::waitFor([&] { return !listener.responses.empty(); }));
    // The listener stores base responses, so the cast gives null for an answer of another kind and
    // the ASSERT stops before it is dereferenced.
    auto answer = std::dynamic_pointer_cast<SendAuthResp>(listener.responses.at(0));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->errCode, 0);
    EXPECT_EQ(answer->code, testsupport::FakeChatPlatform::kWebAuthCode);
    EXPECT_EQ(answer->state, "st-1");
    EXPECT_FALSE(handler->isRunning());
    // The flow already counts as finished when the answer arrives; the page is checked only after
    // half a second more on the virtual clock, which leaves time for its dismissal.
    RunLoop::main().advance(0.5);
    EXPECT_FALSE(root->presentedViewController()) << "the page is dismissed";

    const auto requests = platform->requests();
    ASSERT_EQ(requests.size(), 2u);
    // `rfind` with position 0 can match only at the very start, so this is a prefix test on the
    // recorded request line.
    EXPECT_EQ(requests[0].rfind("GET /connect/mobilecheck?", 0), 0u);
    EXPECT_NE(requests[1].find("redirect_uri=" + std::string(kAppId) + "://oauth"), std::string::npos);
    // The ticket ends in the flow's own uid: with a uid of 123 the second request must contain
    // `ticket=t-123`. This shows that what the first page handed over reached the authorize
    // request.
    EXPECT_NE(requests[1].find("ticket=t-" + std::to_string(handler->timeStamp())), std::string::npos);
}

TEST_F(ChatAppSignInTest, ARequestWithoutAStateGetsOneAndNoPageCompletesItWithoutThatState) {
    // A state that is absent and one that is present but empty must be handled alike, so the whole
    // sign-in runs once for each.
    for (const std::optional<std::string>& given : {std::optional<std::string>(), std::optional<std::string>("")}) {
        auto request = signIn("");
        request->state = given;
        ASSERT_TRUE(PXApi::sendAuthReq(request, root, &listener));
        auto handler = WapAuthHandler::shareWapAuthHandlerInstance();
        const std::string state = handler->state();
        EXPECT_GE(state.size(), 32u) << "a state made from the cryptographic source";
        // The ampersands on both sides make this match the whole parameter, so a longer value that
        // merely begins with the state would not pass.
        EXPECT_NE(handler->getAuthorizeUrl("").find("&state=" + state + "&"), std::string::npos);
        // Any page shown in the app may send it to the app's own scheme.
        const std::string ownApp = NSBundle::mainBundle()->bundleIdentifier();
        // One answer has no state, one has an empty state and one has a wrong state. The first two
        // would get through if a missing state were taken as nothing to compare.
        for (const char* madeUp : {"?code=made-up", "?code=made-up&state=", "?code=made-up&state=guess"}) {
            EXPECT_FALSE(PXApi::handleOpenURL(NSURL::URLWithString(std::string(kAppId) + "://oauth" + madeUp), &listener,
                                              ownApp))
                << madeUp;
        }
        EXPECT_TRUE(listener.responses.empty());
        // A refused answer must not end the flow either; otherwise any page could break off a
        // sign-in that the platform can still complete.
        ASSERT_TRUE(handler->isRunning());
        // The platform's own pages echo the state and complete the sign-in.
        RunLoop::main().advance(0.1);
        ASSERT_TRUE(pageShows("下一步"));
        ASSERT_TRUE(UITestDriver().tapText("下一步"));
        ASSERT_TRUE(pageShows("确认登录"));
        ASSERT_TRUE(UITestDriver().tapText("确认登录"));
        ASSERT_TRUE(testenv::waitFor([&] { return !listener.responses.empty(); }));
        auto answer = std::dynamic_pointer_cast<SendAuthResp>(listener.responses.at(0));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errCode, 0);
        EXPECT_EQ(answer->state, state);
        // The second round waits for a non-empty list, so a leftover answer would satisfy it at
        // once and be read in place of the new one.
        listener.responses.clear();
        // Gives the finished page time to go before the next round presents another on the same
        // controller.
        RunLoop::main().advance(0.5);
    }
}

// `cancelWapOAuth` does not end the flow by itself; it raises an alert. Choosing to continue
// leaves the flow running and the listener untouched, and only the exit button produces an answer,
// with code -2.
TEST_F(ChatAppSignInTest, CancellingAsksFirstAndThenAnswersMinusTwo) {
    ASSERT_TRUE(PXApi::sendAuthReq(signIn("st-2"), root, &listener));
    RunLoop::main().advance(0.1);
    ASSERT_TRUE(pageShows("下一步"));
    auto handler = WapAuthHandler::shareWapAuthHandlerInstance();
    handler->cancelWapOAuth();
    UITestDriver driver;
    ASSERT_TRUE(driver.isAlertShown());
    EXPECT_EQ(driver.alertMessage(), "取消后将退出本次登录");
    ASSERT_TRUE(driver.pressAlertButton("继续登录"));
    EXPECT_TRUE(handler->isRunning());
    EXPECT_TRUE(listener.responses.empty());
    // The first alert was used up by the continue button, so the cancel has to be asked for again.
    handler->cancelWapOAuth();
    ASSERT_TRUE(driver.pressAlertButton("退出登录"));
    ASSERT_EQ(listener.responses.size(), 1u);
    EXPECT_EQ(listener.responses[0]->errCode, -2);
    EXPECT_FALSE(handler->isRunning());
    // The platform's late answer to the cancelled sign-in is not taken.
    EXPECT_FALSE(PXApi::handleOpenURL(NSURL::URLWithString(std::string(kAppId) + "://oauth?code=late&state=st-2"),
                                      &listener, "com.parla.app"));
}

// A hand-over is taken only while a flow runs and only with something after the question mark. The
// same URL is therefore refused before the first request and accepted after it.
TEST_F(ChatAppSignInTest, HandOversNeedARunningFlowAndAQuery) {
    auto handler = WapAuthHandler::shareWapAuthHandlerInstance();
    const auto handOver = NSURL::URLWithString(std::string(kAppId) + "://wapoauth?ticket=t");
    EXPECT_FALSE(handler->handleWapOAuthOpenUrl(*handOver)) << "no flow runs";
    ASSERT_TRUE(PXApi::sendAuthReq(signIn("st-3"), root, &listener));
    const std::uint64_t firstUid = handler->timeStamp();
    EXPECT_FALSE(handler->handleWapOAuthOpenUrl(*NSURL::URLWithString(std::string(kAppId) + "://wapoauth?")));
    EXPECT_TRUE(handler->handleWapOAuthOpenUrl(*handOver));
    // A second flow closes the first and draws a new uid.
    ASSERT_TRUE(PXApi::sendAuthReq(signIn("st-4"), root, &listener));
    EXPECT_TRUE(handler->isRunning());
    EXPECT_NE(handler->timeStamp(), firstUid);
    // The bound is the largest positive signed 32-bit value, so the uid still fits where it is
    // read as such an integer.
    EXPECT_LE(handler->timeStamp(), 0x7fffffffu);
    // The hand-over's own pairs are escaped again, so they add nothing else.
    EXPECT_EQ(handler->getAuthorizeUrl("a=1%26b%3D2").substr(handler->getAuthorizeUrl("").size()), "a=1%26b%3D2");
}

// Asks the page's web view delegate directly about link clicks. Each of these loads is refused
// inside the page; the difference is whether the URL is passed on to the application to open.
TEST_F(ChatAppSignInTest, ThePageOpensOnlyTheAppsOwnScheme) {
    ASSERT_TRUE(PXApi::sendAuthReq(signIn("st-5"), root, &listener));
    auto page = WapAuthHandler::shareWapAuthHandlerInstance()->webViewController();
    ASSERT_TRUE(page->webView());
    struct Case {
        std::string url;
        bool opened;
    };
    // The second row carries the app's id in its path but uses another scheme, so a check that
    // merely searched the URL for the id would wrongly open it.
    const Case cases[] = {
        {std::string(kAppId) + "://wapoauth?ticket=t", true},
        {"parlin://app/" + std::string(kAppId) + "/pay/?x=1", false},
        {"mzkapi://share/to_fri?x=1", false},
        {"tel:10086", false},
    };
    auto app = UIApplication::sharedApplication();
    for (const auto& c : cases) {
        // Opened URLs pile up on the shared application across the rows, so each row compares the
        // count before and after its own click.
        const std::size_t before = app->openedURLs().size();
        EXPECT_FALSE(page->webViewShouldStartLoadWithRequest(*page->webView(), NSURLRequest(c.url),
                                                             UIWebViewNavigationType::LinkClicked))
            << c.url << " is never loaded in the page";
        EXPECT_EQ(app->openedURLs().size() > before, c.opened) << c.url;
    }
}

// Counts the QR callbacks and keeps every finish in order, so a repeated callback shows up as a
// wrong count instead of overwriting the first.
struct QrListener : ParlaAuthAPIDelegate {
    int gotQr = 0;
    int scanned = 0;
    std::vector<std::pair<int, std::optional<std::string>>> finished;
    // A callback without a picture is not counted, so waiting for `gotQr == 1` also proves that an
    // image was delivered.
    void onAuthGotQrcode(const Ref<UIImage>& image) override { gotQr += image ? 1 : 0; }
    void onQrcodeScanned() override { ++scanned; }
    void onAuthFinish(int code, const std::optional<std::string>& authCode) override {
        finished.emplace_back(code, authCode);
    }
};

// Adds the QR sign-in to the web fixture. Network replies are waited for, but the pause between
// polls runs on the virtual clock, so a test decides when the next poll goes out.
class ChatAppQrSignInTest : public ChatAppSignInTest {
protected:
    void SetUp() override {
        ChatAppSignInTest::SetUp();
        qr = New<ParlaAuthSDK>();
        events = std::make_shared<QrListener>();
        qr->setDelegate(events);
    }
    bool start() { return qr->Auth(kAppId, "n1", "1700000000", "snsapi_login", "sig", "data"); }
    // The next poll goes out after its pause on the run loop's clock.
    void nextPoll() { RunLoop::main().advance(ParlaAuthSDK::kPollPause); }
    // Also true for an entry left from an earlier sign-in, so a test that runs several must clear
    // the list before each start.
    bool finished() {
        return testenv::waitFor([&] { return !events->finished.empty(); });
    }

    Ref<ParlaAuthSDK> qr;
    std::shared_ptr<QrListener> events;
};

TEST_F(ChatAppQrSignInTest, TheCodeIsShownThenScannedOnceThenConfirmed) {
    // Each poll takes the next entry: 408 while nobody has scanned, 404 twice once the code is
    // scanned, then 405 with the code that completes the sign-in.
    platform->setPollScript({R"({"px_errcode":408})", R"({"px_errcode":404})", R"({"px_errcode":404})",
                             R"({"px_errcode":405,"px_code":"qr-ok"})"});
    ASSERT_TRUE(start());
    EXPECT_FALSE(start()) << "one sign-in at a time";
    ASSERT_TRUE(testenv::waitFor([&] { return events->gotQr == 1; }));
    EXPECT_EQ(qr->status(), 1u);
    // The first poll goes out without a pause, so three pauses lead to four polls. The fourth gets
    // the 405 and ends the flow.
    for (int poll = 0; poll < 3; ++poll) {
        // The answer is in and the next poll waits for its pause.
        ASSERT_TRUE(testenv::waitFor([&] { return qr->waitingAnswers() == poll + 1; }));
        nextPoll();
    }
    ASSERT_TRUE(finished());
    EXPECT_EQ(events->scanned, 1) << "two scanned answers tell once";
    ASSERT_EQ(events->finished.size(), 1u);
    EXPECT_EQ(events->finished[0].first, 0);
    EXPECT_EQ(events->finished[0].second, "qr-ok");
    EXPECT_FALSE(qr->isAuthing());
    const auto requests = platform->requests();
    EXPECT_NE(requests.back().find("last=404"), std::string::npos) << "each poll sends the code before it";
}

// Maps the platform's replies to the code given to `onAuthFinish`: 402 becomes -5, 403 becomes -4,
// and 407 or an unreadable poll becomes -1. A first reply that yields no picture gives -3, and a
// confirmation gives 0.
TEST_F(ChatAppQrSignInTest, EndCodesOfThePlatformsAnswers) {
    struct Case {
        const char* what;
        std::string qrReply;  // "" for the platform's own
        std::vector<std::string> polls;
        int code;
    };
    // The odd numbers guard against rounding: cut to an integer, 402.9 would pass as a refusal
    // (-5) and 405.5 as a confirmation (0), yet both must give -1. In the deeply nested poll a
    // valid 402 comes before the brackets, but the failed parse discards it too.
    const std::vector<Case> cases{
        {"refused (402)", "", {R"({"px_errcode":402})"}, -5},
        {"refused (403)", "", {R"({"px_errcode":403})"}, -4},
        {"expired (407)", "", {R"({"px_errcode":407})"}, -1},
        {"no code", "", {R"({"px_code":"x"})"}, -1},
        // A code sent as text counts only when the whole text is the number.
        {"refused (402 as text)", "", {R"({"px_errcode":"402"})"}, -5},
        {"a code with text after it", "", {R"({"px_errcode":"402abc"})"}, -1},
        {"a code after a blank", "", {R"({"px_errcode":" 402"})"}, -1},
        {"a code past 64 bits", "", {R"({"px_errcode":"-99999999999999999999"})"}, -1},
        // A code sent as a number counts only when it is a whole one.
        {"refused (402.0)", "", {R"({"px_errcode":402.0})"}, -5},
        {"a confirmation with a fraction", "", {R"({"px_errcode":405.5,"px_code":"x"})"}, -1},
        {"a refusal with a fraction", "", {R"({"px_errcode":402.9})"}, -1},
        {"a code no integer holds", "", {R"({"px_errcode":1e300})"}, -1},
        {"a negative code no integer holds", "", {R"({"px_errcode":-1e300})"}, -1},
        {"a length no integer holds", R"({"uuid":"u","qrcode":{"qrcodelength":1e300,"qrcodebase64":"iVBOR="}})", {}, -3},
        {"a poll that is no JSON", "", {"<html>"}, -1},
        {"a first reply that is no JSON", "nope", {}, -3},
        {"a first reply without a picture", R"({"uuid":"u"})", {}, -3},
        {"a picture with one character too many before the padding", R"({"uuid":"u","qrcode":{"qrcodelength":5,"qrcodebase64":"iVBOR="}})", {}, -3},
        {"a confirmation without a code", "", {R"({"px_errcode":405})"}, 0},
        {"a poll nested too deep to read", "",
         {R"({"px_errcode":402,"x":)" + std::string(JsonReader::kMaxDepth + 1, '[') +
          std::string(JsonReader::kMaxDepth + 1, ']') + "}"},
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, `finished()` would return at once on the previous row's entry. The replies
        // are also set before `start()`, because that sends the first request.
        events->finished.clear();
        platform->setQrReply(c.qrReply);
        platform->setPollScript(c.polls);
        ASSERT_TRUE(start());
        ASSERT_TRUE(finished());
        EXPECT_EQ(events->finished[0].first, c.code);
        if (c.code == 0) {
            // A confirmation without `px_code` still finishes with 0, but the code is left absent,
            // not passed as an empty string.
            EXPECT_FALSE(events->finished[0].second);
        }
        // The same object serves the next row, and `start()` refuses while a sign-in is active, so
        // every ending has to clear this.
        EXPECT_FALSE(qr->isAuthing());
    }
}

TEST_F(ChatAppQrSignInTest, StoppingDuringAPollEndsSilently) {
    // Holding the poll keeps its answer outstanding, so the stop is certain to fall in the middle
    // of a request.
    platform->holdPolls(true);
    ASSERT_TRUE(start());
    ASSERT_TRUE(testenv::waitFor([&] { return platform->heldPolls() == 1; }));
    EXPECT_TRUE(qr->StopAuth());
    platform->holdPolls(false);
    // The dropped poll's answer arrives and is ignored; no poll follows.
    ASSERT_TRUE(testenv::waitFor([] { return HTTPOperationQueue::transfersInFlightInProcess() == 0; }));
    // First lets any queued completion run, then passes a whole poll pause, so a poll that was
    // wrongly scheduled would show up in the request count.
    RunLoop::main().runDue();
    nextPoll();
    EXPECT_TRUE(events->finished.empty());
    // The two requests are the one for the QR code and the single held poll.
    EXPECT_EQ(platform->requests().size(), 2u);
    EXPECT_FALSE(qr->isAuthing());
    ASSERT_TRUE(start()) << "a new sign-in may follow at once";
}

// The decoder takes the character count separately from the text and reads no further than that
// count. Blanks are skipped, but they count towards it.
TEST_F(ChatAppQrSignInTest, TheDecoderIsLenientAsThePlatformExpects) {
    struct Case {
        const char* text;
        std::size_t count;
        // No value means the input is refused, which differs from a shortened result.
        std::optional<std::string> bytes;
    };
    // `aGVs` decodes to `hel` and `bG8=` to `lo`. Without its padding the last group is dropped,
    // leaving `hel`, and a count of 4 stops at the same place. In `aGVsb=` a single character
    // stands before the padding; its 6 bits cannot make a byte, so the whole text is refused.
    const std::vector<Case> cases{
        {"aGVsbG8=", 8, "hello"},
        {"aGVs bG8=", 9, "hello"},
        {"aGVsbG8", 7, "hel"},
        {"aGVsbG8=", 4, "hel"},
        {"aGVsb=", 6, std::nullopt},
        {"aGk=", 4, "hi"},
    };
    for (const auto& c : cases) {
        const auto decoded = PXBase64Decoder::decode(c.text, c.count);
        if (!c.bytes) {
            EXPECT_FALSE(decoded) << c.text;
        } else {
            ASSERT_TRUE(decoded) << c.text;
            EXPECT_EQ(toString(*decoded), *c.bytes) << c.text;
        }
    }
}

}  // namespace
