// The link and image share panels: which targets show where, what each
// target sends to the share client (message, platform code, channel tag),
// the completion and the outcome texts.
#include <gtest/gtest.h>

#include "AppUtilTestSupport.h"
#include "PXApi.h"
#include "network/settings/DeploymentSettings.h"
#include "VelmorApiInterface.h"
#include "editor/post/OVPostCreateViewController.h"
#include "core/RunLoop.h"
#include "device/share/SocialShareClient.h"
#include "share/OVShareImgUtil.h"
#include "share/OVShareUtil.h"
#include "support/TestEnvironment.h"
#include "uikit/PhotoAlbum.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

using apputiltest::AppUtilTest;
namespace T = OVShareTargets;

// Shows a link or image panel through its static showShareWithTitle, takes the shared instance,
// advances the main run loop, taps an icon and reads what arrived in SocialShareClient's
// sentShares. Two tables run this path once per row for the link and the image targets; the other
// tests look at layout, closing, saving and the code tables. The panels, the share client and the
// chat API keep state between tests, so a reset hook clears them.
const bool kShareResetRegistered = [] {
    // Registered during static initialisation, so the hook is in place before the first test runs.
    // Without it a shared panel, a sent share or a changed answer from one test would still be
    // there in the next.
    testenv::addResetHook([] {
        SocialShareClient::resetForTesting();
        PXApi::resetForTesting();
        OVShareUtil::resetForTesting();
        OVShareImgUtil::resetForTesting();
    });
    return true;
}();

// Call this before showing a panel, because the visible targets depend on which apps are
// installed. Tests that leave it out see just the targets that need no app.
void installAllApps() {
    // The chat app is found for the registered chat-app id, as after start-up.
    PXApi::registerApp(DeploymentSettings::shared().string("shareChatAppId"));
    auto app = UIApplication::sharedApplication();
    app->registerInstalledScheme(PXApi::kChatAppScheme);
    app->registerInstalledScheme("mzk");
    app->registerInstalledScheme("mlumio");
}

// 4 x 4 pixels of 4 bytes each give the 64 bytes, all set to 90.
Ref<UIImage> testPicture() { return UIImage::imageWithPixels(4, 4, std::vector<std::uint8_t>(64, 90)); }

// The window, the navigation controller and the root controller come from AppUtilTest; this
// fixture adds the timing and tapping helpers for the panels.
class SharePanelTest : public AppUtilTest {
protected:
    // Naming the constant counts as a use of it, which keeps compilers from warning about an
    // unused variable. The registration has already happened by then.
    void SetUp() override {
        (void)kShareResetRegistered;
        AppUtilTest::SetUp();
    }
    // Lets the sheet rise and every answer arrive.
    void settle() { RunLoop::main().advance(0.5); }
    // Taps a target's icon as a finger would.
    void tapTarget(const Ref<OVSharePanelBase>& panel, T::Target target) {
        // The first settle lets the sheet reach its place so the icon can be hit; the second
        // delivers the share's answer. A test that needs the moment between tap and answer must
        // tap by itself.
        settle();
        // The target's value is the index into both the icons and the target table. A failed
        // assertion leaves only this helper, not the calling test, which then goes on to its own
        // checks.
        ASSERT_TRUE(driver.tap(panel->shareImgs()[target])) << T::targets()[target].caption;
        settle();
    }
    // Walks the labels in target order and skips hidden ones, so comparing the result checks the
    // order as well as the selection.
    std::vector<std::string> visibleCaptions(const Ref<OVSharePanelBase>& panel) {
        std::vector<std::string> captions;
        for (const auto& label : panel->shareLabels()) {
            if (!label->isHidden()) captions.push_back(label->text());
        }
        return captions;
    }
    UITestDriver driver;
};

TEST_F(SharePanelTest, WithoutTheAppsOnlyTheMicroblogShowsAtTheLeftGap) {
    OVShareUtil::showShareWithTitle("标题", "内容", "http://127.0.0.1/a", testPicture(), root, nullptr);
    auto panel = OVShareUtil::sharedInstance();
    settle();
    EXPECT_EQ(visibleCaptions(panel), std::vector<std::string>{"微博"});
    // The gap is what remains of the screen's width after 300, split by 6. A 375 wide screen would
    // give 75 / 6 = 12.5. The same value is the left and the top margin.
    const CGFloat gap = (UIScreen::mainScreen()->bounds().size.width - 300) / 6;
    EXPECT_EQ(panel->shareImgs()[T::kBlog]->frame().origin.x, gap);
    EXPECT_EQ(panel->shareImgs()[T::kBlog]->frame().origin.y, gap);
    EXPECT_EQ(panel->contentView()->frame().size.height, OVShareUtil::kPanelHeight);
    // The sheet's top edge is the screen's height less its own, so it rests on the bottom edge.
    EXPECT_EQ(panel->contentView()->frame().origin.y,
              UIScreen::mainScreen()->bounds().size.height - OVShareUtil::kPanelHeight);
}

