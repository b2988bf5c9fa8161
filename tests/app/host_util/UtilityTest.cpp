// The host toolbox: measuring, validation, alerts, factories, dates, network
// facts and image masks.
#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/NSTimeZone.h"
#include "network/Reachability.h"
#include "support/TestEnvironment.h"
#include "uikit/AlertPanelView.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"
#include "network/settings/DeploymentSettings.h"
#include "support/servers/ClosedLoopbackPort.h"
#include "support/servers/HttpTestServer.h"
#include "util/CommonMethod.h"
#include "util/Utility.h"

namespace {

// The initializer runs while static objects are set up, so the hook is in place before the first
// test starts. It covers the shared objects that the tests below alter, such as the network
// status, the probe host setting and the screen's bounds and scale. A test that changes another
// singleton needs it added here. The cast to void in the first test merely marks the constant as
// used.
const bool registered = [] {
    testenv::addResetHook([] {
        Reachability::shared()->resetForTesting();
        DeploymentSettings::shared().reload();
        UIScreen::resetForTesting();
        UIApplication::resetForTesting();
    });
    return true;
}();

TEST(UtilityTextTest, CountsAndMeasures) {
    (void)registered;
    EXPECT_EQ(Utility::CountUnicodeByteNumber(""), 0);
    // Counting goes by UTF-16 unit: up to 128 counts 1, above that 2. So "a中" is 1 + 2 = 3, and an
    // emoji, being a surrogate pair, is 2 + 2 = 4, which happens to match its UTF-8 length.
    EXPECT_EQ(Utility::CountUnicodeByteNumber("a中"), 3);
    EXPECT_EQ(Utility::CountUnicodeByteNumber("\u0080"), 1);  // 128 itself counts 1
    EXPECT_EQ(Utility::CountUnicodeByteNumber("\u0081"), 2);
    EXPECT_EQ(Utility::CountUnicodeByteNumber("😀"), 4);  // two UTF-16 units
    EXPECT_EQ(Utility::trim("  x \n"), "x");
    auto font = UIFont::systemFontOfSize(14);
    const CGSize one = Utility::getStringSize("一行", font, {200, 1000});
    const CGSize many = Utility::getStringSize(std::string(200, 'w'), font, {100, 1000});
    // The height must already be a whole number, so that rounding it up changes nothing.
    EXPECT_EQ(one.height, std::ceil(one.height));
    EXPECT_LE(many.width, 100);
    // 200 letters cannot fit in a width of 100, so the text wraps to well over three lines.
    EXPECT_GT(many.height, one.height * 3);
}

TEST(UtilityValidationTest, Patterns) {
    struct Case {
        // A plain function pointer lets one table drive validators that share a signature.
        bool (*check)(std::string_view);
        const char* text;
        bool valid;
    };
    // User names are measured in characters: the seven Chinese characters pass although they take
    // 21 bytes, while 16 Latin letters are too many and 5 too few. For numbers a leading zero is
    // accepted just before a decimal point, so "0.5" passes and "012" does not, and zero itself
    // fails in both spellings.
    for (const auto& [check, text, valid] : {
             Case{Utility::ValidateEmail, "someone@example.com", true},
             Case{Utility::ValidateEmail, "a.b+c@mail.example.cn", true},
             Case{Utility::ValidateEmail, "no-at.example.com", false},
             Case{Utility::ValidateEmail, "x@y.toolongtld", false},
             Case{Utility::ValidateCNMobile, "13812345678", true},
             Case{Utility::ValidateCNMobile, "1381234567", false},
             Case{Utility::ValidateCNMobile, "23812345678", false},
             Case{Utility::ValidateCNMobile, "1381234567a", false},
             Case{Utility::ValidateUserName, "abcdef", true},
             Case{Utility::ValidateUserName, "中文用户名六个", true},
             Case{Utility::ValidateUserName, "abcde", false},
             Case{Utility::ValidateUserName, "abcdefghijklmnop", false},
             Case{Utility::isOpsitiveNumber, "12", true},
             Case{Utility::isOpsitiveNumber, "12.50", true},
             Case{Utility::isOpsitiveNumber, "0.5", true},
             Case{Utility::isOpsitiveNumber, "0", false},
             Case{Utility::isOpsitiveNumber, "012", false},
             Case{Utility::isOpsitiveNumber, "-3", false},
             Case{Utility::isOpsitiveNumber, "0.0", false},
         }) {
        EXPECT_EQ(check(text), valid) << text;
    }
}

// Keeps the button index of each dismissal in order, so a test can check both how often an alert
// closed and with which index.
class AlertRecorder : public UIAlertViewDelegate {
public:
    void alertViewDidDismissWithButtonIndex(UIAlertView&, std::size_t index) override { dismissed.push_back(index); }
    std::vector<std::size_t> dismissed;
};

TEST(UtilityAlertTest, TimedAlertDismissesItselfAfterTheDelay) {
    auto window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    window->makeKeyAndVisible();
    auto recorder = std::make_shared<AlertRecorder>();
    auto alert = Utility::customAlertWithMsg("已保存", recorder, 2.0f);
    ASSERT_TRUE(AlertPanelView::visiblePanel());
    EXPECT_EQ(AlertPanelView::visiblePanel()->message(), "已保存");
    EXPECT_TRUE(AlertPanelView::visiblePanel()->buttonTitles().empty());
    // 1.9 seconds stay short of the 2-second delay; the further 0.2 bring the total to 2.1 and
    // carry the loop past it.
    RunLoop::main().advance(1.9);
    EXPECT_TRUE(alert->isVisible());
    RunLoop::main().advance(0.2);
    EXPECT_FALSE(alert->isVisible());
    // The alert has no buttons, yet its timed dismissal reports index 0 to the delegate, exactly
    // once.
    EXPECT_EQ(recorder->dismissed, std::vector<std::size_t>{0});

    // The untitled variant does carry a button, and its title is an empty text.
    auto ok = Utility::customAlertWithMsgNoTitle("完成", recorder);
    auto panel = AlertPanelView::visiblePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->title(), "");
    EXPECT_EQ(panel->buttonTitles(), std::vector<std::string>{"好的"});
}

