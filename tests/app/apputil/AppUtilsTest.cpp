// QR helpers, the picture long-press menu, the rename hint, the photo
// viewer's long press and the small helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "AppUtilTestSupport.h"
#include "apputil/OVUtils.h"
#include "apputil/PhotoBrowser+OVAdd.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "device/photobrowser/PhotoBrowser.h"
#include "device/photobrowser/PhotoView.h"
#include "device/qrcode/QRCodeGenerator.h"
#include "personal/name/OVPersonalNameViewController.h"
#include "router/OVAppInnerJumpHelper.h"
#include "session/OVAppConstant.h"
#include "storage/NSBundle.h"
#include "storage/NSError.h"
#include "storage/NSUserDefaults.h"
#include "support/TestEnvironment.h"
#include "uikit/PhotoAlbum.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImage.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationControllerDelegate.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIToolbar.h"
#include "uikit/UIWindow.h"
#include "web/OVHostHtmlVC.h"
#include "web/OVPersonalCenterViewController.h"

namespace {

using apputiltest::AppUtilTest;

// Registers a second hook, for the process-wide state these tests change beyond the window and
// device: the viewer's long-tap handler, the user defaults and the signed-in community user. A
// leftover user or remembered rename hint would change what a later test sees.
const bool kAppUtilsResetRegistered = [] {
    testenv::addResetHook([] {
        PhotoBrowser::setPhotoViewLongTapHandler(nullptr);
        NSUserDefaults::resetStandardUserDefaults();
        OVPostApiData::sharedInstance()->setUserInfo(nullptr);
    });
    return true;
}();

Ref<UIImage> qrPicture(const std::string& text) { return QRCodeGenerator::imageForText(text, 200, 2); }
// Four bytes for each of the 50 by 50 pixels, 10000 in all, each 255: a uniform picture in which
// there is no code to find.
Ref<UIImage> plainPicture() { return UIImage::imageWithPixels(50, 50, std::vector<std::uint8_t>(50 * 50 * 4, 255)); }

class AppUtilsTest : public AppUtilTest {
protected:
    void SetUp() override {
        (void)kAppUtilsResetRegistered;
        AppUtilTest::SetUp();
    }
    UITestDriver driver;
};

TEST_F(AppUtilsTest, RecognisesTheCodeAndCallsTheBlockBeforeReturning) {
    std::vector<std::pair<std::optional<std::string>, bool>> calls;
    // The block only records its arguments. The run loop is not run before the list is checked, so
    // a call made later would be missing from it.
    auto block = [&](const std::optional<std::string>& text, bool ok) { calls.emplace_back(text, ok); };
    EXPECT_EQ(OVUtils::recognizedQRCodeWithImage(qrPicture("orvyn://hero?id=3"), block), "orvyn://hero?id=3");
    EXPECT_EQ(OVUtils::recognizedQRCodeWithImage(plainPicture(), block), std::nullopt);
    // Neither a picture nor a block is required: the call gives no value and must not try to
    // invoke the empty block.
    EXPECT_EQ(OVUtils::recognizedQRCodeWithImage(nullptr, nullptr), std::nullopt);
    // From here the device reports 7.1, where even a readable code is not recognised. The block is
    // still told, with no text and false.
    UIDevice::currentDevice()->setSystemVersion("7.1");
    EXPECT_EQ(OVUtils::recognizedQRCodeWithImage(qrPicture("x"), block), std::nullopt);
    // Four calls were made but the one with a null picture had no block, which leaves three
    // records.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (std::pair<std::optional<std::string>, bool>{"orvyn://hero?id=3", true}));
    EXPECT_EQ(calls[1], (std::pair<std::optional<std::string>, bool>{std::nullopt, false}));
    EXPECT_EQ(calls[2], (std::pair<std::optional<std::string>, bool>{std::nullopt, false}));
}

TEST_F(AppUtilsTest, DrawnCodeIsSquareAtTheScreenScaleAndReadsBack) {
    auto code = OVUtils::genQrCodeWithString("我的二维码:10086", 150);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->pixelWidth(), code->pixelHeight());
    // The requested 150 is an upper limit in points, not an exact size; the pixel counts above
    // only have to match each other.
    EXPECT_LE(code->size().width, 150);
    // Reading the drawn picture back proves it is a usable code, and the Chinese text shows that
    // characters outside ASCII survive both directions.
    EXPECT_EQ(OVUtils::recognizedQRCodeWithImage(code, nullptr), "我的二维码:10086");
}

