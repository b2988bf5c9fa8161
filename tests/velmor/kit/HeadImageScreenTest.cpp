// The avatar screen end to end against the platform fake over TLS: the
// session shows it, "选取" cuts the square and uploads it, the notice tells
// the outcome and a success closes the screen; failures leave it open for
// "重试"; "取消" closes it at once.
#include <gtest/gtest.h>

#include <random>

#include "KitTestSupport.h"
#include "network/Reachability.h"
#include "network/settings/DeploymentSettings.h"
#include "support/ViewShots.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

namespace velmorkittest {
namespace {

// A photo that does not compress: its PNG is far above 100 KB.
Ref<UIImage> noisyPhoto(int width, int height) {
    // The fixed seed gives the same noise on each run. Random bytes leave PNG nothing to squeeze,
    // so the encoded size stays close to the raw three colour bytes per pixel.
    std::mt19937 random(7);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // Bytes 3, 7, 11 and so on are alpha and are set to 255, so the photo is opaque; the other
    // bytes take the low eight bits of a random number.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = (i % 4 == 3) ? 255 : static_cast<std::uint8_t>(random());
    return UIImage::imageWithPixels(width, height, std::move(rgba));
}

// Drives the screen through the session. A test calls show() first, then taps by button title, and
// reads back what the platform recorded. The driver's waits move the screen's timers on, while
// settle() sees to the requests, so most steps need both, in the right order.
class HeadImageScreenTest : public KitSessionTest {
protected:
    // Shows the screen in the kit's window and waits for its photo.
    Ref<SetHeadImageViewController> show(const Ref<UIImage>& image, std::optional<std::string> fileName = std::nullopt) {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value. Callers therefore check the returned screen themselves before they
        // use it.
        EXPECT_TRUE(session->setUserHeadpic(record(image, std::move(fileName))));
        settle();
        driver.wait(0.01);
        return windowScreen();
    }
    // A tap on the button, the cut a moment later and its upload answered.
    bool tapAndUpload(const std::string& title) {
        if (!driver.tapText(title)) return false;
        // The tap only schedules the cut. Without this wait there would be no upload yet for
        // settle() to see through.
        driver.wait(0.01);
        settle();
        return true;
    }
    // The picture part of the last upload.
    std::optional<testsupport::FormPart> uploaded() {
        // Each match overwrites the one before, so after a retry the newest picture is returned.
        // It stays empty if no upload was made.
        std::optional<testsupport::FormPart> part;
        for (const auto& request : platform.http().requests()) {
            if (request.path != "/user/set_user_face") continue;
            for (const auto& p : request.parts) {
                if (p.name == "picture") part = p;
            }
        }
        return part;
    }
    UITestDriver driver;
};

// Follows one upload from the tap to the closed window, checking the state while the reply is
// held, when it arrives and after the notice has run out.
TEST_F(HeadImageScreenTest, ASelectedSquareIsUploadedAndTheScreenCloses) {
    signIn();
    auto screen = show(photo(640, 640));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->nick(), testsupport::FakeVelmorOpenPlatform::kNickname) << "fetched for the screen";
    EXPECT_TRUE(kitHeard->events.empty()) << "that fetch is not the host's";
    // 375 / 640 is 0.5859375, or 75/128, which a float holds exactly, so plain equality is enough
    // here.
    EXPECT_EQ(screen->scrollView()->zoomScale(), static_cast<float>(375.0 / 640));

    // The upload's reply waits at the platform while the screen is looked at.
    platform.setFaceHeld(true);
    ASSERT_TRUE(driver.tapText("选取"));
    // Checked before any time passes: the button is disabled by the tap itself, not by the cut
    // that follows.
    EXPECT_FALSE(screen->selectBtn()->isEnabled());
    driver.wait(0.01);
    EXPECT_TRUE(screen->isSetUserPic());
    EXPECT_GT(screen->seq(), 0);
    // The request travels over a real connection, so its arrival is polled for. Releasing before
    // it is held would leave nothing to let go.
    ASSERT_TRUE(testenv::waitFor([&] { return platform.http().heldCount() == 1; }));
    platform.http().release();
    settle();
    const auto part = uploaded();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->fileName, "zkPic");
    EXPECT_EQ(part->content.rfind("\x89PNG", 0), 0u) << "a small picture goes as PNG";
    const auto sent = UIImage::imageWithData(Bytes(part->content.begin(), part->content.end()));
    ASSERT_TRUE(sent);
    // The frame is 375 points wide and loses one point for its line on each side, which leaves
    // 373; 373 / 0.5859375 = 636.59, and the bitmap has whole pixels.
    EXPECT_EQ(sent->pixelWidth(), 637) << "373 points at the starting zoom: 636.6 pixels";
    EXPECT_EQ(platform.lastParams("user/set_user_face").at("openid"), velmoropenapitest::kOpenId);

