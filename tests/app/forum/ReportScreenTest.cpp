// The report screen against the fake community server: the preview of each
// kind of item, the reason codes the server gets, the confirmation sheet and
// the server's answers.
#include <gtest/gtest.h>

#include "device/movieplayer/MPMoviePlayerController.h"
#include "device/movieplayer/MPMoviePlayerViewController.h"

#include "CommunityTestSupport.h"
#include "community/model/OVFollowListFollowModel.h"
#include "community/model/OVPostListPostModel.h"
#include "community/model/OVTweetCommentModel.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "forum/OVPostCellAudioSubView.h"
#include "forum/OVPostCellVideoSubView.h"
#include "forum/OVForumScreenHud.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/OVPostReportView.h"
#include "forum/OVPostReportViewController.h"
#include "support/ViewShots.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "support/TestEnvironment.h"

namespace {

// Drives the report screen through a real window and navigation stack. A test fills in one kind of
// item on the screen, pushes it, reads the preview views, then picks a reason and confirms in the
// sheet. The fake server's log shows which protocol and parameters went out, and the top of the
// navigation stack shows the outcome: the root after success, the report screen after a refusal.
// Replies have to be registered before the report is sent.
class ReportScreenTest : public communitytest::CommunityTest {
protected:
    Ref<UIWindow> window;
    Ref<UINavigationController> nav;
    Ref<UIViewController> root;

    // Builds a new root, navigation controller and window on each call, so a test can push several
    // screens in turn. The root is kept because finding it on top again is the sign that the
    // report screen has left.
    void push(const Ref<OVPostReportViewController>& screen) {
        root = New<UIViewController>();
        nav = New<UINavigationController>(root);
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        nav->pushViewController(screen, false);
        window->layoutIfNeeded();
    }
    // Taps the report button and confirms in the sheet.
    void sendReport(UITestDriver& driver, const Ref<OVPostReportViewController>& screen) {
        // A failed ASSERT leaves only this helper; the calling test still runs its next line.
        ASSERT_TRUE(driver.tap(Ref<UIView>(screen->reportButton())));
        ASSERT_TRUE(driver.isAlertShown());
        ASSERT_TRUE(driver.pressAlertButton("举报"));
    }
    // The number is the total of requests since the test began, not an increase. Arrival at the
    // server comes before the screen has handled the answer, hence the second wait.
    void settle(std::size_t requests) {
        testenv::waitFor([&] { return server.count() >= requests; });
        testenv::settle();
    }
    static Ref<OVPostListPostModel> thread() {
        auto post = New<OVPostListPostModel>();
        post->tid = 5;
        post->fid = 7;
        post->author = "Lumen";
        post->subject = "标题一行";
        // A message entry is its content and its kind, parted by a bar; the picture entries
        // further down use the same form.
        post->setMessageArray({"正文|text"});
        return post;
    }
};

TEST_F(ReportScreenTest, ThreadGoesOutWithTheFirstReasonUnlessAnotherIsChosen) {
    signInCommunity();
    server.on("V1.2", "15-1", Value{{"code", 0}, {"msg", ""}});
    struct Case {
        const char* tap;  // null: the default reason
        std::int64_t code;
    };
    // The code belongs to the reason's title: tapping 重复发帖 sends 4, and tapping nothing sends 1.
    const Case cases[] = {{nullptr, 1}, {"重复发帖", 4}, {"违规内容", 2}, {"恶意灌水", 3}};
    // The server's count runs on through the loop, so the waits are for 1, 2, 3 and 4 requests.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        auto screen = New<OVPostReportViewController>();
        screen->post = thread();
        screen->fid = 7;
        // This pid, not the thread's tid of 5, is what the request must carry as rid.
        screen->pid = 900;
        push(screen);
        UITestDriver driver(window);
        EXPECT_EQ(screen->headerLabel()->text(), "举报 Lumen 的主题贴");
        EXPECT_EQ(screen->contentLabel()->text(), "标题：标题一行");
        if (c.tap) {
            ASSERT_TRUE(driver.tapText(c.tap));
        } else {
            EXPECT_FALSE(writeViewShot(window, "report-thread").empty());
        }
        sendReport(driver, screen);
        settle(++sent);
        const auto request = server.last("V1.2", "15-1");
        ASSERT_TRUE(request);
        const Value expected{{"rtype", "post"}, {"reportType", c.code}, {"fid", 7}, {"rid", 900}};
        // Only the listed keys are compared, so further parameters in the request do no harm. A
        // missing key reads as an empty Value and fails the comparison.
        for (const auto& [key, value] : expected.items()) EXPECT_EQ(request->params.value(key, Value()), value) << key;
        EXPECT_TRUE(driver.findByText("举报成功"));
        EXPECT_EQ(nav->topViewController(), root);
    }
}