TEST_F(SharePanelTest, WithEveryAppFiveTargetsCloseUpAndTheCommunityNeverShows) {
    installAllApps();
    OVShareUtil::showShareWithTitle("标题", "", "http://127.0.0.1/a", testPicture(), root, nullptr);
    auto panel = OVShareUtil::sharedInstance();
    settle();
    EXPECT_EQ(visibleCaptions(panel), (std::vector<std::string>{"微博", "帕拉好友", "帕拉朋友圈", "ZK", "卢米"}));
    const CGFloat gap = (UIScreen::mainScreen()->bounds().size.width - 300) / 6;
    // The first five targets are all visible, so the loop index is both the target and its column.
    // Columns are 50 + gap apart: a gap of 12.5 puts the icons at 12.5, 75, 137.5, 200 and 262.5.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(panel->shareImgs()[i]->frame().origin.x, gap + i * (50 + gap));
    // The caption sits 5 below its icon, centred under it.
    const CGRect icon = panel->shareImgs()[T::kZK]->frame();
    const CGRect caption = panel->shareLabels()[T::kZK]->frame();
    // The icon is 50 high, and 5 more gives 55. Below, 25 is half the icon's width, so the two
    // centres are compared.
    EXPECT_EQ(caption.origin.y, icon.origin.y + 55);
    EXPECT_EQ(caption.origin.x + caption.size.width / 2, icon.origin.x + 25);
}

// One link share: which icon is tapped with which kind set, and what must reach the share client
// and the completion.
struct LinkShareCase {
    const char* name;
    // Passed to setShareIdentifierType and expected back as a channel tag: 1, 3, 4 and 5 have a
    // tag in the rows below, while 0 and the unlisted 9 give an empty one.
    int kind;
    T::Target target;
    long code;
    const char* channelTag;
    bool webPage;  // else a micro-blog text
    // What the completion hears, numbered differently from the platform code: kParlaSession is
    // sent as 1 but reported as 0, and kBlog is sent as 0 but reported as 2.
    long reportCode;
};

class LinkShareTable : public SharePanelTest, public ::testing::WithParamInterface<LinkShareCase> {};

