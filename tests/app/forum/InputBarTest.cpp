// The comment box: its geometry, growing with the text while keeping its
// bottom edge, the send button's rule, following the keyboard from a rest
// place below the view, the smiley keyboard switch and the image panel.
#include <gtest/gtest.h>

#include "community/editor/OVPostImageSelectView.h"
#include "core/RunLoop.h"
#include "forum/OVInputBar.h"
#include "support/TestEnvironment.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

// Window and host are members so that they outlive placed(), as the tests go on to use their
// geometry and to drive taps and typing through the window.
class InputBarTest : public ::testing::Test {
protected:
    Ref<UIWindow> window;
    Ref<UIView> host;
    // A bar resting just below a full-screen host view, as screens place it.
    Ref<OVInputBar> placed(Ref<OVInputBar> bar) {
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        // Focus and touches work through a key, visible window, so this comes before a test asks
        // the bar to become first responder.
        window->makeKeyAndVisible();
        host = New<UIView>(window->bounds());
        window->addSubview(host);
        bar->setPlaceHolder("输入回复...");
        bar->setFitWhenKeyboardShowOrHide(true);
        const CGRect f = bar->frame();
        // The origin frame is the place the bar returns to when the keyboard goes. Its top is set
        // to the host's height, so at rest the whole bar lies outside the view.
        bar->setOriginFrame(CGRect{0, host->bounds().height(), f.size.width, f.size.height});
        host->addSubview(bar);
        return bar;
    }
    // Four bytes for each of the 2 x 2 pixels make the 16 bytes.
    Ref<UIImage> picture() { return UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 90)); }
};

TEST_F(InputBarTest, NewBarIsOneRowAndItsPanelWithSendDisabled) {
    auto bar = OVInputBar::inputBarWithImageSelectView();
    // The text row takes 44 points, the 34-point box with 5 above and 5 below it, and the
    // remaining 215 belong to the panel underneath.
    EXPECT_EQ(bar->frame().size.height, 259);
    EXPECT_EQ(bar->frame().size.width, UIScreen::mainScreen()->bounds().width());
    EXPECT_EQ(bar->textView()->frame().origin.y, 5);
    EXPECT_EQ(bar->textView()->frame().size.height, 34);
    // Two buttons left of the text: the image button, then the smiley button.
    EXPECT_EQ(bar->imageButton()->frame().origin.x, 0);
    EXPECT_EQ(bar->keyboardTypeButton()->frame().origin.x, 35);
    EXPECT_EQ(bar->textView()->frame().origin.x, 70);
    EXPECT_EQ(bar->imageSelectView()->frame().origin.y, 44);
    EXPECT_FALSE(bar->sendButton()->isEnabled());

    const struct {
        Ref<OVInputBar> bar;
        CGFloat textX;
    } variants[] = {{OVInputBar::inputBar(), 35}, {OVInputBar::inputBarTextOnly(), 5}};
    for (const auto& v : variants) {
        EXPECT_EQ(v.bar->textView()->frame().origin.x, v.textX);
        EXPECT_FALSE(v.bar->imageSelectView());
    }
    EXPECT_FALSE(OVInputBar::inputBarTextOnly()->keyboardTypeButton());
}

TEST_F(InputBarTest, GrowsUpwardsWithTheTextUpToEightyPointsAndShrinksBack) {
    auto bar = placed(OVInputBar::inputBar());
    // The bar is moved into the view with its bottom at 300 + 259 = 559, the edge that must hold
    // while the height changes.
    bar->setOriginFrame(CGRect{0, 300, bar->frame().size.width, 259});
    const CGFloat bottom = bar->frame().origin.y + bar->frame().size.height;
    bar->setText("一\n二\n三\n四\n五\n六\n七\n八");
    EXPECT_EQ(bar->textView()->frame().size.height, 80);
    // The box grows from 34 to its limit of 80, and the same 46 points are added to the bar: 259 +
    // 46 = 305. To keep the bottom at 559 the top moves up to 254.
    EXPECT_EQ(bar->frame().size.height, 305);
    EXPECT_EQ(bar->frame().origin.y + bar->frame().size.height, bottom);
    // The buttons stay in the middle of the text row.
    EXPECT_EQ(bar->sendButton()->frame().origin.y + 17, 45);
    bar->setText("短");
    EXPECT_EQ(bar->textView()->frame().size.height, 34);
    EXPECT_EQ(bar->frame().size.height, 259);
    EXPECT_EQ(bar->frame().origin.y + bar->frame().size.height, bottom);
}

