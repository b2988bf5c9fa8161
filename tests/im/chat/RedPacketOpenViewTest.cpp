// The red-packet card on its own: its size and the open button's place by
// device class, the open and out-of-date forms, the avatar placeholder, a
// wish of several lines, the opening animation and the one open per card.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/chat/OVRedPacketOpenView.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "core/RunLoop.h"
#include "render/ViewRenderer.h"
#include "support/TestEnvironment.h"
#include "uikit/AlertContainerController.h"
#include "uikit/UIButton.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

// The fixture changes process-wide state, the current device, its derived class and the main
// screen's bounds, so a test has to pick its device before it makes a card. A test that picks none
// runs as the 375 by 667 phone from SetUp.
class RedPacketOpenViewTest : public ::testing::Test {
protected:
    void SetUp() override { useDevice("iPhone7,2", 375, 667); }
    // Undoes the changes to the shared singletons; without it the last test's phone and screen
    // size would carry over into whichever test runs next in the process.
    void TearDown() override {
        UIDevice::resetForTesting();
        UIDevice_Category::resetForTesting();
        UIScreen::mainScreen()->setBounds(savedScreen);
    }
    void useDevice(const std::string& model, double width, double height) {
        UIDevice::currentDevice()->setModelIdentifier(model);
        // Comes after the new model is set, so that no device class held for the former model is
        // used for the next card.
        UIDevice_Category::resetForTesting();
        UIScreen::mainScreen()->setBounds(CGRect{0, 0, width, height});
    }
    static Ref<OVChatMessageEntity> packet(const std::string& wish) {
        auto message = New<OVChatMessageEntity>();
        message->msgType = OVChatMessageEntity::kTypeRedPacket;
        message->msgContent = wish;
        message->md5 = "5e7c2a90d41b4f86a3c19e0b27d6f418";
        return message;
    }
    static Ref<OVChatUserInfoEntity> sender(const std::string& avatar) {
        auto info = New<OVChatUserInfoEntity>();
        info->nickname = "星野";
        info->avatar = avatar;
        return info;
    }
    // Builds a filled card without a window. The out-of-date flag goes in before setMessage
    // because filling the card fixes its form, and the layout pass at the end makes the frames
    // readable at once. The rectangle passed in is empty, since the card takes its size from the
    // device.
    Ref<OVRedPacketOpenView> card(bool outOfDate, const std::string& wish = "开黑快乐") {
        auto view = New<OVRedPacketOpenView>(CGRect());
        view->setIsOutOfDate(outOfDate);
        view->setMessage(packet(wish), sender(""));
        view->layoutIfNeeded();
        return view;
    }
    // The card shown as the conversation shows it: in an alert container on a window.
    Ref<AlertContainerController> present(const Ref<OVRedPacketOpenView>& view) {
        // Held by the fixture rather than by a local, so the window outlives this call while the
        // test goes on to find and tap buttons in it.
        window = New<UIWindow>();
        auto root = New<UIViewController>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        auto alert = New<AlertContainerController>(view);
        alert->setDismissesOnTapOutside(true);
        alert->setTopDistance(OVRedPacketOpenView::containerTopDistance());
        root->presentViewController(alert, false);
        // Moves the run loop on by half a second so that the presentation's pending work is done
        // before a test looks for anything on the screen.
        RunLoop::main().advance(0.5);
        return alert;
    }

    // Initialised when the fixture is constructed, which is before SetUp replaces the bounds, so
    // it holds the size TearDown has to put back.
    CGRect savedScreen = UIScreen::mainScreen()->bounds();
    Ref<UIWindow> window;
};

