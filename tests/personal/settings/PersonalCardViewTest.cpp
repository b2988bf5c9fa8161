// The personal header card: where its parts sit, that each tap reaches the
// delegate's own method, and that taps without a delegate (or after it is
// gone) do nothing.
#include <gtest/gtest.h>

#include "personal/OVPersonalCardView.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

// The tests place a 375 by 200 card in a visible window, then either read the frames of its parts
// or tap them through a driver. This delegate writes down a word for each method called, so a test
// can compare the list with the part it tapped. Frames and taps depend on a finished layout, so
// the fixture lays the window out last, and a test that unhides a part must do so again.
class PersonalCardTaps : public OVPersonalCardDelegate {
public:
    std::vector<std::string> taps;
    void nameTap() override { taps.push_back("name"); }
    void coverPhotoTap() override { taps.push_back("cover"); }
    void profilePhotoTap() override { taps.push_back("avatar"); }
    void signTap() override { taps.push_back("sign"); }
    void settingTap() override { taps.push_back("setting"); }
    void messageTap() override { taps.push_back("message"); }
};

// Answers only the setting tap: the others fall to the protocol's defaults.
class PersonalCardSettingOnly : public OVPersonalCardDelegate {
public:
    int settings = 0;
    void settingTap() override { ++settings; }
};

class PersonalCardViewTest : public ::testing::Test {
protected:
    Ref<UIWindow> window;
    Ref<OVPersonalCardView> card;

    // The window is made visible before the card is added, and layout runs after the name and sign
    // are set, so the measured frames belong to the texts the tests expect.
    void SetUp() override {
        (void)kUIKitControllersResetRegistered;
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(New<UIViewController>());
        window->makeKeyAndVisible();
        card = New<OVPersonalCardView>(CGRect{0, 0, 375, 200});
        window->rootViewController()->view()->addSubview(card);
        card->setProfileImg(UIImage::imageNamed("u164"), "青锋", "今天也要赢", nullptr);
        window->layoutIfNeeded();
    }
};

TEST_F(PersonalCardViewTest, PartsSitWhereTheCardPutsThem) {
    EXPECT_EQ(card->coverImageView()->frame(), (CGRect{0, 0, 375, 200}));
    // The picture ends at 130 + 60 = 190, 10 above the card's bottom, and at 15 + 60 = 75 across,
    // which leaves 5 before the texts at 80.
    EXPECT_EQ(card->profileImageView()->frame(), (CGRect{15, 130, 60, 60}));
    EXPECT_EQ(card->titleLabel()->frame().origin.x, 80);
    EXPECT_EQ(card->titleLabel()->frame().origin.y, 140);
    EXPECT_EQ(card->signLabel()->frame().origin.x, 80);
    // The sign is pinned by its bottom edge, so its height may follow the font without breaking
    // the check.
    EXPECT_EQ(card->signLabel()->frame().origin.y + card->signLabel()->frame().size.height, 185);
    EXPECT_EQ(card->titleLabel()->text(), "青锋");
    EXPECT_EQ(card->signLabel()->text(), "今天也要赢");
    EXPECT_EQ(card->settingBtn()->frame().origin.y, 15);
    // The right edge is 375 - 15 = 360. The width is left open, since only the edge is fixed.
    EXPECT_EQ(card->settingBtn()->frame().origin.x + card->settingBtn()->frame().size.width, 360);
    EXPECT_LE(card->settingBtn()->frame().size.height, 32);
    EXPECT_EQ(card->settingBtn()->titleForState(UIControlStateNormal), "设置");
    EXPECT_TRUE(card->messageBtn()->isHidden());
    // The message button has its place even while hidden: 20 under the settings button. With a
    // settings button 32 high that would be 15 + 32 + 20 = 67.
    EXPECT_EQ(card->messageBtn()->frame().origin.y, card->settingBtn()->frame().origin.y + card->settingBtn()->frame().size.height + 20);
}

TEST_F(PersonalCardViewTest, EachTapReachesItsOwnDelegateMethod) {
    auto delegate = std::make_shared<PersonalCardTaps>();
    card->setDelegate(delegate);
    // The button starts hidden, and a hidden view takes no touches, so it is shown and laid out
    // before the taps.
    card->messageBtn()->setHidden(false);
    window->layoutIfNeeded();
    UITestDriver driver;
    struct Case {
        Ref<UIView> view;
        const char* tap;
    };
    // The cover fills the whole card beneath the other parts, so the cases before it also show
    // that a tap on a part is not reported as a tap on the cover.
    const std::vector<Case> cases = {{card->titleLabel(), "name"},   {card->signLabel(), "sign"},
                                     {card->profileImageView(), "avatar"}, {card->settingBtn(), "setting"},
                                     {card->messageBtn(), "message"}, {card->coverImageView(), "cover"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap);
        // Emptying the list for each case lets the exact comparison catch a missing call, a
        // doubled one and a call to a wrong method.
        delegate->taps.clear();
        ASSERT_TRUE(driver.tap(c.view));
        EXPECT_EQ(delegate->taps, std::vector<std::string>{c.tap});
    }
}

TEST_F(PersonalCardViewTest, TapsWithoutADelegateOrItsMethodDoNothing) {
    UITestDriver driver;
    // A true result only says that the tap was delivered. With no delegate set, the check is that
    // the card gets through it.
    EXPECT_TRUE(driver.tap(card->settingBtn()));
    EXPECT_TRUE(driver.tap(card->titleLabel()));

    auto partial = std::make_shared<PersonalCardSettingOnly>();
    card->setDelegate(partial);
    // This tap ends in the protocol's default and must leave the count alone; the next one raises
    // it to 1.
    EXPECT_TRUE(driver.tap(card->titleLabel()));
    EXPECT_TRUE(driver.tap(card->settingBtn()));
    EXPECT_EQ(partial->settings, 1);

    // Held weakly: a delegate that is gone is not called.
    auto gone = std::make_shared<PersonalCardTaps>();
    card->setDelegate(gone);
    // This drops the only strong reference, so the card's own reference must now read as empty.
    gone.reset();
    EXPECT_FALSE(card->delegate());
    EXPECT_TRUE(driver.tap(card->settingBtn()));
}

}  // namespace