TEST_P(LinkShareTable, TargetSendsItsMessageWithTheKindsChannelTag) {
    installAllApps();
    // A tag left by an earlier share must not stick to this one.
    SocialShareClient::shared()->setChannelTag("share_identifier_gains");
    std::vector<long> heard;
    const auto picture = testPicture();
    OVShareUtil::showShareWithTitle("赛事速报", "八强出炉", "http://127.0.0.1:18092/agorix.php/thread?id=9", picture,
                                    root, [&](long reportCode) { heard.push_back(reportCode); });
    auto panel = OVShareUtil::sharedInstance();
    // Set after the show, because giving the panel a title puts the kind back to 0, as
    // ContentRulesAndMicroblogCut checks.
    panel->setShareIdentifierType(GetParam().kind);
    tapTarget(panel, GetParam().target);

    const auto& sent = SocialShareClient::shared()->sentShares();
    // Exactly one share per tap; the assertion also guards the element reads that follow.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].platformCode, GetParam().code);
    EXPECT_EQ(sent[0].channelTag, GetParam().channelTag);
    if (GetParam().webPage) {
        ASSERT_TRUE(sent[0].message.webPage);
        EXPECT_EQ(sent[0].message.webPage->title, "赛事速报");
        EXPECT_EQ(sent[0].message.webPage->description, "八强出炉");
        EXPECT_EQ(sent[0].message.webPage->webpageUrl, "http://127.0.0.1:18092/agorix.php/thread?id=9");
        EXPECT_EQ(sent[0].message.webPage->thumbnail, picture);
        // The share holds its presenter weakly, hence the lock. Web pages are presented from the
        // controller given to the show, the micro-blog text from the navigation controller.
        EXPECT_EQ(sent[0].presenter.lock(), root);
    } else {
        EXPECT_FALSE(sent[0].message.webPage);
        // The micro-blog gets no web page, so title, content and link are joined into one text,
        // with two spaces before the line break and two before the link.
        EXPECT_EQ(sent[0].message.text, "苍穹战纪 【赛事速报】  \n八强出炉  http://127.0.0.1:18092/agorix.php/thread?id=9");
        EXPECT_EQ(sent[0].presenter.lock(), navigation);
    }
    // The completion hears the report code once; the panel is gone.
    EXPECT_EQ(heard, std::vector<long>{GetParam().reportCode});
    EXPECT_TRUE(driver.findByText(OVSharePanelBase::kShareSucceededText));
    EXPECT_EQ(panel->superview(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, LinkShareTable,
    ::testing::Values(LinkShareCase{"BlogNews", 1, T::kBlog, 0, "share_identifier_news", false, 2},
                      LinkShareCase{"BlogNoKind", 0, T::kBlog, 0, "", false, 2},
                      LinkShareCase{"FriendNews", 1, T::kParlaSession, 1, "share_identifier_news", true, 0},
                      LinkShareCase{"MomentsActivity", 4, T::kParlaTimeline, 2, "share_identifier_activity", true, 1},
                      LinkShareCase{"ZKForum", 5, T::kZK, 4, "share_identifier_tieba", true, 3},
                      LinkShareCase{"ZoneGuess", 3, T::kZKZone, 5, "share_identifier_matchguess", true, 4},
                      LinkShareCase{"FriendNoKind", 0, T::kParlaSession, 1, "", true, 0},
                      LinkShareCase{"ZKUnknownKind", 9, T::kZK, 4, "", true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharePanelTest, FailedShareSaysSoAndIsNotReported) {
    installAllApps();
    // Set before the tap, so that the coming share is answered with a failure. The panel then
    // shows the failure text, and the completion stays uncalled.
    SocialShareClient::shared()->setAnswer(SocialShareClient::Answer::Failure);
    int heard = 0;
    OVShareUtil::showShareWithTitle("t", "c", "http://127.0.0.1/", testPicture(), root, [&](long) { ++heard; });
    tapTarget(OVShareUtil::sharedInstance(), T::kZK);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(driver.findByText(OVSharePanelBase::kShareFailedText));
}

TEST_F(SharePanelTest, CompletionOfTheShowTheShareCameFromIsCalled) {
    installAllApps();
    std::vector<std::string> heard;
    OVShareUtil::showShareWithTitle("first", "", "u1", testPicture(), root, [&](long) { heard.push_back("first"); });
    settle();
    // Tapped directly instead of through tapTarget, which would settle afterwards and deliver the
    // answer too early for this test.
    ASSERT_TRUE(driver.tap(OVShareUtil::sharedInstance()->shareImgs()[T::kParlaSession]));
    // A second show before the first share's answer arrives.
    OVShareUtil::showShareWithTitle("second", "", "u2", testPicture(), root, [&](long) { heard.push_back("second"); });
    settle();
    // Both shows use the one shared panel, so the share has to keep the completion it was started
    // with. Looking up the panel's current completion when the answer arrives would call "second".
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    auto panel = OVShareUtil::sharedInstance();
    EXPECT_EQ(panel->shareTitle(), "second");
    // The late answer to the first share must not close the panel that the second show has opened.
    EXPECT_EQ(panel->superview(), window);
}

TEST_F(SharePanelTest, ContentRulesAndMicroblogCut) {
    auto panel = OVShareUtil::sharedInstance();
    panel->setShareTitle("标题", "", "u", nullptr, root);
    // Empty content falls back to the title.
    EXPECT_EQ(panel->shareContent(), "标题");
    panel->setShareIdentifierType(5);
    panel->setShareTitle("标题", "x", "u", nullptr, root);
    // Setting a title clears the kind, so a kind chosen for one share can't tag the next one.
    EXPECT_EQ(panel->shareIdentifierType(), 0);

    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += "字";
    std::string kept;
    for (int i = 0; i < 79; ++i) kept += "字";
    // Content of 100 characters is cut to its first 79 plus "...". The cut counts characters, not
    // bytes: each one here takes three bytes in UTF-8, so 237 bytes are kept.
    EXPECT_EQ(OVShareUtil::microblogText("t", hundred, "u"), "苍穹战纪 【t】  \n" + kept + "...  u");
    std::string eighty;
    for (int i = 0; i < 80; ++i) eighty += "a";
    // Exactly 80 characters pass whole, without the dots.
    EXPECT_EQ(OVShareUtil::microblogText("t", eighty, "u"), "苍穹战纪 【t】  \n" + eighty + "  u");
}

TEST_F(SharePanelTest, VeilAndCancelCloseThePanel) {
    OVShareUtil::showShareWithTitle("t", "c", "u", nullptr, root, nullptr);
    auto panel = OVShareUtil::sharedInstance();
    settle();
    ASSERT_TRUE(driver.tap(panel->cancelBtn()));
    settle();
    EXPECT_EQ(panel->superview(), nullptr);
    // Opens the same panel again without new content, so that the second way of closing can be
    // tried.
    OVShareUtil::showShared();
    settle();
    // This point lies on the veil above the sheet, not on the sheet itself.
    ASSERT_TRUE(driver.tapPoint(CGPoint{100, 100}));
    settle();
    EXPECT_EQ(panel->superview(), nullptr);
    EXPECT_TRUE(SocialShareClient::shared()->sentShares().empty());
}

// Each row holds a platform code, its name and the report code as text. Codes 3 and -1 have no
// name and report "-1".
TEST(ShareCodeTables, NamesAndReportCodes) {
    auto panel = New<OVShareUtil>();
    const std::vector<std::tuple<long, std::string, std::string>> rows = {
        {0, "sina", "2"}, {1, "parlin", "0"}, {2, "parlin_circle", "1"}, {4, "zk", "3"},
        {5, "lumio", "4"}, {3, "", "-1"},   {-1, "", "-1"}};
    for (const auto& [code, name, report] : rows) {
        EXPECT_EQ(panel->getPlatFormWithShareName(code), name) << code;
        EXPECT_EQ(panel->getPlatFormTypeWithShareName(code), report) << code;
        // Goes back from the report code to the name: platform code 4 reports "3", and 3 must lead
        // to "zk" again. Rows without a name have no way back and are skipped.
        if (!name.empty()) { EXPECT_EQ(OVShareUtil::getPlatFormFromType(std::stol(report)), name) << code; }
    }
    EXPECT_EQ(OVShareUtil::getPlatFormFromType(7), "");
}

// ---- the image panel ----

TEST_F(SharePanelTest, ImagePanelRowsWithoutApps) {
    OVShareImgUtil::showShareWithTitle("战绩分享", "对战详情", "", testPicture(), root);
    auto panel = OVShareImgUtil::sharedInstance();
    settle();
    // The community needs no installed app, so it shows beside the micro-blog even on a bare
    // device.
    EXPECT_EQ(visibleCaptions(panel), (std::vector<std::string>{"微博", "随纪社区"}));
    const CGFloat gap = (UIScreen::mainScreen()->bounds().size.width - 300) / 6;
    // Hidden targets leave no hole: the community moves up to the second column, whatever its
    // index. With a gap of 12.5 that is 12.5 + 50 + 12.5 = 75.
    EXPECT_EQ(panel->shareImgs()[T::kCommunity]->frame().origin.x, gap + 50 + gap);
    EXPECT_EQ(panel->saveLocal()->frame().origin.x, gap);
    // The save button starts a second row in the first column, 80 below the top of the icons above
    // it.
    EXPECT_EQ(panel->saveLocal()->frame().origin.y, gap + 50 + 30);
    EXPECT_EQ(panel->saveLocalLabel()->text(), OVShareImgUtil::kSaveCaption);
    EXPECT_EQ(panel->contentView()->frame().size.height, OVShareImgUtil::kPanelHeight);
}

TEST_F(SharePanelTest, ImagePanelNeverOffersTheSocialSpace) {
    installAllApps();
    OVShareImgUtil::showShareWithTitle("t", "c", "", testPicture(), root);
    settle();
    // Unlike the link panel, this one shows the community and leaves out the fifth app target,
    // even though its app is installed.
    EXPECT_EQ(visibleCaptions(OVShareImgUtil::sharedInstance()),
              (std::vector<std::string>{"微博", "帕拉好友", "帕拉朋友圈", "ZK", "随纪社区"}));
}

// One image share: the tapped target, the platform code it is sent with, the content given to the
// show and the text expected in the message.
struct ImageShareCase {
    const char* name;
    T::Target target;
    long code;
    const char* content;
    const char* text;  // the micro-blog text; empty for the others
};

class ImageShareTable : public SharePanelTest, public ::testing::WithParamInterface<ImageShareCase> {};

TEST_P(ImageShareTable, TargetSendsThePictureWithTheKindsTag) {
    installAllApps();
    const auto picture = testPicture();
    OVShareImgUtil::showShareWithTitle("游戏战绩", GetParam().content, "", picture, root);
    auto panel = OVShareImgUtil::sharedInstance();
    // The same kind is used for all rows, so the tag must be the same for each target.
    panel->setShareIdentifierType(2);
    tapTarget(panel, GetParam().target);
    const auto& sent = SocialShareClient::shared()->sentShares();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].platformCode, GetParam().code);
    EXPECT_EQ(sent[0].channelTag, "share_identifier_gains");
    ASSERT_TRUE(sent[0].message.image);
    // Compares references: the message carries the very picture given to the show, not a copy. The
    // thumbnail is checked just for being there.
    EXPECT_EQ(sent[0].message.image->image, picture);
    EXPECT_TRUE(sent[0].message.image->thumbnail);
    EXPECT_EQ(sent[0].message.text, GetParam().text);
    // For images the panel itself is the presenter, for the micro-blog too, which differs from the
    // link panel.
    EXPECT_EQ(sent[0].presenter.lock(), panel);
    EXPECT_TRUE(driver.findByText(OVSharePanelBase::kShareSucceededText));
}

INSTANTIATE_TEST_SUITE_P(Targets, ImageShareTable,
                         ::testing::Values(ImageShareCase{"Blog", T::kBlog, 0, "对战详情", "苍穹战纪 游戏战绩 对战详情"},
                                           // Empty content: the title once.
                                           ImageShareCase{"BlogEmpty", T::kBlog, 0, "", "苍穹战纪 游戏战绩"},
                                           ImageShareCase{"Friend", T::kParlaSession, 1, "", ""},
                                           ImageShareCase{"Moments", T::kParlaTimeline, 2, "x", ""},
                                           ImageShareCase{"ZK", T::kZK, 4, "x", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharePanelTest, CommunityTargetOpensTheEditorWithThePicture) {
    const auto picture = testPicture();
    OVShareImgUtil::showShareWithTitle("t", "c", "", picture, root);
    tapTarget(OVShareImgUtil::sharedInstance(), T::kCommunity);
    // The cast gives null if some other controller is on top, and the assertion then ends the test
    // before the editor is read.
    auto editor = std::dynamic_pointer_cast<OVPostCreateViewController>(navigation->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->fid(), OVSharePanelBase::kCommunityBoardId);
    EXPECT_EQ(editor->shareImage(), picture);
    // This target stays inside the app: the editor gets the board and the picture, and the share
    // client is not involved.
    EXPECT_TRUE(SocialShareClient::shared()->sentShares().empty());
}

TEST_F(SharePanelTest, SavingWritesThePictureToTheAlbum) {
    OVShareImgUtil::showShareWithTitle("t", "c", "", testPicture(), root);
    auto panel = OVShareImgUtil::sharedInstance();
    settle();
    ASSERT_TRUE(driver.tap(panel->saveLocal()));
    settle();
    EXPECT_EQ(PhotoAlbum::savedPictures().size(), 1u);
    EXPECT_TRUE(driver.findByText(OVShareImgUtil::kSaveSucceededText));
    EXPECT_EQ(panel->superview(), nullptr);
}

TEST_F(SharePanelTest, SavingWithoutTheAlbumSaysSoAndStillCloses) {
    // Here the album itself is missing; the access status is left alone. The later test with
    // Denied reaches the same failure text through the status instead.
    UIImagePickerController::setSavedPhotosAlbumAvailable(false);
    OVShareImgUtil::showShareWithTitle("t", "c", "", testPicture(), root);
    auto panel = OVShareImgUtil::sharedInstance();
    settle();
    ASSERT_TRUE(driver.tap(panel->saveLocal()));
    settle();
    EXPECT_TRUE(PhotoAlbum::savedPictures().empty());
    EXPECT_TRUE(driver.findByText(OVShareImgUtil::kSaveFailedText));
    // The panel closes after a failed save just as after a successful one.
    EXPECT_EQ(panel->superview(), nullptr);
}

TEST_F(SharePanelTest, SavingWithAccessRefusedSaysSo) {
    UIImagePickerController::setAuthorizationStatus(UIImagePickerControllerSourceType::PhotoLibrary,
                                                    UIImagePickerAuthorizationStatus::Denied);
    OVShareImgUtil::showShareWithTitle("t", "c", "", testPicture(), root);
    settle();
    ASSERT_TRUE(driver.tap(OVShareImgUtil::sharedInstance()->saveLocal()));
    settle();
    EXPECT_TRUE(PhotoAlbum::savedPictures().empty());
    EXPECT_TRUE(driver.findByText(OVShareImgUtil::kSaveFailedText));
}

}  // namespace