TEST(UtilityFactoryTest, ButtonsAndLabels) {
    auto owner = New<NSObject>();
    int taps = 0;
    // The handler holds taps by reference, so the buttons built from this target must not fire
    // after the test returns.
    Utility::Target target{owner, [&](UIControl&, UIEvent*) { ++taps; }};
    auto plain = Utility::customButton(target, "", "", {1, 2, 30, 40}, "", 5);
    EXPECT_EQ(plain->buttonType(), UIButtonType::Custom);
    EXPECT_EQ(plain->tag(), 5);
    EXPECT_EQ(plain->frame().size.height, 40);
    // Sending the event directly runs the registered action without a simulated touch.
    plain->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(taps, 1);
    auto titled = Utility::customButtonNormalBackgroundImage(target, "", "", {0, 0, 10, 10}, "确定", 6);
    // This factory yields a System button, where customButton above gave a Custom one.
    EXPECT_EQ(titled->buttonType(), UIButtonType::System);
    EXPECT_EQ(titled->titleForState(UIControlStateNormal), "确定");
    // Without a target no action is added.
    auto inert = Utility::customButton(Utility::Target{}, "", "", {0, 0, 10, 10}, "", 0);
    EXPECT_EQ(inert->actionCount(UIControlEventTouchUpInside), 0u);

    // The last two arguments are tags, first the button's (9), then the inner label's (10). The
    // label is reachable from outside through its tag, so the two must differ for the lookup to be
    // clear.
    auto labelled = Utility::customButtonWithLabel(target, "", "", {0, 0, 100, 40}, {5, 5, 90, 30}, "进入", 15,
                                                   UIColor::redColor(), 9, 10);
    // viewWithTag returns a general view; the cast gives null if tag 10 sits on something other
    // than a label, and the assertion then stops the test before it is used.
    auto inner = std::dynamic_pointer_cast<UILabel>(labelled->viewWithTag(10));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->text(), "进入");
    EXPECT_EQ(inner->font()->fontName(), "Heiti TC");
    EXPECT_EQ(inner->textAlignment(), NSTextAlignment::Center);
    EXPECT_EQ(labelled->tag(), 9);

    auto padded = Utility::customButtonWithLabelPadding(target, "", "", {0, 0, 100, 40}, "左", 12, 3);
    ASSERT_EQ(padded->subviews().empty(), false);

    auto label = Utility::customLabel({0, 0, 50, 20}, "文字", 13, UIColor::blackColor(), UIColor::whiteColor());
    // Zero lines means no limit, so the label may wrap as far as its frame allows.
    EXPECT_EQ(label->numberOfLines(), 0);
    EXPECT_EQ(label->lineBreakMode(), NSLineBreakMode::ByCharWrapping);
    EXPECT_EQ(label->font()->pointSize(), 13);
}