TEST_F(AppUtilsTest, MenuOffersRecognitionOnlyForACode) {
    OVUtils::recognizedImage(plainPicture(), navigation);
    // Comparing the whole list fixes the order of the buttons as well as the absence of the
    // recognition entry.
    EXPECT_EQ(driver.alertButtonTitles(), (std::vector<std::string>{OVUtils::kSaveToAlbumTitle, "取消"}));
    // The first menu has to be gone before the second opens, so that the titles read next belong
    // to the second picture.
    ASSERT_TRUE(driver.pressAlertButton("取消"));
    OVUtils::recognizedImage(qrPicture("http://127.0.0.1/x"), navigation);
    EXPECT_EQ(driver.alertButtonTitles(),
              (std::vector<std::string>{OVUtils::kSaveToAlbumTitle, OVUtils::kRecognizeQRTitle, "取消"}));
    ASSERT_TRUE(driver.pressAlertButton("取消"));
    // Finding a code only adds a menu entry. Nothing is opened until that entry is pressed, so the
    // root screen is still alone.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(AppUtilsTest, RouterTakesWhatItKnows) {
    int before = 0;
    const std::string link = std::string(OVAppInnerJumpHelper::kAppSchemePrefix) + "/personal?uid=5";
    // The last argument is a block for the caller to act before the new screen appears; it must
    // run exactly once.
    OVUtils::recognizedImage(qrPicture(link), navigation, [&] { ++before; });
    ASSERT_TRUE(driver.pressAlertButton(OVUtils::kRecognizeQRTitle));
    EXPECT_EQ(before, 1);
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    const auto top = navigation->topViewController();
    // A screen was pushed, and it is neither of the two web screens used for unknown links, so the
    // app's own router handled the address.
    EXPECT_FALSE(std::dynamic_pointer_cast<OVPersonalCenterViewController>(top));
    EXPECT_FALSE(std::dynamic_pointer_cast<OVHostHtmlVC>(top));
}

// One link and the screen it should open: signedPage is true when OVPersonalCenterViewController
// is expected and false for OVHostHtmlVC.
struct LinkCase {
    const char* name;
    std::string url;
    bool signedPage;
};
// GoogleTest finds this function through the namespace of LinkCase and prints the name and address
// of a failing case instead of the raw bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name << " (" << c.url << ")"; }

class QRLinkScreens : public AppUtilsTest, public ::testing::WithParamInterface<LinkCase> {};

// The signed web view gets the code's text as its address (htmlStr), the
// plain page as its URL (urlStr).
TEST_P(QRLinkScreens, UnknownLinksOpenInTheRightWebScreen) {
    // With no navigation controller passed in, the screen still has to land on the fixture's one,
    // which the size check below confirms.
    OVUtils::recognizedImage(qrPicture(GetParam().url), nullptr);  // the presenting screen's navigation
    ASSERT_TRUE(driver.pressAlertButton(OVUtils::kRecognizeQRTitle));
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    const auto top = navigation->topViewController();
    EXPECT_TRUE(top->hidesBottomBarWhenPushed());
    // Both casts are made up front; the branch then requires the expected one to succeed, and
    // checks that the address went into that screen's own field while the other field stayed
    // empty.
    const auto signedPage = std::dynamic_pointer_cast<OVPersonalCenterViewController>(top);
    const auto plainPage = std::dynamic_pointer_cast<OVHostHtmlVC>(top);
    if (GetParam().signedPage) {
        ASSERT_TRUE(signedPage);
        EXPECT_EQ(signedPage->htmlStr(), GetParam().url);
        EXPECT_EQ(signedPage->urlStr(), "");  // not the member centre
    } else {
        ASSERT_TRUE(plainPage);
        EXPECT_EQ(plainPage->urlStr(), GetParam().url);
        EXPECT_EQ(plainPage->htmlStr(), "");
    }
    testenv::settle();
}

std::vector<LinkCase> qrLinkCases() {
    const std::string domain = kOfficialDomain();
    return {
        {"MakerPage", "http://" + domain + "/member/card?id=1", true},
        {"MakerSubdomain", "https://m." + domain + "/x", domain.find(':') == std::string::npos},
        {"OtherHost", "http://127.0.0.2:9/x", false},
        // The maker's domain anywhere but in the host does not make a page signed.
        {"DomainInQuery", "http://example.invalid/?next=" + domain, false},
        {"DomainAsUser", "http://" + domain + "@example.invalid/", false},
        {"NotALink", "今晚八点开黑", false},
    };
}

