// Sign-in by switching to the IM app: the request on the board, the IM
// app's "授权登录" screen, the answer by URL and which answers are taken.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "Common/Tools/KWOError.h"
#include "Common/Tools/KwApiTool.h"
#include "Common/Util/ConfigManager.h"
#include "OpenApi/OpenApi.h"
#include "OpenApiTestSupport.h"
#include "PeerIMApp.h"
#include "PeerSignInRequest.h"
#include "PeerSignInScreen.h"
#include "core/BuildPaths.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "core/ValueObject.h"
#include "device/apps/DeviceApps.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/PropertyList.h"
#include "uikit/UIApplication.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIButton.h"
#include "uikit/UIDevice.h"
#include "uikit/UILabel.h"
#include "uikit/UIPasteboard.h"

namespace velmoropenapitest {
namespace {

// Answer URLs open with this scheme, and "com.velmor." followed by it is the pasteboard type
// looked for on the general board. Several tests below spell both strings out in full, so a change
// here has to be repeated there.
constexpr const char* kSignInScheme = "velmor1105230467";
constexpr const char* kIMBundle = "com.velmor.zk";
// Thirty days in seconds, 30 * 24 * 3600 = 2592000: the lifetime expected when an answer leaves
// out "expires_in".
constexpr double kSignInThirtyDays = 2592000;

// The app's delegate as the share client is: opened URLs go to the library.
struct SignInRouting : UIApplicationDelegate {
    // One entry per opened URL, in order of arrival, holding what the library answered for it.
    std::vector<bool> handled;
    // A URL opened without a source application reaches the library with an empty source, the same
    // input as the "source not told" case below, which is refused. The library's own verdict is
    // passed back as the answer to the system.
    bool applicationOpenURLOptions(UIApplication&, const NSURL& url, const Value& options) override {
        const std::string source = options.value(UIApplicationOpenURLOptionsSourceApplicationKey, std::string());
        handled.push_back(VelmorOAuth::HandleOpenURL(url, source));
        return handled.back();
    }
};

// Also hears the social-space app's answers.
struct HeardCommands : Heard {
    // The callbacks for these answers are optional, so each is paired with a respondsTo method
    // that has to return true for the listener to count as implementing it. The message text goes
    // into the event name, which lets one string comparison check both the callback and its
    // argument.
    bool respondsToAppInvitationResponse() const override { return true; }
    void appInvitationResponse(const Ref<APIResponse>& r) override { note("app invitation", r); }
    bool respondsToResponseDidReceived() const override { return true; }
    void responseDidReceived(const Ref<APIResponse>& r, const std::string& message) override {
        note("response " + message, r);
    }
};

// Searches depth first, the view itself before its subviews, and returns the first button whose
// title for the normal state is exactly the text. Without a match the result is null, so callers
// assert on it before sending a tap.
Ref<UIButton> signInButtonTitled(const Ref<UIView>& view, const std::string& title) {
    if (auto button = std::dynamic_pointer_cast<UIButton>(view); button && button->titleForState(UIControlStateNormal) == title) {
        return button;
    }
    for (const auto& child : view->subviews()) {
        if (auto found = signInButtonTitled(child, title)) return found;
    }
    return nullptr;
}

// Declared ahead because tests use it before its definition further down.
bool signInScreenShows(const Ref<UIView>& view, const std::string& text);

// These objects are shared by the whole process, so installed apps, board contents, a pending
// request or a last error would otherwise reach the next test. It runs both before and after a
// test, which also covers state left by tests outside this fixture.
void resetSignInDevice() {
    DeviceApps::resetForTesting();
    UIApplication::resetForTesting();
    UIPasteboard::resetForTesting();
    OpenApi::resetForTesting();
    KWOError::resetForTesting();
}

// The members are public because the answer tables below call them from lambdas through an
// AppSwitchSignInTest reference; protected access through a base reference would not compile
// inside a TEST_F body.
class AppSwitchSignInTest : public OpenApiTest {
public:
    void SetUp() override {
        // The reset has to come first, since the launch and the installed IM app set up below are
        // the very state it wipes.
        resetSignInDevice();
        // Remembered because one test changes the system version on the shared device; TearDown
        // puts it back.
        systemVersion = UIDevice::currentDevice()->systemVersion();
        routing = std::make_shared<SignInRouting>();
        UIApplication::sharedApplication()->launch(routing, Value::object());
        im = New<PeerIMApp>(6);
        DeviceApps::shared().install(im);
        OpenApiTest::SetUp();
        commands = New<HeardCommands>();
        // The session gets only a weak reference, so the fixture's own member is what keeps the
        // listener alive through the test.
        session->setSessionDelegate(Weak<VelmorSessionDelegate>(commands));
        // Both names now refer to one listener: tests read heard->events, while the registration
        // calls hand out commands.
        heard = commands;
        // The IM app's account carries a token issued by the fake platform for the same open id,
        // so a sign-in ends with a token that platform can recognise when the profile is fetched.
        // The last field is the lifetime in seconds, as text.
        im->setAccount({"星河旅人", platform.issueToken(kOpenId), kOpenId, "7200"});
    }
    void TearDown() override {
        // The device object outlives the test, so a version left at "6.1" or "9.3" would change
        // which road the next test's sign-in takes.
        UIDevice::currentDevice()->setSystemVersion(systemVersion);
        // The session is let go before the registry and the apps it works with are reset.
        session = nullptr;
        resetSignInDevice();
        OpenApiTest::TearDown();
    }
    // The switches back to the app run on the next turns.
    void turn() {
        // Several passes rather than one, because work run in one pass may queue the next step,
        // such as the IM app's switch back that brings the answer URL.
        for (int i = 0; i < 4; ++i) RunLoop::main().runDue();
    }
    // A sign-in waits for the IM app's person.
    void startWaiting() {
        // ShowScreen leaves the request unanswered until a test taps a button, calls answerSignIn
        // or sends its own reply. The count must be exactly one, so this helper suits only an IM
        // app that has recorded no sign-in yet. A failed ASSERT leaves just this helper, not the
        // test that called it.
        im->setSignInBehavior(PeerIMApp::SignInBehavior::ShowScreen);
        ASSERT_TRUE(session->authorize({"get_user_info", "add_share"}));
        turn();
        ASSERT_EQ(im->signIns().size(), 1u) << KWOError::getLastOAuthError().value_or("");
        ASSERT_EQ(OpenApi::velmorAuhorizeState(), OpenApi::kAuthorizeWaitingForApp);
    }
    // A sign-in waits again, the registry as fresh as at launch.
    void signInAgain() {
        // The reset drops the registration together with any pending request, so registerApp has
        // to follow before authorize can take the road through the IM app. Unlike startWaiting,
        // this does not check how many sign-ins were recorded, which lets it run repeatedly
        // against one IM app.
        OpenApi::resetForTesting();
        OpenApi::registerApp(kAppId, Weak<VelmorSessionDelegate>(commands), Weak<VelmorOAuth>(session));
        im->setSignInBehavior(PeerIMApp::SignInBehavior::ShowScreen);
        ASSERT_TRUE(session->authorize({"get_user_info"}));
        turn();
    }
    // A complete, acceptable answer for the current account. Tests copy it and then change or
    // remove a single entry, so that entry alone explains the outcome.
    Value approval() const {
        return Value{{"openid", kOpenId}, {"access_token", im->account().accessToken}, {"expires_in", "7200"}};
    }
    // Writes the answer where the request named, and hands the URL to the library.
    bool reply(const Value& answer, const std::string& source = kIMBundle, const std::string& scheme = kSignInScheme,
               std::optional<bool> generalBoard = std::nullopt, const std::string& host = "lqapp") {
        // The newest recorded request decides the board. With none recorded, as in the "nothing
        // pending" case, the answer goes to the general board under the fixed name instead, so the
        // refusal is not merely due to an answer with nowhere to go.
        auto request = im->signIns().empty() ? PeerSignInRequest{} : im->signIns().back();
        if (request.board.empty()) {
            request.board = "com.velmor." + std::string(kSignInScheme);
            request.generalBoard = true;
        }
        // Set before the answer is written, so the request used for writing and the URL built
        // below agree on the scheme.
        request.appScheme = scheme;
        request.writeAnswer(answer);
        // The override changes only the flag in the URL. The answer has already been written where
        // the request named, so passing true gives a URL that points at a different board from the
        // one holding the data.
        const bool general = generalBoard.value_or(request.generalBoard);
        const std::string url = scheme + "://" + host + "/" + request.board + "/0?generalpastboard=" + (general ? "1" : "0");
        return VelmorOAuth::HandleOpenURL(*NSURL::URLWithString(url), source);
    }