TEST(UtilityFactoryTest, TitleViewsAndContentSizeFollowTheScreen) {
    UIScreen::mainScreen()->setBounds({0, 0, 375, 667});
    auto title = Utility::getTitleView("标题");
    EXPECT_EQ(title->frame().origin.x, 70);
    // 235 is the screen width less the left offset on both sides: 375 - 2 * 70.
    EXPECT_EQ(title->frame().size.width, 235);
    EXPECT_EQ(title->frame().size.height, 44);
    EXPECT_EQ(title->font()->pointSize(), 20);
    // The width starts from a fixed 320, not from the 375 set above: 320 - 2 * 57 = 206.
    EXPECT_EQ(Utility::getOnlyLeftTitleView("标题")->frame().size.width, 320 - 2 * (42 + 15));
    EXPECT_EQ(Utility::getContentWidth(), 375.0f);
    // The content height is 64 less than the screen height: 667 - 64 = 603.
    EXPECT_EQ(Utility::getContentHeight(), 603.0f);
}

class UtilityDateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected texts depend on the local day, so the zone is fixed along with the clock. A
        // failed assertion here is fatal and keeps the test body from running.
        ASSERT_TRUE(NSTimeZone::setDefaultTimeZone("Asia/Shanghai"));
        // 2026-03-15 10:00 in Beijing.
        RunLoop::main().useVirtualClock(1773540000);
    }
};

TEST_F(UtilityDateTest, ShortDisplayTexts) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Today shows the time alone, and the neighbouring days get a word before it. Other days show
    // month and day without leading zeros, and the year is dropped, so 15 March 2025 reads "3/15"
    // and not as today. Fourteen digits lose their seconds; texts of 6 or 11 digits come back
    // unchanged.
    for (const auto& [text, expected] :
         {Case{"202603151008", "10:08"}, Case{"202603140807", "昨天||08:07"}, Case{"202603162359", "明天||23:59"},
          Case{"202603050807", "3/5||08:07"}, Case{"202604150807", "4/15||08:07"},
          Case{"202503150807", "3/15||08:07"}, Case{"20260315100830", "10:08"}, Case{"201603", "201603"},
          Case{"20260315100", "20260315100"}}) {
        EXPECT_EQ(Utility::convertDateString(text), expected) << text;
    }
}

TEST_F(UtilityDateTest, FormattingAndParsing) {
    const NSDate date = NSDate::now();
    // The pieces are 2026, 03, 74, 10, 00, 00 and 000: the day is 31 + 28 + 15 = 74, and the last
    // three digits are milliseconds.
    EXPECT_EQ(Utility::strFromDate(date), "20260374100000000");  // DD: day 74 of the year
    EXPECT_EQ(Utility::getCurrentDateStringOfBeijing(date, "yyyy-MM-dd HH:mm"), "2026-03-15 10:00");
    EXPECT_EQ(Utility::formatDateToString("2026-03-15", "yyyy-MM-dd", "dd/MM"), "15/03");
    // Empty input gives an empty text, while input that does not match the pattern gives nullopt;
    // callers have to tell the two apart.
    EXPECT_EQ(Utility::formatDateToString("", "yyyy-MM-dd", "dd/MM"), "");
    EXPECT_EQ(Utility::formatDateToString("not a date", "yyyy-MM-dd", "dd/MM"), std::nullopt);
    ASSERT_TRUE(Utility::NSStringDateToNSDate("2026-03-15 10:00", "yyyy-MM-dd HH:mm"));
    // The pattern has no seconds, so the round trip is exact because the clock was set to a full
    // minute.
    EXPECT_EQ(Utility::NSStringDateToNSDate("2026-03-15 10:00", "yyyy-MM-dd HH:mm")->timeIntervalSince1970(),
              date.timeIntervalSince1970());
}