TEST_F(InputBarTest, SendHandsOverTheTextAndEmptiesTheBox) {
    auto bar = placed(OVInputBar::inputBar());
    std::vector<std::string> sent;
    bar->setDidSendClicked([&](const std::string& text) { sent.push_back(text); });
    UITestDriver driver(window);
    ASSERT_TRUE(bar->becomeFirstResponder());
    // Typing goes through the focused view, unlike setText, so this also covers the update of
    // button and placeholder during real input.
    ASSERT_TRUE(driver.typeText("你好世界啊"));
    EXPECT_TRUE(bar->sendButton()->isEnabled());
    EXPECT_TRUE(bar->placeHolderLabel()->isHidden());
    bar->sendClicked();
    EXPECT_EQ(sent, std::vector<std::string>{"你好世界啊"});
    EXPECT_TRUE(bar->text().empty());
    EXPECT_FALSE(bar->placeHolderLabel()->isHidden());
    EXPECT_FALSE(bar->sendButton()->isEnabled());

    // Without a handler nothing happens, the text stays.
    auto lone = OVInputBar::inputBar();
    lone->setText("留着");
    lone->sendClicked();
    EXPECT_EQ(lone->text(), "留着");
}

TEST_F(InputBarTest, ImagesAloneEnableSendOnlyInTheImageVariant) {
    auto bar = OVInputBar::inputBarWithImageSelectView();
    bar->imageSelectView()->setSelectedImages({picture()});
    // Setting the images directly doesn't stand in for a user's choice, so layout is called to
    // have the send button's state worked out again.
    bar->layout();
    EXPECT_TRUE(bar->sendButton()->isEnabled());
    // Setting empty text also re-evaluates the button, and the chosen image must keep it enabled.
    bar->setText("");
    EXPECT_TRUE(bar->sendButton()->isEnabled());
    bar->imageSelectView()->setSelectedImages({});
    bar->layout();
    EXPECT_FALSE(bar->sendButton()->isEnabled());
}

TEST_F(InputBarTest, RestsBelowTheViewAndRidesOnTheKeyboard) {
    auto bar = placed(OVInputBar::inputBar());
    const CGFloat viewHeight = host->bounds().height();
    EXPECT_EQ(bar->frame().origin.y, viewHeight);  // out of sight
    ASSERT_TRUE(bar->becomeFirstResponder());
    // Moves the run loop's time forward so that the bar's move is finished before its frame is
    // read.
    RunLoop::main().advance(0.3);
    // The text row's bottom edge on the keyboard's top edge.
    EXPECT_EQ(bar->frame().origin.y + OVInputBar::kRowHeight, viewHeight - UIKeyboard::kHeight);
    bar->hideKeyBoard();
    RunLoop::main().advance(0.3);
    EXPECT_FALSE(bar->textView()->isFirstResponder());
    EXPECT_EQ(bar->frame().origin.y, viewHeight);

    // A touch on the bar gives the box the focus.
    UITestDriver driver(window);
    // At its rest place the bar is out of reach for a tap, so it is lifted 100 points into the
    // view first.
    bar->setOriginFrame(CGRect{0, viewHeight - 100, bar->frame().size.width, bar->frame().size.height});
    EXPECT_TRUE(driver.tap(bar->placeHolderLabel()));
    EXPECT_TRUE(bar->textView()->isFirstResponder());
}

TEST_F(InputBarTest, SmileyButtonSwitchesKeyboardsAndItsImage) {
    auto bar = placed(OVInputBar::inputBar());
    auto faceImage = bar->keyboardTypeButton()->imageForState(UIControlStateNormal);
    // The box has no focus yet, so this click must both give it the focus and choose the smiley
    // keyboard.
    bar->keyboardTypeClicked();
    EXPECT_TRUE(bar->textView()->isFirstResponder());
    EXPECT_TRUE(bar->isEmoticonsKeyboardShown());
    auto keyboardImage = bar->keyboardTypeButton()->imageForState(UIControlStateNormal);
    EXPECT_NE(keyboardImage, faceImage);
    bar->keyboardTypeClicked();
    EXPECT_FALSE(bar->isEmoticonsKeyboardShown());
    // Names are compared here because switching back may set another image object with the same
    // picture.
    EXPECT_EQ(bar->keyboardTypeButton()->imageForState(UIControlStateNormal)->name(), faceImage->name());
}

TEST_F(InputBarTest, ImagePanelReplacesTheKeyboardAndHidingClosesIt) {
    auto bar = placed(OVInputBar::inputBarWithImageSelectView());
    const CGFloat viewHeight = host->bounds().height();
    // The keyboard comes up first, so the panel has to take its place and remove the focus, not
    // just appear.
    ASSERT_TRUE(bar->becomeFirstResponder());
    RunLoop::main().advance(0.3);
    bar->imageButtonClicked();
    RunLoop::main().advance(0.3);
    EXPECT_TRUE(bar->showImageSelectView());
    EXPECT_FALSE(bar->textView()->isFirstResponder());
    // The whole bar, panel included, on the view's bottom edge.
    EXPECT_EQ(bar->frame().origin.y + bar->frame().size.height, viewHeight);
    bar->hideKeyBoard();
    RunLoop::main().advance(0.3);
    // Hiding must close the panel as well as the keyboard, and then return the bar to its rest
    // place.
    EXPECT_FALSE(bar->showImageSelectView());
    EXPECT_EQ(bar->frame().origin.y, viewHeight);
}

}  // namespace