TEST_F(RedPacketOpenViewTest, SizeAndButtonFollowTheDeviceClass) {
    struct Case {
        const char* model;
        double width;
        double height;
        double cardHeight;
        // Distance from the button's bottom edge to the card's bottom edge.
        double buttonInset;
        double top;
    };
    // The two scaled rows stretch the 568-point figures by the screen's height: at 667 the card
    // loses 200 * 667 / 568, about 234.9, leaving about 432.1, and the inset is about 98.6. The
    // last row uses 200 and 84 unscaled, so a tall screen alone does not bring scaling: 812 - 200
    // = 612.
    const std::vector<Case> cases = {
        {"iPhone4,1", 320, 480, 380, 40, 50},                                    // 3.5-inch: 100 off
        {"iPhone6,1", 320, 568, 368, 50, 100},                                   // 4-inch: 200 off
        {"iPhone7,2", 375, 667, 667 - 200.0 * 667 / 568, 84.0 * 667 / 568, 100},  // 4.7-inch, scaled
        {"iPhone7,1", 414, 736, 736 - 200.0 * 736 / 568, 84.0 * 736 / 568, 100},  // 5.5-inch, scaled
        {"x86_64", 375, 812, 612, 84, 100},                                      // any other class
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        useDevice(c.model, c.width, c.height);
        auto view = card(false);
        EXPECT_DOUBLE_EQ(view->frame().size.width, c.width - 48);
        // The scaled heights are not whole numbers, so a small tolerance absorbs rounding from a
        // different order of arithmetic.
        EXPECT_NEAR(view->frame().size.height, c.cardHeight, 1e-9);
        EXPECT_NEAR(view->frame().size.height - view->openView()->frame().maxY(), c.buttonInset, 1e-9);
        EXPECT_DOUBLE_EQ(view->openView()->frame().size.width, 112);
        EXPECT_DOUBLE_EQ(view->openView()->frame().midX(), view->frame().size.width / 2);
        EXPECT_DOUBLE_EQ(OVRedPacketOpenView::containerTopDistance(), c.top);
    }
}

TEST_F(RedPacketOpenViewTest, TheTwoFormsAreFixedWhenFilled) {
    auto open = card(false);
    EXPECT_EQ(open->nameLabel()->text(), "星野");
    EXPECT_EQ(open->messageLabel()->text(), "开黑快乐");
    EXPECT_FALSE(open->openView()->isHidden());
    EXPECT_FALSE(open->desLabel()->isHidden());
    EXPECT_EQ(open->desLabel()->text(), OVRedPacketOpenView::kDescriptionText);
    EXPECT_EQ(open->tipLabel()->text(), "拆红包");
    EXPECT_DOUBLE_EQ(open->avatarView()->frame().size.width, 60);
    EXPECT_DOUBLE_EQ(open->avatarView()->frame().minY(), 20);
    // Marking it out of date afterwards does not change what is shown.
    open->setIsOutOfDate(true);
    EXPECT_FALSE(open->openView()->isHidden());

    // In the late form the wish gives way to the fixed out-of-date text, while the sender's name
    // stays.
    auto late = card(true);
    EXPECT_EQ(late->messageLabel()->text(), OVRedPacketOpenView::kOutOfDateText);
    EXPECT_TRUE(late->openView()->isHidden());
    EXPECT_TRUE(late->desLabel()->isHidden());
    EXPECT_EQ(late->nameLabel()->text(), "星野");
}

TEST_F(RedPacketOpenViewTest, AnEmptyAvatarShowsThePlaceholderAndALongWishWraps) {
    auto view = card(false, "今晚八点老地方集合，不见不散，红包拿去买个新皮肤，祝你把把超神一路连胜到最强王者");
    const auto placeholder = UIImage_Orvyn::ovImageNamed("personal_default_profile");
    const auto shown = view->avatarView()->image();
    ASSERT_TRUE(placeholder && shown);
    EXPECT_EQ(shown->pixelWidth(), placeholder->pixelWidth());
    // Half the width serves as both x and y, so the placeholder must be taller than half its
    // width. Comparing width and centre pixel works even if the view holds a different image
    // object.
    const int middle = placeholder->pixelWidth() / 2;
    EXPECT_EQ(shown->pixelAt(middle, middle), placeholder->pixelAt(middle, middle));
    // Zero is UIKit's value for no limit on the number of lines.
    EXPECT_EQ(view->messageLabel()->numberOfLines(), 0);
    // The one-line name serves as the measure: a height over one and a half times its own means
    // that the wish wrapped.
    EXPECT_GT(view->messageLabel()->frame().size.height, view->nameLabel()->frame().size.height * 1.5);
    EXPECT_DOUBLE_EQ(view->messageLabel()->frame().minX(), 5);
    // Five points stay free on either side: on this phone the card is 375 - 48 = 327 wide and the
    // wish 317.
    EXPECT_DOUBLE_EQ(view->messageLabel()->frame().size.width, view->frame().size.width - 10);
}