TEST(UtilityNetworkTest, ReachabilityDecides) {
    // A local server plays the probe host, so the outcome does not depend on the machine's own
    // connection. It is held by pointer so that it can be taken down in the middle of the test.
    auto probe = std::make_unique<testsupport::HttpTestServer>();
    const std::string probeHost = "127.0.0.1:" + std::to_string(probe->port());
    DeploymentSettings::shared().setString(-1, "reachabilityProbeHost", probeHost);
    EXPECT_TRUE(CommonMethod::hasNetwork());
    EXPECT_TRUE(Utility::isNetworkEnabled());
    // The status moves to mobile data while the probe still answers, which must count as a network
    // too.
    Reachability::shared()->setStatus(NetworkStatus::ReachableViaWWAN);
    EXPECT_TRUE(CommonMethod::hasNetwork());
    // The probe host down: no network, though the device is on one. (A port
    // merely let go could be taken at once by another test process's server.)
    probe.reset();
    const testsupport::ClosedLoopbackPort down;
    DeploymentSettings::shared().setString(-1, "reachabilityProbeHost", "127.0.0.1:" + std::to_string(down.port()));
    EXPECT_FALSE(CommonMethod::hasNetwork());
    probe = std::make_unique<testsupport::HttpTestServer>();
    // The new server has its own port, so the setting must be written again before the next check.
    DeploymentSettings::shared().setString(-1, "reachabilityProbeHost", "127.0.0.1:" + std::to_string(probe->port()));
    EXPECT_TRUE(CommonMethod::hasNetwork());
    // The device off the network: no probe is needed to say no.
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    // The probe server is still up here, so the answer can come from the device status alone.
    EXPECT_FALSE(CommonMethod::hasNetwork());
    EXPECT_FALSE(Utility::isNetworkEnabled());
    EXPECT_TRUE(Utility::fetchSSIDInfo().is_null());
    // An address text is given even while the device counts as off the network.
    EXPECT_FALSE(Utility::getAddress().empty());
}

TEST(UtilityImageTest, MaskWithSlantedRightEdge) {
    // At scale 1 a point is one pixel, which keeps the sampled coordinates below the same as those
    // of the 40 by 20 source.
    UIScreen::mainScreen()->setScale(1);
    // Four bytes per pixel, all 255, so any zero found after masking comes from the mask.
    std::vector<std::uint8_t> px(40 * 20 * 4, 255);
    auto image = UIImage::imageWithPixels(40, 20, std::move(px));
    auto masked = Utility::maskImage(image, 1.0f);
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->pixelWidth(), 40);
    EXPECT_EQ(masked->pixelAt(30, 1) & 0xFF, 255u);   // near the top right: kept
    EXPECT_EQ(masked->pixelAt(38, 18) & 0xFF, 0u);    // bottom right cut away
    // Same row as the pixel cut away above but far to the left: the cut takes the right edge, not
    // the whole bottom.
    EXPECT_EQ(masked->pixelAt(5, 18) & 0xFF, 255u);
    EXPECT_FALSE(Utility::maskImage(nullptr, 1.0f));
}

}  // namespace

// Each text fails in its own way: no text, no host, an empty port, a port that is not a number,
// one above 65535, an IPv6 address without brackets, an unclosed bracket, and a stray character
// after the bracket. Each must simply read as no network.
TEST(UtilityNetworkTest, ProbeHostTextsThatNameNoHostAreNotReachable) {
    for (const char* text : {"", ":80", "127.0.0.1:", "127.0.0.1:http", "127.0.0.1:70000", "::1", "[::1", "[::1]x"}) {
        DeploymentSettings::shared().setString(-1, "reachabilityProbeHost", text);
        EXPECT_FALSE(CommonMethod::hasNetwork()) << text;
    }
}