    ASSERT_TRUE(screen->notify());
    EXPECT_EQ(screen->notify()->text(), "设置成功");
    EXPECT_EQ(kitHeard->events, (std::vector<std::string>{"head pic"}));
    EXPECT_EQ(kitHeard->responses.back()->retCode, 0);
    EXPECT_EQ(kitHeard->responses.back()->detailRetCode, 0);
    EXPECT_TRUE(session->apiRequests().empty());

    // The two waits bracket the close: at 1.1 s the notice is gone but the window is still there,
    // at 1.2 s the window is gone too.
    driver.wait(1.1);
    EXPECT_FALSE(screen->notify());
    EXPECT_TRUE(session->kwUiKit()->window()) << "closes a tenth of a second later";
    driver.wait(0.1);
    EXPECT_FALSE(session->kwUiKit()->window());
    EXPECT_EQ(kitHeard->closes, 1);
    // The app's window was moved aside while the kit's window showed, so a zero origin proves that
    // closing put it back.
    EXPECT_EQ(app->frame().origin.x, 0);
}

TEST_F(HeadImageScreenTest, RefusalsLeaveTheScreenOpenForAnotherTry) {
    struct Case {
        Value ret;
        const char* text;
    };
    // A "ret" that is no number never counts as success.
    for (const Case& c : {Case{1, "设置出错了，请重新登录再尝试下呢:)"}, Case{"0", "设置出错了，请重新登录再尝试下呢:)"},
                          Case{Value(), "设置出错了，请重新登录再尝试下呢:)"}}) {
        SCOPED_TRACE(c.ret.dump());
        // The null case is handed over as an empty object, which is neither a number nor a string.
        platform.setFaceRet(c.ret.is_null() ? Value::object() : c.ret);
        signIn();
        auto screen = show(photo(400, 300), std::string("face.png"));
        ASSERT_TRUE(screen);
        ASSERT_TRUE(tapAndUpload("选取"));
        ASSERT_TRUE(screen->notify());
        EXPECT_EQ(screen->notify()->text(), c.text);
        EXPECT_EQ(screen->selectBtn()->title(), "重试");
        EXPECT_TRUE(screen->selectBtn()->isEnabled());
        // Longer than the 1.2 s after which a success closes the screen, so a window still open
        // here shows that a refusal starts no close.
        driver.wait(2);
        EXPECT_TRUE(session->kwUiKit()->window()) << "the screen stays";
        EXPECT_EQ(kitHeard->closes, 0);
        EXPECT_EQ(uploaded()->fileName, "face.png");

        // The platform's count runs on over the three cases, so the retry is measured against the
        // count just before it.
        const auto before = platform.callCount("user/set_user_face");
        ASSERT_TRUE(tapAndUpload("重试"));
        EXPECT_EQ(platform.callCount("user/set_user_face"), before + 1);
        // The kit shows one window at a time; left open, this one would make the next case's
        // show() fail.
        session->kwUiKit()->doClose();
    }
}

TEST_F(HeadImageScreenTest, WithoutTheNetworkNothingIsSent) {
    signIn();
    auto screen = show(photo(300, 300));
    ASSERT_TRUE(screen);
    // Set only after show(), so that signing in and fetching the nick still have a network.
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    ASSERT_TRUE(driver.tapText("选取"));
    driver.wait(0.01);
    // The status is shared by the whole process, so it is restored as soon as the cut has run.
    // That the upload stays unsent afterwards shows it was dropped, not merely put off.
    Reachability::shared()->resetForTesting();
    settle();
    EXPECT_EQ(platform.callCount("user/set_user_face"), 0u);
    ASSERT_TRUE(screen->notify());
    EXPECT_EQ(screen->notify()->text(), "网络有问题，检查一下网络再重试:)");
    EXPECT_EQ(screen->selectBtn()->title(), "重试");
    EXPECT_FALSE(screen->isSetUserPic());
    driver.wait(2);
    EXPECT_TRUE(session->kwUiKit()->window());
}