// The case name becomes the end of the test's name. GoogleTest accepts only letters, digits and
// underscores there and needs each name to be unique, so a new case has to follow that.
INSTANTIATE_TEST_SUITE_P(Links, QRLinkScreens, ::testing::ValuesIn(qrLinkCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppUtilsTest, SavingFromTheMenuWritesToTheAlbum) {
    OVUtils::recognizedImage(plainPicture(), navigation);
    ASSERT_TRUE(driver.pressAlertButton(OVUtils::kSaveToAlbumTitle));
    // The save reports its result through the main run loop, so the due work must run before the
    // album and the message are checked.
    RunLoop::main().runDue();
    EXPECT_EQ(PhotoAlbum::savedPictures().size(), 1u);
    EXPECT_TRUE(driver.findByText(OVUtils::kSaveSucceededText));
}

TEST_F(AppUtilsTest, SaveResultGoesToTheSecondToLastWindow) {
    // A second visible window above the fixture's key window, so that the last window and the one
    // before it are different.
    auto upper = New<UIWindow>();
    upper->setWindowLevel(UIWindowLevelNormal + 1);
    upper->setHidden(false);
    // Calls the completion directly, without a real save. An error selects the failure text; a
    // null error selects the success text, as the viewer test below shows.
    OVUtils::imageSavedToPhotosAlbum(NSError::make("d", 1, "x"));
    const auto windows = UIApplication::sharedApplication()->windows();
    // Has to stop the test when it fails, because the subtraction below would wrap around with
    // fewer than two windows.
    ASSERT_GE(windows.size(), 2u);
    // This driver is bound to the one window, so a message shown in the top window would not be
    // found.
    UITestDriver inWindow(windows[windows.size() - 2]);
    EXPECT_TRUE(inWindow.findByText(OVUtils::kSaveFailedText));
}

TEST_F(AppUtilsTest, SaveWithoutAlbumSaysSo) {
    // The menu still offers saving when there is no album; the user learns of it from the failure
    // message after pressing the button.
    UIImagePickerController::setSavedPhotosAlbumAvailable(false);
    OVUtils::recognizedImage(plainPicture(), navigation);
    ASSERT_TRUE(driver.pressAlertButton(OVUtils::kSaveToAlbumTitle));
    RunLoop::main().runDue();
    EXPECT_TRUE(driver.findByText(OVUtils::kSaveFailedText));
}

// nameTimes decides whether the user still has the default name: with 0 the hint is due, with 1 it
// is not.
void signInCommunityUser(std::int64_t uid, std::int64_t nameTimes) {
    auto user = New<OVPostLoginUserInfo>();
    user->uid = uid;
    user->nameTimes = nameTimes;
    OVPostApiData::sharedInstance()->setUserInfo(user);
}

TEST_F(AppUtilsTest, RenameHintOncePerUserAndOnlyForDefaultNames) {
    EXPECT_FALSE(OVUtils::judgeShouldTipChangeNameAtNavigationController(navigation, nullptr));  // nobody signed in
    signInCommunityUser(501, 1);
    EXPECT_FALSE(OVUtils::judgeShouldTipChangeNameAtNavigationController(navigation, nullptr));  // renamed already
    signInCommunityUser(502, 0);
    int declined = 0;
    // A result of true means the hint was put up. The block belongs to its cancel button and runs
    // only when that is pressed.
    EXPECT_TRUE(OVUtils::judgeShouldTipChangeNameAtNavigationController(navigation, [&] { ++declined; }));
    EXPECT_EQ(driver.alertMessage(), OVUtils::kRenameHint);
    ASSERT_TRUE(driver.pressAlertButton("取消"));
    EXPECT_EQ(declined, 1);
    // User 502 still has the default name, but the hint was already given, so neither an alert nor
    // a second question is due.
    EXPECT_FALSE(OVUtils::judgeShouldTipChangeNameAtNavigationController(navigation, nullptr));
    // Another user still gets it once; the confirm button opens the nickname editor.
    signInCommunityUser(503, 0);
    EXPECT_TRUE(OVUtils::judgeShouldTipChangeNameAtNavigationController(navigation, nullptr));
    const auto titles = driver.alertButtonTitles();
    // The confirm button is taken by position, so the size must be certain before the second title
    // is used.
    ASSERT_EQ(titles.size(), 2u);
    ASSERT_TRUE(driver.pressAlertButton(titles[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<OVPersonalNameViewController>(navigation->topViewController()));
}

TEST_F(AppUtilsTest, PhotoViewerClosesBeforeTheCodesScreenIsPushed) {
    PhotoBrowser_OVAdd::install();
    // The viewer opens at index 1, the picture with the code; the plain one before it makes sure
    // the picture pressed is the one that is read.
    auto browser = New<PhotoBrowser>(std::vector<Ref<UIImage>>{plainPicture(), qrPicture("http://127.0.0.2/p")}, 1);
    browser->show();
    EXPECT_EQ(PhotoBrowser_OVAdd::toolbar(*browser), browser->toolbar());
    // Whether the browser was still up when the code's screen was pushed.
    struct PushWatch : UINavigationControllerDelegate {
        std::function<void()> onShow;
        void navigationControllerWillShowViewController(UINavigationController&, UIViewController&, bool) override {
            onShow();
        }
    };
    // Stays empty until a push is seen. The later comparison with false therefore fails both when
    // no screen was pushed and when the viewer was still up at that moment.
    std::optional<bool> shownAtPush;
    auto watch = std::make_shared<PushWatch>();
    watch->onShow = [&] { shownAtPush = browser->isShown() || browser->view()->superview() != nullptr; };
    // Set after the fixture has installed its root screen, so the push that is watched is the one
    // from the code.
    navigation->setDelegate(watch);
    ASSERT_TRUE(driver.longPress(browser->photoViews()[1]));
    ASSERT_TRUE(driver.pressAlertButton(OVUtils::kRecognizeQRTitle));
    EXPECT_EQ(shownAtPush, false);
    // Closing has to undo the rest of the viewer too: its toolbar must be off the screen and the
    // status bar visible again, or they would spoil the screen just pushed.
    EXPECT_EQ(browser->toolbar()->superview(), nullptr);
    EXPECT_FALSE(UIApplication::sharedApplication()->isStatusBarHidden());
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

// A picture saved from the viewer says so over the viewer; the message takes
// no tap: "关闭" under it still closes the viewer, for each way a save ends.
TEST_F(AppUtilsTest, TheSaveMessageLetsATapOnTheViewersCloseThrough) {
    PhotoBrowser_OVAdd::install();
    for (const bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "failed" : "saved");
        auto browser = New<PhotoBrowser>(std::vector<Ref<UIImage>>{plainPicture()}, 0);
        browser->show();
        OVUtils::imageSavedToPhotosAlbum(failed ? NSError::make("d", 1, "x") : nullptr);
        // Waits for the length of the message's animation before looking for it, so the tap is
        // tried while the message is on screen.
        driver.wait(ProgressHUD::kAnimationDuration);
        ASSERT_TRUE(driver.findByText(failed ? OVUtils::kSaveFailedText : OVUtils::kSaveSucceededText));
        ASSERT_TRUE(driver.tapText(PhotoBrowser::kCloseTitle));
        EXPECT_FALSE(browser->isShown());
        EXPECT_EQ(browser->view()->superview(), nullptr);
        testenv::settle();
    }
}

TEST_F(AppUtilsTest, ArchivedUserDefaultsRoundTrip) {
    auto utils = New<OVUtils>();
    utils->setDictionaryToUserDefault(New<ValueObject>(Value{{"uid", 77}, {"name", "默认昵称"}}), "k");
    // The stored value comes back as a general object, so the cast also checks that its type
    // survived archiving. The comparison below covers a number and a Chinese text.
    auto back = std::dynamic_pointer_cast<ValueObject>(utils->getDictionaryFromUserDefaultWithKey("k"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->value, (Value{{"uid", 77}, {"name", "默认昵称"}}));
    EXPECT_FALSE(utils->getDictionaryFromUserDefaultWithKey("absent"));
}

TEST_F(AppUtilsTest, BundleJsonAndZoneTime) {
    const auto folder = Sandbox::root() / "JsonBundle";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "good.json") << R"({"a": [1, 2]})";
    std::ofstream(folder / "bad.json") << R"({"a": [1, )";
    // Makes the prepared folder the main bundle, since the reader takes only a name and adds the
    // folder and the .json ending itself.
    NSBundle::setMainBundlePath(folder.string());
    Value value;
    ASSERT_TRUE(OVUtils::readBundleJsonWithName("good", &value));
    EXPECT_EQ(value["a"].size(), 2u);
    // bad.json is cut off inside its array. Broken content and a missing file are reported alike,
    // by returning false.
    EXPECT_FALSE(OVUtils::readBundleJsonWithName("bad", &value));
    EXPECT_FALSE(OVUtils::readBundleJsonWithName("absent", &value));

    auto date = OVUtils::formateZoneTime("2016-03-05T08:07:09.250+0800");
    ASSERT_TRUE(date);
    // 08:07:09.250 at +0800 is 00:07:09.25 UTC. Midnight of 5 March 2016 is 1457136000, and 7
    // minutes and 9.25 seconds add 429.25. Ignoring the zone would be off by 28800 seconds, and
    // dropping the milliseconds would lose the .25.
    EXPECT_DOUBLE_EQ(date->timeIntervalSince1970(), 1457136429.25);
    // A text without the "T", the seconds and the zone is rejected with a null date instead of
    // being read in part.
    EXPECT_FALSE(OVUtils::formateZoneTime("2016-03-05 08:07"));
}

}  // namespace