    std::string systemVersion;
    std::shared_ptr<SignInRouting> routing;
    Ref<PeerIMApp> im;
    Ref<HeardCommands> commands;
};

TEST_F(AppSwitchSignInTest, AnotherAppCannotFindTheBoardTheExchangeIsOn) {
    startWaiting();
    // The request waits on its board, where the IM app then leaves its answer
    // with the access token; an app that was not told the name tries the
    // likely ones.
    const std::string board = im->signIns().back().board;
    // The second argument false asks for an existing board only. Passing true would create the
    // board, and the guesses below would then find boards they had made themselves.
    ASSERT_TRUE(UIPasteboard::pasteboardWithName(board, false));
    // Two spellings for each number, "board-1" and "1" up to "board-1000" and "1000", so 2000
    // names are tried while the real board exists.
    for (int guess = 1; guess <= 1000; ++guess) {
        for (const std::string& name : {"board-" + std::to_string(guess), std::to_string(guess)}) {
            ASSERT_FALSE(UIPasteboard::pasteboardWithName(name, false)) << name << " is the board " << board;
        }
    }
    auto approve = signInButtonTitled(im->signInScreen()->view(), "授权并登录");
    ASSERT_TRUE(approve);
    approve->sendActionsForControlEvents(UIControlEventTouchUpInside);
    turn();
    // The same exchange then completes, which shows that the board which could not be guessed was
    // the one in use.
    EXPECT_EQ(heard->events, std::vector<std::string>{"login"});
}

TEST_F(AppSwitchSignInTest, TheIMAppsScreenSignsInAndTheProfileIsFetched) {
    startWaiting();
    const auto& request = im->signIns().back();
    // Not on the device-wide board: a board of its own, named afresh.
    EXPECT_FALSE(request.generalBoard);
    // The first check rules out the fixed name, the next one proves that the named board really
    // exists, and the third that the general board holds no copy of the request.
    EXPECT_NE(request.board, "com.velmor.velmor1105230467");
    EXPECT_TRUE(UIPasteboard::pasteboardWithName(request.board, false));
    EXPECT_FALSE(UIPasteboard::generalPasteboard()->dataForPasteboardType("com.velmor.velmor1105230467"));
    EXPECT_EQ(request.appScheme, kSignInScheme);
    EXPECT_EQ(request.sourceBundleIdentifier, "com.wq.orvyn");
    // The permissions passed to authorize arrive as one text, joined by commas in the order given.
    EXPECT_EQ(request.text("scope"), "get_user_info,add_share");
    EXPECT_EQ(request.text("app_id"), kAppId);
    EXPECT_EQ(request.text("client_id"), kAppId);
    EXPECT_EQ(request.text("app_name"), "随纪");
    EXPECT_EQ(request.text("response_type"), "token");
    EXPECT_EQ(request.text("bundleid"), "com.wq.orvyn");
    EXPECT_EQ(request.text("sdkv"), "3.1");
    EXPECT_EQ(request.text("sdkp"), "i");

    auto screen = im->signInScreen();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(signInScreenShows(screen->view(), "授权登录"));
    EXPECT_TRUE(signInScreenShows(screen->view(), "随纪"));
    EXPECT_TRUE(signInScreenShows(screen->view(), "· " + PeerSignInScreen::permissionText("add_share")));
    auto approve = signInButtonTitled(screen->view(), "授权并登录");
    ASSERT_TRUE(approve);
    // The tap makes the IM app write its answer and switch back; the library sees that URL only
    // once turn() has run the queued steps.
    approve->sendActionsForControlEvents(UIControlEventTouchUpInside);
    turn();

    EXPECT_EQ(heard->events, std::vector<std::string>{"login"});
    EXPECT_EQ(session->openId(), std::optional<std::string>(kOpenId));
    EXPECT_EQ(session->accessToken(), std::optional<std::string>(im->account().accessToken));
    ASSERT_TRUE(session->expirationDate());
    // Equal only while the clock stands still between the answer and this line. In these tests
    // time moves by RunLoop::advance, so code that advances the loop in between would make this
    // comparison fail.
    EXPECT_DOUBLE_EQ(session->expirationDate()->timeIntervalSince1970(), NSDate::now().timeIntervalSince1970() + 7200);
    EXPECT_EQ(session->encryToken(), std::optional<std::string>(std::string("e") + kOpenId));
    // Extra entries of the answer are handed on in passData, but the access token is left out and
    // can be read only through accessToken().
    EXPECT_EQ(session->passData().value("pay_token", std::string()), std::string("p") + kOpenId);
    EXPECT_FALSE(session->passData().contains("access_token"));
    EXPECT_TRUE(session->isSessionValid());
    EXPECT_EQ(OpenApi::velmorAuhorizeState(), OpenApi::kAuthorizeIdle);
    // The exchange leaves nothing behind: its board is gone.
    EXPECT_FALSE(UIPasteboard::pasteboardWithName(request.board, false));

    ASSERT_TRUE(session->getUserInfo());
    // The profile comes over the network from the fake platform, so settle() is used here where
    // the app switches need just turn().
    settle();
    ASSERT_EQ(heard->events.size(), 2u);
    EXPECT_EQ(heard->events[1], "user info");
    EXPECT_EQ(heard->responses.back()->retCode, 0);
}

// As the demo's IM app does: it asks its platform for the app's token with
// the ticket of its own sign-in, and the app then calls as the IM account.
TEST_F(AppSwitchSignInTest, TheIMAppAsksItsPlatformForTheTokenWithItsTicket) {
    using Platform = testsupport::FakeVelmorOpenPlatform;
    // Taken before the grant is requested, so the check further down can tell a token newly
    // granted by the platform from the one set on the account.
    const std::string setToken = im->account().accessToken;
    // With a grant URL the IM app asks the platform for the token, identified by its own account
    // number and a ticket issued for it, instead of handing out the token from setAccount.
    im->setGrantURL(platform.rootURL() + "oauth2.0/app_grant", Platform::kAccountUin,
                    platform.issueTicket(Platform::kAccountUin));
    startWaiting();
    auto approve = signInButtonTitled(im->signInScreen()->view(), "授权并登录");
    ASSERT_TRUE(approve);
    approve->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // The order matters: the IM app must first get the platform's grant over the network, and only
    // then is there an answer for turn() to carry back to the app.
    settle();
    turn();

    EXPECT_EQ(heard->events, std::vector<std::string>{"login"});
    // The open id follows from the account that signed in at the platform, not from the kOpenId
    // set on the IM app, and the lifetime below is likewise the platform's.
    EXPECT_EQ(session->openId(), std::optional<std::string>(platform.openIdOf(Platform::kAccountUin)));
    ASSERT_TRUE(session->accessToken());
    EXPECT_NE(*session->accessToken(), setToken) << "the platform's grant, not the account as set";
    ASSERT_TRUE(session->expirationDate());
    EXPECT_DOUBLE_EQ(session->expirationDate()->timeIntervalSince1970(),
                     NSDate::now().timeIntervalSince1970() + Platform::kGrantSeconds);
    ASSERT_TRUE(session->getUserInfo());
    settle();
    ASSERT_EQ(heard->events.size(), 2u);
    EXPECT_EQ(heard->responses.back()->jsonResponse.value("ret", -1), 0);
}

// Matches a label's whole text, not a part of it, and checks the view itself before going down
// into its subviews. Button titles are looked up with signInButtonTitled instead.
bool signInScreenShows(const Ref<UIView>& view, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<UILabel>(view); label && label->text() == text) return true;
    for (const auto& child : view->subviews()) {
        if (signInScreenShows(child, text)) return true;
    }
    return false;
}

TEST_F(AppSwitchSignInTest, TheIMAppsOutcomesReachTheSessionDelegate) {
    struct Outcome {
        PeerIMApp::SignInBehavior behavior;
        std::string event;
        bool signedIn;
    };
    // Each row is one way for the IM app to end a sign-in. Only an explicit cancel is reported as
    // cancelled; a failure, a token without an open id and a missing board all arrive as a plain
    // "not login".
    const std::vector<Outcome> outcomes{
        {PeerIMApp::SignInBehavior::Approve, "login", true},
        {PeerIMApp::SignInBehavior::Cancel, "not login: cancelled", false},
        {PeerIMApp::SignInBehavior::Fail, "not login", false},
        // A token without an open id signs nobody in and is not kept.
        {PeerIMApp::SignInBehavior::NoOpenId, "not login", false},
        // The IM app answered, but its board is gone: a failure.
        {PeerIMApp::SignInBehavior::EmptyBoard, "not login", false},
    };
    for (const auto& outcome : outcomes) {
        SCOPED_TRACE(outcome.event);
        heard->events.clear();
        // Each round starts signed out. The delegate is set again after logout and the events are
        // cleared once more, so nothing that logout itself reports is counted as part of the
        // outcome.
        session->logout();
        session->setSessionDelegate(Weak<VelmorSessionDelegate>(commands));
        heard->events.clear();
        im->setSignInBehavior(outcome.behavior);
        ASSERT_TRUE(session->authorize({"get_user_info"}));
        turn();
        EXPECT_EQ(heard->events, outcome.event.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{outcome.event});
        // Validity and the presence of a token are checked separately: a refused answer must not
        // leave a token behind even though the session already counts as invalid.
        EXPECT_EQ(session->isSessionValid(), outcome.signedIn);
        EXPECT_EQ(session->accessToken().has_value(), outcome.signedIn);
        EXPECT_EQ(OpenApi::velmorAuhorizeState(), OpenApi::kAuthorizeIdle);
        EXPECT_FALSE(UIPasteboard::generalPasteboard()->dataForPasteboardType("com.velmor.velmor1105230467"));
    }
}

TEST_F(AppSwitchSignInTest, OnlyTheAnswerToAPendingRequestIsTakenAndOnlyOnce) {
    struct Case {
        std::string name;
        bool pending;
        // Takes the fixture as an argument, so a row can use its helpers and the IM app installed
        // for that round, which does not exist yet when the table is built.
        std::function<bool(AppSwitchSignInTest&)> answer;
        // What HandleOpenURL returns. It says that the answer was taken, not that anyone signed
        // in: a cancel or a token without an open id gives true together with a "not login" event,
        // while a refused URL gives false and no event.
        bool handled;
        std::vector<std::string> events;
    };
    // Each refused row differs from the accepted first one in a single respect: the source, the
    // scheme, the host, the board flag or the absence of a request. That difference is therefore
    // what the library turns down.
    const std::vector<Case> cases{
        {"answer to the request", true, [](AppSwitchSignInTest& t) { return t.reply(t.approval()); }, true, {"login"}},
        // Only the IM app can confirm a sign-in: an unnamed source completes nothing.
        {"source not told", true, [](AppSwitchSignInTest& t) { return t.reply(t.approval(), ""); }, false, {}},
        {"nothing pending", false, [](AppSwitchSignInTest& t) { return t.reply(t.approval()); }, false, {}},
        {"another app", true, [](AppSwitchSignInTest& t) { return t.reply(t.approval(), "com.other.app"); }, false, {}},
        {"another scheme", true,
         [](AppSwitchSignInTest& t) { return t.reply(t.approval(), kIMBundle, "velmor1105230468"); }, false, {}},
        {"another board", true, [](AppSwitchSignInTest& t) { return t.reply(t.approval(), kIMBundle, kSignInScheme, true); },
         false, {}},
        {"another host", true,
         [](AppSwitchSignInTest& t) { return t.reply(t.approval(), kIMBundle, kSignInScheme, std::nullopt, "other"); },
         false, {}},
        {"replayed", true,
         [](AppSwitchSignInTest& t) {
             // The first reply signs in and uses up the request. Its "login" is cleared away, so
             // the events compared afterwards belong to the second, identical reply alone.
             t.reply(t.approval());
             t.commands->events.clear();
             return t.reply(t.approval());
         },
         false, {}},
        {"token without open id", true,
         [](AppSwitchSignInTest& t) {
             return t.reply(Value{{"access_token", t.im->account().accessToken}, {"expires_in", "7200"}});
         },
         true, {"not login"}},
        {"empty open id", true,
         [](AppSwitchSignInTest& t) {
             return t.reply(Value{{"openid", ""}, {"access_token", t.im->account().accessToken}});
         },
         true, {"not login"}},
        {"cancelled", true, [](AppSwitchSignInTest& t) { return t.reply(Value{{"user_cancelled", "YES"}}); }, true,
         {"not login: cancelled"}},
        {"not a dictionary", true,
         [](AppSwitchSignInTest& t) {
             // Two bytes that form no archive, under the fixed type of the general board, with a
             // URL naming a board "b" the request never mentioned. The result is a refusal without
             // any event, unlike the failures that come from a readable answer.
             UIPasteboard::generalPasteboard()->setData(Bytes{'x', 'y'}, "com.velmor.velmor1105230467");
             return VelmorOAuth::HandleOpenURL(
                 *NSURL::URLWithString("velmor1105230467://lqapp/b/0?generalpastboard=1"), kIMBundle);
         },
         false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session->logout();
        session->setSessionDelegate(Weak<VelmorSessionDelegate>(commands));
        OpenApi::resetForTesting();
        OpenApi::registerApp(kAppId, Weak<VelmorSessionDelegate>(commands), Weak<VelmorOAuth>(session));
        // A new IM app for each row, since startWaiting() insists on exactly one recorded sign-in
        // and the old app would still hold those of earlier rows.
        im = New<PeerIMApp>(6);
        DeviceApps::shared().install(im);
        im->setAccount({"星河旅人", platform.issueToken(kOpenId), kOpenId, "7200"});
        if (c.pending) startWaiting();
        heard->events.clear();
        EXPECT_EQ(c.answer(*this), c.handled);
        EXPECT_EQ(heard->events, c.events);
        // The replayed row expects no event but is still signed in, because its first reply
        // succeeded and the refused second one must not end that session.
        const bool signedIn = c.name == "replayed" || c.events == std::vector<std::string>{"login"};
        EXPECT_EQ(session->isSessionValid(), signedIn);
    }
}

TEST_F(AppSwitchSignInTest, TheLifetimeOfTheToken) {
    struct Case {
        std::string name;
        Value expiresIn;  // null: left out
        double lifetime;  // 0: never expires
    };
    // Text is read by its leading integer: "90s" gives 90 and "soon" gives 0, which means a token
    // that does not expire. A number beyond 64 bits is held at the largest signed value,
    // 9223372036854775807, instead of wrapping round to a negative lifetime.
    const std::vector<Case> cases{
        {"seconds as text", "7200", 7200},
        {"seconds as a number", 3600, 3600},
        {"left out", nullptr, kSignInThirtyDays},
        {"zero", "0", 0},
        {"no number", "soon", 0},
        {"digits then text", "90s", 90},
        {"too large", "99999999999999999999999", 9223372036854775807.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signInAgain();
        Value answer = approval();
        if (c.expiresIn.is_null()) {
            // Null in the table means that the entry is missing altogether, which is a different
            // input from a zero: missing gives thirty days, zero gives no expiry.
            answer.erase("expires_in");
        } else {
            answer["expires_in"] = c.expiresIn;
        }
        ASSERT_TRUE(reply(answer));
        ASSERT_TRUE(session->expirationDate());
        const double now = NSDate::now().timeIntervalSince1970();
        if (c.lifetime == 0) {
            // No exact date is demanded for a token that does not expire, only one more than 1e10
            // seconds away, which is over 300 years.
            EXPECT_GT(session->expirationDate()->timeIntervalSince1970(), now + 1e10);
        } else {
            EXPECT_DOUBLE_EQ(session->expirationDate()->timeIntervalSince1970(), now + c.lifetime);
        }
    }
    // The clock moves past a short lifetime: the session is over.
    OpenApi::resetForTesting();
    // The IM app still has the ShowScreen behaviour from the loop, so this request waits and the
    // reply below is what completes it.
    OpenApi::registerApp(kAppId, Weak<VelmorSessionDelegate>(commands), Weak<VelmorOAuth>(session));
    ASSERT_TRUE(session->authorize({"get_user_info"}));
    turn();
    ASSERT_TRUE(reply(approval()));
    EXPECT_TRUE(session->isSessionValid());
    // The answer was good for 7200 seconds and the clock moves by exactly that much, so the moment
    // of expiry itself already counts as expired.
    RunLoop::main().advance(7200);
    EXPECT_FALSE(session->isSessionValid());
}

TEST_F(AppSwitchSignInTest, EachSignInHasABoardOfItsOwnThatNoOtherAnswerReaches) {
    startWaiting();
    const std::string first = im->signIns().back().board;
    // A forged answer where the fixed device-wide type used to be.
    UIPasteboard::generalPasteboard()->setData(
        NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(Value{{"openid", "FORGED"}, {"access_token", "T"}})),
        "com.velmor.velmor1105230467");
    // The URL has the right scheme, host and source and arrives while a request is pending. Only
    // the board differs from the one that request named.
    EXPECT_FALSE(VelmorOAuth::HandleOpenURL(
        *NSURL::URLWithString("velmor1105230467://lqapp/com.velmor.velmor1105230467/0?generalpastboard=1"), kIMBundle));
    EXPECT_TRUE(heard->events.empty());
    EXPECT_FALSE(session->isSessionValid());
    // The refused URL must not use up the pending request: the genuine approval that follows still
    // signs in, and with the real open id rather than the forged one.
    ASSERT_TRUE(im->answerSignIn(PeerIMApp::SignInBehavior::Approve));
    turn();
    EXPECT_EQ(heard->events, std::vector<std::string>{"login"});
    EXPECT_EQ(session->openId(), std::optional<std::string>(kOpenId));

    im->setSignInBehavior(PeerIMApp::SignInBehavior::ShowScreen);
    ASSERT_TRUE(session->authorize({"get_user_info"}));
    turn();
    // The registry is not reset between the two sign-ins, so the new name comes from the library
    // itself and not from a fresh start.
    ASSERT_EQ(im->signIns().size(), 2u);
    EXPECT_NE(im->signIns().back().board, first) << "a fresh board per sign-in";
    EXPECT_FALSE(im->signIns().back().generalBoard);
}

TEST_F(AppSwitchSignInTest, ATokenThatHasExpiredSignsNobodyIn) {
    // Negative lifetimes as text, as a number and as text too large for 64 bits. Zero means no
    // expiry, so the boundary lies just below it: -1 already refuses the token.
    for (const Value& expiresIn : {Value("-60"), Value(-1), Value("-99999999999999999999")}) {
        SCOPED_TRACE(expiresIn.dump());
        session->logout();
        session->setSessionDelegate(Weak<VelmorSessionDelegate>(commands));
        heard->events.clear();
        signInAgain();
        Value answer = approval();
        answer["expires_in"] = expiresIn;
        // The answer is taken, since it belongs to the pending request, but it is reported as a
        // failed sign-in and neither the token nor the open id is kept.
        ASSERT_TRUE(reply(answer));
        EXPECT_EQ(heard->events, std::vector<std::string>{"not login"});
        EXPECT_FALSE(session->isSessionValid());
        EXPECT_FALSE(session->accessToken());
        EXPECT_FALSE(session->openId());
    }
}

TEST_F(AppSwitchSignInTest, AnOlderIMAppSignsInThroughItsOwnBoard) {
    // Only the sign-in scheme, on a platform before 7: a uniquely named board.
    UIDevice::currentDevice()->setSystemVersion("6.1");
    // Replaces the schemes the IM app registers. The library works out the app's version from the
    // schemes it finds, and with only these two it arrives at 2.
    im->setSchemes({"mzk", "mzkOpensdkSSoLogin"});
    EXPECT_EQ(OpenApi::zkVersion(), 2);
    im->setSignInBehavior(PeerIMApp::SignInBehavior::ShowScreen);
    ASSERT_TRUE(session->authorize({"get_user_info"}));
    turn();
    ASSERT_EQ(im->signIns().size(), 1u);
    // A copy, because the board name is needed again after the exchange has ended and a further
    // sign-in has been recorded.
    const auto request = im->signIns().back();
    EXPECT_FALSE(request.generalBoard);
    EXPECT_EQ(request.text("app_name"), "随纪");
    EXPECT_TRUE(UIPasteboard::pasteboardWithName(request.board, false));
    // The general board's answer is not the one the request named.
    EXPECT_FALSE(reply(approval(), kIMBundle, kSignInScheme, true));
    ASSERT_TRUE(im->answerSignIn(PeerIMApp::SignInBehavior::Approve));
    turn();
    EXPECT_EQ(heard->events, std::vector<std::string>{"login"});
    // Read once, then gone.
    EXPECT_FALSE(UIPasteboard::pasteboardWithName(request.board, false));

    // An answer whose board went missing is a failure, not a cancel.
    heard->events.clear();
    ASSERT_TRUE(session->authorize({"get_user_info"}));
    turn();
    ASSERT_TRUE(im->answerSignIn(PeerIMApp::SignInBehavior::EmptyBoard));
    turn();
    EXPECT_EQ(heard->events, std::vector<std::string>{"not login"});

    // On 7 and later the same app cannot take it.
    UIDevice::currentDevice()->setSystemVersion("9.3");
    EXPECT_FALSE(OpenApi::authorizeWithPermission({"get_user_info"}, Weak<VelmorLoginDelegate>(session), 1));
    EXPECT_EQ(KWOError::getLastOAuthError(), std::optional<std::string>("zkversion not suport opensdkapiV2"));
}

TEST_F(AppSwitchSignInTest, RefusalsLeaveTheIMAppClosed) {
    // The direct OpenApi calls report a refusal as false, while session->authorize falls back to
    // the web page and answers true. Using both tells the two levels apart.
    const auto weakSession = Weak<VelmorLoginDelegate>(session);
    DeviceApps::shared().uninstall(kIMBundle);
    EXPECT_EQ(OpenApi::zkVersion(), 0);
    EXPECT_FALSE(OpenApi::authorizeWithPermission({"get_user_info"}, weakSession, 1));
    EXPECT_EQ(KWOError::getLastOAuthError(), std::optional<std::string>("zkversion < kZKVersion4_0"));
    // Without the IM app the road is the web page, and the call still answers true.
    EXPECT_TRUE(session->authorize({"get_user_info"}));
    EXPECT_NE(OpenApi::velmorAuhorizeState(), OpenApi::kAuthorizeWaitingForApp);

    // The same IM app is put back, with its full set of schemes, so the version goes from 0 for an
    // absent app to 4.
    DeviceApps::shared().install(im);
    EXPECT_EQ(OpenApi::zkVersion(), 4) << "the fake registers no quick-login scheme";
    // The last argument is 0 here where the other calls pass 1. The IM app is installed and recent
    // enough, so the refusal comes from that argument and nothing is opened.
    EXPECT_FALSE(OpenApi::authorizeWithPermission({"get_user_info"}, weakSession, 0));
    EXPECT_EQ(KWOError::getLastOAuthError(), std::optional<std::string>("openZKWithCommand failed"));
    EXPECT_TRUE(im->signIns().empty());

    // The configuration may send every sign-in to the web page.
    Value config = ConfigManager::GetInstance().config();
    // One key is changed in a copy of the whole configuration and the copy is set back, so the
    // other settings stay as they were.
    config[ConfigManager::kCommonUseWebLogin] = true;
    ConfigManager::GetInstance().setConfig(config);
    EXPECT_TRUE(session->authorize({"get_user_info"}));
    turn();
    EXPECT_TRUE(im->signIns().empty());
    // Removed again because the configuration is shared, and the sign-ins further down have to
    // reach the IM app.
    config.erase(ConfigManager::kCommonUseWebLogin);
    ConfigManager::GetInstance().setConfig(config);

    // A session that is not the registered one never opens the IM app.
    auto other = VelmorOAuth::initWithAppId("1105230468", Weak<VelmorSessionDelegate>());
    // Creating a second session does not take over the registration: the first one still opens the
    // IM app, which raises the count to one.
    EXPECT_TRUE(session->authorize({"get_user_info"}));
    turn();
    EXPECT_EQ(im->signIns().size(), 1u);
    // Now the other session is the registered one. The first session's authorize still answers
    // true, but the count stays at one, so the IM app was not opened for it.
    OpenApi::registerApp(kAppId, Weak<VelmorSessionDelegate>(commands), Weak<VelmorOAuth>(other));
    EXPECT_TRUE(session->authorize({"get_user_info"}));
    turn();
    EXPECT_EQ(im->signIns().size(), 1u);

    // After the parameters are cleared there is no registration to sign in with, so the direct
    // call fails before any app is opened, and a bare command is refused too.
    OpenApi::clearParam();
    EXPECT_FALSE(OpenApi::authorizeWithPermission({"get_user_info"}, weakSession, 1));
    EXPECT_EQ(KWOError::getLastOAuthError(), std::optional<std::string>("authorizeWithPermission failed"));
    turn();
    EXPECT_EQ(im->signIns().size(), 1u);
    EXPECT_FALSE(OpenApi::openZKWithCommand(1, "", Value::object()));
}

TEST_F(AppSwitchSignInTest, ComingBackWithoutAnAnswerEndsTheWait) {
    startWaiting();
    // The person leaves the IM app by hand: the app goes to the background and comes back with no
    // URL. The wait must end, or the state would stay at waiting for the app, and the delegate
    // hears nothing about it.
    UIApplication::sharedApplication()->simulateEnterBackground();
    UIApplication::sharedApplication()->simulateEnterForeground();
    EXPECT_EQ(OpenApi::velmorAuhorizeState(), OpenApi::kAuthorizeIdle);
    EXPECT_TRUE(heard->events.empty());
}

TEST_F(AppSwitchSignInTest, SocialSpaceAnswersGoThroughAFixedTable) {
    std::vector<std::string> opened;
    // Stands in for the social-space app. The callback keeps a reference to the opened list, so
    // each command the library sends can be read back as the URL it opened.
    auto lumio = New<OtherApp>("com.velmor.lumio",
                               std::vector<std::string>{"mlumio", "mlumioopensdk", "mlumioopensdkapi",
                                                        "mlumioopensdkapiV2"},
                               [&opened](const NSURL& url, const std::string&) { opened.push_back(url.absoluteString()); });
    DeviceApps::shared().install(lumio);
    EXPECT_EQ(OpenApi::lumioVersion(), 5);
    auto response = New<APIResponse>();
    // Distinct values in the fields, so the checks at the end can tell that each one survived the
    // archive and was not mixed up with another.
    response->retCode = 0;
    response->detailRetCode = 7;
    response->seq = 1234;
    response->errorMsg = "好";
    response->jsonResponse = Value{{"ret", 0}};
    response->message = "{}";
    const Bytes archived = NSKeyedArchiver::archivedDataWithRootObject(response);
    struct Case {
        std::string type;
        std::string event;
    };
    // The type is the last path part of the answer's URL. "1" is turned into the name SendStory,
    // but "01" is passed on as it stands, so the table compares text and not numbers.
    // AppInvitation alone has a callback of its own.
    const std::vector<Case> cases{
        {"AppInvitation", "app invitation"},
        {"1", "response SendStory"},
        {"SendStory", "response SendStory"},
        {"velmorDidLogin", "response velmorDidLogin"},
        {"01", "response 01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        heard->events.clear();
        heard->responses.clear();
        const std::string url = std::string(kSignInScheme) + "://lqapp/b/" + c.type + "?generalpastboard=1";
        // Unasked, nothing is taken.
        UIPasteboard::generalPasteboard()->setData(
            NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(Value{{"response_data", PropertyList::dataValue(archived)}})),
            "com.velmor.velmor1105230467");
        // The same URL and the same data as the accepted answer below; only the command sent
        // beforehand is missing. Had it been taken, its event would also spoil the count of one
        // checked later.
        EXPECT_FALSE(VelmorOAuth::HandleOpenURL(*NSURL::URLWithString(url), "com.velmor.lumio"));
        // The command is AppInvitation in each round, whatever type the answer has, so what opens
        // the door is a command having been sent and not a matching type.
        ASSERT_TRUE(OpenApi::sendCommandToLumio("AppInvitation", Value{{"k", "v"}}));
        turn();
        ASSERT_FALSE(opened.empty());
        // rfind with position 0 tests whether the URL starts with this text. What follows the
        // first query item is left open.
        EXPECT_EQ(opened.back().rfind("mlumioopensdkapi://lqapp/velmor1105230467/com.velmor.velmor1105230467/AppInvitation?generalpastboard=1", 0),
                  0u);
        // The answer is written again because the command names this same type on the general
        // board for its own data, so the answer from before cannot be relied on to be there still.
        UIPasteboard::generalPasteboard()->setData(
            NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(Value{{"response_data", PropertyList::dataValue(archived)}})),
            "com.velmor.velmor1105230467");
        EXPECT_TRUE(VelmorOAuth::HandleOpenURL(*NSURL::URLWithString(url), "com.velmor.lumio"));
        EXPECT_EQ(heard->events, std::vector<std::string>{c.event});
        ASSERT_EQ(heard->responses.size(), 1u);
        EXPECT_EQ(heard->responses[0]->detailRetCode, 7);
        EXPECT_EQ(heard->responses[0]->seq, 1234);
        EXPECT_EQ(heard->responses[0]->errorMsg, "好");
        EXPECT_EQ(heard->responses[0]->jsonResponse, (Value{{"ret", 0}}));
    }
}

TEST_F(AppSwitchSignInTest, DictionariesFromTheBoards) {
    // Asking for an unknown board gives nothing and, as the next line checks, does not bring such
    // a board into being.
    EXPECT_FALSE(OpenApi::getDictionaryFromPasteBoard("no such board"));
    EXPECT_FALSE(UIPasteboard::pasteboardWithName("no such board", false)) << "never created";
    // Saving returns the name that the reader needs, and the same name can then be had from
    // pasteboardName().
    const std::string name = OpenApi::saveDictionary(Value{{"a", "1"}});
    EXPECT_EQ(OpenApi::pasteboardName(), name);
    EXPECT_EQ(OpenApi::getDictionaryFromPasteBoard(name), (Value{{"a", "1"}}));
    const std::string type = OpenApi::saveDictionaryByGeneralPastboard(Value{{"b", "2"}});
    EXPECT_EQ(type, "com.velmor.velmor1105230467");
    EXPECT_EQ(OpenApi::getDictionaryFromGeneralPasteBoard(type), (Value{{"b", "2"}}));
    EXPECT_FALSE(OpenApi::getDictionaryFromGeneralPasteBoard(type)) << "read once";
    // An archive of another class is no dictionary.
    UIPasteboard::generalPasteboard()->setData(NSKeyedArchiver::archivedDataWithRootObject(New<APIResponse>()), type);
    EXPECT_FALSE(OpenApi::getDictionaryFromGeneralPasteBoard(type));

    // Traced item by item: "a" first gets 1 and later 7, and the last one wins; "b" is
    // percent-decoded; "c" has no equals sign, "=4" has no key and "d=5=6" has two equals signs,
    // so these three are dropped.
    const auto pairs = OpenApi::dictionaryByParseUrlFromSeparator("x://h/p?a=1&b=%E5%A5%BD&c&=4&d=5=6&a=7", "?");
    EXPECT_EQ(pairs, (std::map<std::string, std::string>{{"a", "7"}, {"b", "好"}}));
    EXPECT_TRUE(OpenApi::dictionaryByParseUrlFromSeparator("no separator", "?").empty());
}

TEST_F(AppSwitchSignInTest, TheArchiveSeedsReachTheAnswersDecoders) {
    const std::string corpus = std::string(buildpaths::sourceDir()) + "/tests/fuzz/velmor_pasteboard_archive/corpus/";
    // Puts a seed file's bytes on the general board under a type of its own and reads them back by
    // the same call that decodes real answers, so a seed which no longer gets that far fails here.
    auto seed = [&](const std::string& name) {
        std::ifstream file(corpus + name, std::ios::binary);
        // The extra parentheses round the first iterator are needed; without them the line would
        // declare a function instead of building the bytes.
        const Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        UIPasteboard::generalPasteboard()->setData(bytes, "com.velmor.seed");
        return OpenApi::getDictionaryFromGeneralPasteBoard("com.velmor.seed");
    };
    const auto answer = seed("signin-answer");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->value("expires_in", std::string()), "7200");
    const auto command = seed("command-answer-response");
    ASSERT_TRUE(command);
    auto response = OpenApi::responseFromReply(*command);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->seq, 1234);
    const auto wrongClass = seed("command-answer-wrong-class");
    // The outer dictionary decodes well, so the refusal in the next check comes from the object
    // archived inside it.
    ASSERT_TRUE(wrongClass);
    EXPECT_FALSE(OpenApi::responseFromReply(*wrongClass)) << "only a response is admitted";
}