// On the short cards of the smaller phones a wish of several lines reached
// the open button's place: the button keeps below the wish, the card grows
// to hold it and still ends on the screen.
TEST_F(RedPacketOpenViewTest, TheOpenButtonKeepsBelowAWishOfSeveralLines) {
    struct Case {
        const char* model;
        double width;
        double height;
    };
    const Case cases[] = {{"iPhone4,1", 320, 480}, {"iPhone8,4", 320, 568}, {"iPhone8,1", 375, 667},
                          {"iPhone8,2", 414, 736}};
    const std::uint32_t buttonOrange = 0xff981dff;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        useDevice(c.model, c.width, c.height);
        auto view = card(false, "今晚八点老地方集合，不见不散，红包拿去买个新皮肤，祝你把把超神");
        const CGRect wish = view->messageLabel()->frame();
        const CGRect button = view->openView()->frame();
        // Guards the checks below: a wish that fitted on one line would pass them without testing
        // anything.
        EXPECT_GT(wish.height(), view->nameLabel()->frame().height() * 1.5) << "the wish takes several lines";
        EXPECT_GE(button.minY(), wish.maxY());
        EXPECT_LE(button.maxY(), view->frame().height());
        EXPECT_GE(view->frame().height(), OVRedPacketOpenView::cardSize().height);
        // Bounds how far the card may grow. On the 320 by 568 phone a short wish gives 100 + 368 =
        // 468, which leaves 100 points for growth.
        EXPECT_LE(OVRedPacketOpenView::containerTopDistance() + view->frame().height(), c.height);
        // Drawn: none of the button's orange lies on the wish.
        auto image = ViewRenderer::renderToImage(view, 1);
        ASSERT_TRUE(image);
        int orangeOnWish = 0, orange = 0;
        for (int y = 0; y < image->pixelHeight(); ++y) {
            for (int x = 0; x < image->pixelWidth(); ++x) {
                // Only exact matches count, so edge pixels blended with the background are left
                // out.
                if (image->pixelAt(x, y) != buttonOrange) continue;
                ++orange;
                // Rendering at scale 1 makes one pixel one point, so a pixel's centre can be
                // tested directly against the label's frame.
                if (wish.contains(CGPoint{x + 0.5, y + 0.5})) ++orangeOnWish;
            }
        }
        // Without this floor, a button that was missing or drawn in another colour would satisfy
        // the zero overlap below.
        EXPECT_GT(orange, 5000) << "the button is drawn";
        EXPECT_EQ(orangeOnWish, 0);
    }
}

TEST_F(RedPacketOpenViewTest, TheOpenTapAnimatesAndRunsTheActionOnce) {
    auto view = card(false);
    int opens = 0;
    view->setTapToOpenRedPacket([&] { ++opens; });
    present(view);
    UITestDriver driver;
    auto button = driver.findByAccessibilityIdentifier(OVRedPacketOpenView::kOpenButtonId);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->accessibilityLabel(), "拆红包");
    ASSERT_TRUE(driver.tap(button));
    // Checked before the animation is awaited: the action runs on the tap and does not wait for
    // the frames to load or play.
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(view->tipLabel()->isHidden());
    // The animation comes from the bundle's GIF file and plays in place of the button.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return view->openView()->isAnimating(); }, 5));
    EXPECT_GT(view->openView()->animationImages().size(), 1u);
    // The tap's result is ignored on purpose, as the button may or may not still accept it; what
    // matters is that the count stays at one.
    driver.tap(button);
    EXPECT_EQ(opens, 1) << "a second tap while the claim runs claims nothing more";
}

TEST_F(RedPacketOpenViewTest, OutOfDateTapsDoNothingAndTheCloseButtonClosesTheCard) {
    auto view = card(true);
    int opens = 0;
    view->setTapToOpenRedPacket([&] { ++opens; });
    auto alert = present(view);
    // The button is hidden in this form, so the handler is called directly to show that it refuses
    // by itself and does not rely on the button being out of reach.
    view->tapToOpenRedPacket();
    EXPECT_EQ(opens, 0);
    UITestDriver driver;
    auto close = driver.findByAccessibilityIdentifier(OVRedPacketOpenView::kCloseButtonId);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->accessibilityLabel(), "关闭");
    ASSERT_TRUE(driver.tap(close));
    // Gives the dismissal time to finish; after it the container no longer has a presenting
    // controller.
    RunLoop::main().advance(1.0);
    EXPECT_FALSE(alert->presentingViewController());
    EXPECT_EQ(opens, 0);
}

}  // namespace