TEST_F(ReportScreenTest, RefusalsAndFailuresTipAndKeepTheScreen) {
    signInCommunity();
    struct Case {
        Value reply;
        const char* tip;
    };
    // The server's own message wins when it has one; an empty message falls back to 请求失败. A reply
    // without a code counts as a refusal too, and its message is shown.
    const Case cases[] = {
        {Value{{"code", 3}, {"msg", "已举报过"}}, "已举报过"},
        {Value{{"code", 3}, {"msg", ""}}, "请求失败"},
        {Value{{"msg", "没有结果码"}}, "没有结果码"},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        server.on("V1.2", "15-1", c.reply);
        auto screen = New<OVPostReportViewController>();
        screen->post = thread();
        push(screen);
        UITestDriver driver(window);
        ASSERT_TRUE(driver.tapText("违规内容"));
        sendReport(driver, screen);
        settle(++sent);
        EXPECT_TRUE(driver.findByText(c.tip)) << c.tip;
        EXPECT_EQ(nav->topViewController(), screen);
        // The chosen reason survives the refusal, so the user can send again without picking it
        // anew.
        EXPECT_EQ(screen->reportView()->selectedIndex(), 2);
    }
}

TEST_F(ReportScreenTest, CancellingTheSheetSendsNothing) {
    signInCommunity();
    auto screen = New<OVPostReportViewController>();
    screen->post = thread();
    push(screen);
    UITestDriver driver(window);
    ASSERT_TRUE(driver.tap(Ref<UIView>(screen->reportButton())));
    ASSERT_TRUE(driver.pressAlertButton("取消"));
    // Time to settle comes before the count, so a request sent in spite of the cancel would have
    // arrived by then.
    testenv::settle();
    EXPECT_EQ(server.count(), 0u);
}

TEST_F(ReportScreenTest, FloorWithoutTextShowsThePrefixAndItsPictures) {
    auto floor = New<OVFollowListFollowModel>();
    floor->author = "楼主甲";
    // Pictures without any text: the line keeps its bare prefix, and the addresses go to the grid
    // without their kind suffix.
    floor->setMessageArray({"http://img.test/a.png|imgUrl", "http://img.test/b.png|imgUrl"});
    auto screen = New<OVPostReportViewController>();
    screen->follow = floor;
    push(screen);
    EXPECT_EQ(screen->headerLabel()->text(), "举报 楼主甲 的评论");
    EXPECT_EQ(screen->contentLabel()->text(), "内容：");
    ASSERT_FALSE(screen->imagesSubView()->isHidden());
    EXPECT_EQ(screen->imagesSubView()->imageUrls().size(), 2u);
    EXPECT_GT(screen->imagesSubView()->frame().minY(), screen->contentLabel()->frame().maxY());
    // The reasons sit below the grid.
    EXPECT_GT(screen->reportView()->frame().minY(), screen->imagesSubView()->frame().maxY());
}

TEST_F(ReportScreenTest, EmptyItemShowsAnEmptyLineAndNoItemShowsNothing) {
    auto floor = New<OVFollowListFollowModel>();
    floor->author = "空";
    auto screen = New<OVPostReportViewController>();
    screen->follow = floor;
    push(screen);
    // With neither text nor pictures even the prefix 内容： is dropped, unlike the floor that has
    // pictures.
    EXPECT_EQ(screen->contentLabel()->text(), "");
    EXPECT_TRUE(screen->imagesSubView()->isHidden());
    EXPECT_TRUE(screen->avatarSubView());

    // With none of the item fields set, the screen builds no scroll view, yet it still has its
    // title.
    auto bare = New<OVPostReportViewController>();
    push(bare);
    EXPECT_FALSE(bare->scrollView());
    EXPECT_EQ(bare->title(), "举报");
}