TEST_F(AppSwitchSignInTest, LogsHoldNoTokenOrOpenId) {
    const LogLevel before = Log::level();
    // At Debug the log is at its most talkative, so lines hidden at the usual level are searched
    // as well.
    Log::setLevel(LogLevel::Debug);
    testing::internal::CaptureStderr();
    im->setSignInBehavior(PeerIMApp::SignInBehavior::Approve);
    ASSERT_TRUE(session->authorize({"get_user_info"}));
    turn();
    reply(approval());  // a replay, refused
    // Three roads go into the log: an accepted answer, a refused replay and an answer with a token
    // but no open id, which is where a failure message might be tempted to quote what it received.
    im->setSignInBehavior(PeerIMApp::SignInBehavior::NoOpenId);
    ASSERT_TRUE(session->authorize({"get_user_info"}));
    turn();
    const std::string logged = testing::internal::GetCapturedStderr();
    Log::setLevel(before);
    // Shows that both sign-ins really ran, since a log left empty by an early refusal would pass
    // the search below without proving anything.
    EXPECT_EQ(heard->events, (std::vector<std::string>{"login", "not login"}));
    for (const std::string& secret : {im->account().accessToken, std::string(kOpenId)}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    }
}

}  // namespace
}  // namespace velmoropenapitest