TEST_F(HeadImageScreenTest, BackInTheForegroundAnUnansweredUploadIsSentAgain) {
    signIn();
    // The last field holds each reply at the platform until release(), so the upload is still
    // unanswered when the app comes back to the foreground.
    platform.http().reply("POST", "/user/set_user_face", {200, "application/json", R"({"ret":0})", true});
    auto screen = show(photo(300, 300));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver.tapText("选取"));
    driver.wait(0.01);
    ASSERT_TRUE(testenv::waitFor([&] { return platform.http().heldCount() == 1; }));
    EXPECT_TRUE(screen->isSetUserPic());
    NSNotificationCenter::defaultCenter().post(UIApplicationDidBecomeActiveNotification);
    driver.wait(0.01);
    // The first request is still held, so the second try raises the count to two; release() then
    // answers both.
    ASSERT_TRUE(testenv::waitFor([&] { return platform.http().heldCount() == 2; })) << "selected again";
    platform.http().release();
    settle();
    ASSERT_TRUE(screen->notify());
    EXPECT_EQ(screen->notify()->text(), "设置成功");

    // A notice still showing is shown again from the start.
    NSNotificationCenter::defaultCenter().post(UIApplicationDidBecomeActiveNotification);
    // No time passes between the notification and these checks, so they read the notice at the
    // very start of its new run.
    EXPECT_TRUE(screen->notify()->isAnimating());
    EXPECT_EQ(screen->notify()->currentOpacity(), 0.75);
}

// At the starting zoom of 375 / 1400 the cut is 373 / 0.268, about 1392 pixels a side. That is
// above 640, so the upload is scaled down as well as re-encoded.
TEST_F(HeadImageScreenTest, ALargeCropGoesAsJpegAtSixHundredForty) {
    signIn();
    auto screen = show(noisyPhoto(1400, 1400));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(tapAndUpload("选取"));
    const auto part = uploaded();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->content.rfind("\xFF\xD8\xFF", 0), 0u) << "a PNG above 100 KB goes as JPEG";
    const auto sent = UIImage::imageWithData(Bytes(part->content.begin(), part->content.end()));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->pixelWidth(), 640);
    EXPECT_EQ(sent->pixelHeight(), 640);
}

TEST_F(HeadImageScreenTest, CancelClosesTheScreenAtOnce) {
    signIn();
    auto screen = show(photo(300, 300));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver.tapText("取消"));
    driver.wait(0.1);
    EXPECT_FALSE(session->kwUiKit()->window());
    EXPECT_EQ(kitHeard->closes, 1);
    EXPECT_EQ(platform.callCount("user/set_user_face"), 0u);
}

// The limit counts points, not pixels, and includes its own value. A refusal is not told by the
// return value, which is true in all three cases, but by a response to the host.
TEST_F(HeadImageScreenTest, PicturesTooLargeOrMissingAreRefused) {
    signIn();
    struct Case {
        Ref<UIImage> image;
        bool accepted;
    };
    // 3264 × 2448 points: a picture of half the pixels at scale 2 is exactly at the limit.
    const auto atLimit = UIImage::imageWithImage(photo(1632, 1224), 0.5, UIImageOrientation::Up);
    // One pixel column more: 1633 / 0.5 = 3266 points, just past 3264.
    const auto above = UIImage::imageWithImage(photo(1633, 1224), 0.5, UIImageOrientation::Up);
    for (const Case& c : {Case{atLimit, true}, Case{above, false}, Case{nullptr, false}}) {
        kitHeard->events.clear();
        kitHeard->responses.clear();
        EXPECT_TRUE(session->setUserHeadpic(record(c.image)));
        settle();
        if (c.accepted) {
            EXPECT_TRUE(windowScreen());
            session->kwUiKit()->doClose();
            continue;
        }
        // The session may have no kit at all, so that is tested before its window.
        EXPECT_FALSE(session->kwUiKit() && session->kwUiKit()->window());
        ASSERT_EQ(kitHeard->events, (std::vector<std::string>{"head pic"}));
        EXPECT_EQ(kitHeard->responses[0]->retCode, 1);
        EXPECT_EQ(kitHeard->responses[0]->detailRetCode, 65536);
        EXPECT_EQ(kitHeard->responses[0]->errorMsg, "设置头像图片过大, 需要小于(3264 * 2448)");
    }
    session->logout();
    EXPECT_FALSE(session->setUserHeadpic(record(photo(10, 10)))) << "signed out";
}