TEST_F(ReportScreenTest, MicroBlogCommentGoesToTheMicroBlogProtocol) {
    signInCommunity();
    server.on("V2", "8-1", Value{{"code", 0}, {"msg", ""}, {"data", nullptr}});
    auto comment = New<OVTweetCommentModel>();
    comment->id = 77;
    comment->username = "路人";
    comment->msg = "评论内容";
    auto screen = New<OVPostReportViewController>();
    // Which item field is set decides the protocol: a microblog comment goes to V2 "8-1" instead
    // of V1.2 "15-1".
    screen->tweetCommentModel = comment;
    push(screen);
    UITestDriver driver(window);
    EXPECT_EQ(screen->headerLabel()->text(), "举报 路人 的评论");
    EXPECT_EQ(screen->contentLabel()->text(), "内容：评论内容");
    ASSERT_TRUE(driver.tapText("重复发帖"));
    sendReport(driver, screen);
    settle(1);
    const auto request = server.last("V2", "8-1");
    ASSERT_TRUE(request);
    // The names differ from a thread report: refid carries the comment's id and option the reason,
    // where 重复发帖 is 4 as before.
    EXPECT_EQ(request->params.value("refid", Value()), 77);
    EXPECT_EQ(request->params.value("option", Value()), 4);
    EXPECT_EQ(request->params.value("reftype", Value()), 2);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(ReportScreenTest, EntryWithVoiceAndVideoShowsOnlyTheVoiceAndAVideoOnlyEntryPlaysThroughTheHook) {
    auto entry = New<OVTweetUserDynamicModel>();
    entry->nickname = "动态作者";
    // With both lists filled the voice row takes precedence and the video block stays hidden.
    entry->audioUrls = std::vector<std::string>{"http://voice.test/a/clip.amr"};
    entry->videoUrls = std::vector<std::string>{"http://video.test/v.mp4"};
    auto screen = New<OVPostReportViewController>();
    screen->tweetUserDynamicModel = entry;
    push(screen);
    EXPECT_EQ(screen->headerLabel()->text(), "举报 动态作者 的动态");
    EXPECT_EQ(screen->contentLabel()->text(), "内容：");
    EXPECT_FALSE(screen->audioSubView()->isHidden());
    EXPECT_EQ(screen->audioSubView()->audioUrlString(), "http://voice.test/a/clip.amr");
    EXPECT_TRUE(screen->videoSubView()->isHidden());

    // The second screen is built over the same entry, which now has a video and no voice.
    entry->audioUrls.reset();
    auto videoOnly = New<OVPostReportViewController>();
    videoOnly->tweetUserDynamicModel = entry;
    push(videoOnly);
    ASSERT_FALSE(videoOnly->videoSubView()->isHidden());
    EXPECT_EQ(videoOnly->videoSubView()->frame().size, (CGSize{80, 80}));
    std::vector<std::string> played;
    // The hook is static and the lambda holds the local list by reference. It must be cleared
    // before the test ends, or a later tap would write into a dead object; clearing it also lets
    // the second tap below reach the movie player page.
    OVPostCellVideoSubView::moviePlayerHook() = [&](const std::string& url, UIViewController&) { played.push_back(url); };
    videoOnly->videoSubView()->videoButtonClick();
    OVPostCellVideoSubView::moviePlayerHook() = nullptr;
    EXPECT_EQ(played, (std::vector<std::string>{"http://video.test/v.mp4"}));

    // Without another player installed, the tap opens the movie player page on the video's address.
    videoOnly->videoSubView()->videoButtonClick();
    RunLoop::main().advance(1.0);
    // The cast gives null both when nothing was presented and when another kind of page was, so
    // the ASSERT covers both.
    auto player = std::dynamic_pointer_cast<MPMoviePlayerViewController>(videoOnly->presentedViewController());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->moviePlayer()->contentURL(), "http://video.test/v.mp4");
}

// The forum HUD's tip hides by itself and takes no tap: a button of the
// screen under it still takes it. Its spinner covers the screen and takes the taps.
TEST_F(ReportScreenTest, TheHudsTipLetsTapsThroughAndItsSpinnerTakesThem) {
    // Each pass has its own window and button. The second pass shows the spinner on top of a tip,
    // so it also checks that the tip's way of letting touches through does not stick.
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "a spinner after a tip" : "a tip");
        root = New<UIViewController>();
        nav = New<UINavigationController>(root);
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        auto screen = New<UIViewController>();
        nav->pushViewController(screen, false);
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRect{20, 200, 120, 44});
        int taps = 0;
        button->addTarget(Weak<NSObject>(), [&taps](UIControl&, UIEvent*) { ++taps; }, UIControlEventTouchUpInside);
        screen->view()->addSubview(button);
        window->layoutIfNeeded();
        OVForumScreenHud hud(screen);
        hud.showTip("举报成功");
        if (busy) hud.showBusy();
        UITestDriver driver(window);
        driver.wait(ProgressHUD::kAnimationDuration);
        // Without this check a tap that reaches the button could simply mean that the HUD was not
        // on screen.
        ASSERT_TRUE(hud.hud() && hud.hud()->superview());
        // The result is left unchecked because in the spinner pass the tap is not meant to reach
        // the button; the counter decides.
        driver.tap(button);
        EXPECT_EQ(taps, busy ? 0 : 1);
        hud.hide();
        testenv::settle();
    }
}

}  // namespace