// In this form the host presents the controller and also takes it down: cancelling passes the
// controller to the host's delegate and the kit lets go of it.
TEST_F(HeadImageScreenTest, TheControllerFormGoesIntoTheOutParameter) {
    signIn();
    Ref<UIViewController> controller;
    ASSERT_TRUE(session->setUserHeadpic(record(photo(500, 400)), controller));
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller, session->kwUiKit()->headImageViewController());
    app->rootViewController()->presentViewController(controller, false, nullptr);
    settle();
    driver.wait(0.1);
    ASSERT_TRUE(driver.tapText("取消"));
    driver.wait(0.1);
    EXPECT_EQ(kitHeard->closedController, controller) << "the host dismisses it";
    EXPECT_FALSE(session->kwUiKit()->headImageViewController());

    Ref<UIViewController> untouched;
    // The call still returns true for a missing picture, so a host has to look at the out
    // parameter before presenting it.
    EXPECT_TRUE(session->setUserHeadpic(record(nullptr), untouched));
    EXPECT_FALSE(untouched);
}

TEST_F(HeadImageScreenTest, EveryStepIsReported) {
    std::string root = platform.rootURL();
    // The last character is dropped so that the reports arrive under exactly "/report/report", the
    // path matched below.
    root.pop_back();
    DeploymentSettings::shared().setString(-1, "imStatReportRoot", root);
    platform.http().reply("GET", "/report/report", {200, "text/plain", "ok"});
    auto reported = [&] {
        std::vector<std::string> actions;
        for (const auto& request : platform.http().requests()) {
            if (request.path == "/report/report") actions.push_back(request.queryValue("nValue"));
        }
        return actions;
    };
    signIn();
    // Refused first and accepted on the retry, so that one pass covers both outcomes.
    platform.setFaceRet(1);
    auto screen = show(photo(600, 400));
    ASSERT_TRUE(screen);
    settle();  // the reports arrive in their order
    EXPECT_TRUE(screen->scrollView()->simulateDrag(CGPoint{-20, 0}));
    // Each report is a request of its own and the list is compared in order of arrival, so every
    // step is settled before the next begins.
    settle();
    ASSERT_TRUE(driver.tapText("选取"));
    settle();
    driver.wait(0.01);
    settle();
    platform.setFaceRet(0);
    ASSERT_TRUE(driver.tapText("重试"));
    settle();
    driver.wait(0.01);
    settle();
    // Lets the success notice run out and the screen close, so that anything reported up to then
    // is in the list.
    driver.wait(1.2);
    settle();
    EXPECT_EQ(reported(), (std::vector<std::string>{"10653", "10654", "10655", "10660", "10657", "10658", "10659"}));
    for (const auto& request : platform.http().requests()) {
        if (request.path == "/report/report") {
            EXPECT_EQ(request.queryValue("strValue"), velmoropenapitest::kAppId);
        }
    }
}

TEST_F(HeadImageScreenTest, Shot) {
    signIn();
    auto screen = show(photo(640, 480));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(driver.findByText("移动和缩放"));
    EXPECT_TRUE(UITestDriver::unlabelledControls(*session->kwUiKit()->window()).empty());
    EXPECT_FALSE(writeViewShot(session->kwUiKit()->window(), "velmor_head_image").empty());
    ASSERT_TRUE(tapAndUpload("选取"));
    // Half a second is well inside the notice's 1.1 s, so the second picture shows it before the
    // screen closes.
    driver.wait(0.5);
    EXPECT_FALSE(writeViewShot(session->kwUiKit()->window(), "velmor_head_image_done").empty());
}

}  // namespace
}  // namespace velmorkittest
