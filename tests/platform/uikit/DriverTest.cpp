// The test driver: finding views as a person sees them, touches through
// hit-testing, recognisers and controls, typing and the text tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ControllerTestSupport.h"
#include "core/RunLoop.h"
#include "storage/NSBundle.h"
#include "support/TestEnvironment.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIKeyInput.h"
#include "uikit/UILabel.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UIPageControl.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextField.h"

namespace {

// The members are initialised in the order they are declared, and window reads root, so root has
// to stay above it. Each test gets a fresh controller, a window showing it, and a driver.
class DriverTest : public ::testing::Test {
protected:
    Ref<UIViewController> root = New<UIViewController>();
    Ref<UIWindow> window = showInWindow(root);
    UITestDriver driver;

    Ref<UIView> content() { return root->view(); }

    // Adds the button on top of whatever the content view already holds, which the overlap test
    // relies on.
    Ref<UIButton> addButton(const std::string& title, const CGRect& frame, int* taps) {
        auto button = New<UIButton>(frame);
        button->setTitle(title, UIControlStateNormal);
        // The target is an empty weak reference, and the closure alone does the counting. It holds
        // the raw pointer, so the counter must outlive every touch the button receives.
        button->addTarget(Weak<NSObject>{}, [taps](UIControl&, UIEvent*) { ++*taps; }, UIControlEventTouchUpInside);
        content()->addSubview(button);
        return button;
    }
};

TEST_F(DriverTest, TapOnAButtonReachesItsTargetThroughHitTesting) {
    int taps = 0;
    auto button = addButton("登录", CGRect{20, 100, 100, 44}, &taps);
    EXPECT_EQ(driver.findByText("登录"), button);
    EXPECT_TRUE(driver.tapText("登录"));
    EXPECT_EQ(taps, 1);
    // One point inside the button's top left corner at (20,100), so this tap counts as well.
    EXPECT_TRUE(driver.tapPoint(CGPoint{21, 101}));
    EXPECT_EQ(taps, 2);
    // The button covers x 20 to 120 and y 100 to 144, so this point misses it. The result is still
    // true, because it tells that some view took the touch and not that a control fired.
    EXPECT_TRUE(driver.tapPoint(CGPoint{200, 400})) << "the root view is under the finger";
    EXPECT_EQ(taps, 2);
}

TEST_F(DriverTest, OverlappingViewsGiveTheTouchToTheTopOne) {
    int below = 0, above = 0;
    auto lower = addButton("下", CGRect{20, 100, 100, 44}, &below);
    addButton("上", CGRect{20, 100, 100, 44}, &above);
    // Both buttons have the same frame and the second was added later, so it lies in front. Naming
    // the lower one only chooses the point; hit-testing then decides who gets the touch, and the
    // call still returns true.
    EXPECT_TRUE(driver.tap(lower));
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);
}

TEST_F(DriverTest, HiddenAndTransparentViewsAreNeitherFoundNorTapped) {
    int taps = 0;
    auto button = addButton("隐藏", CGRect{20, 100, 100, 44}, &taps);
    button->setHidden(true);
    EXPECT_EQ(driver.findByText("隐藏"), nullptr);
    // Passing true makes the search take in hidden views, which shows that the lookup above failed
    // because of visibility and not because of the text.
    EXPECT_EQ(driver.findByText("隐藏", true), button);
    EXPECT_FALSE(driver.tap(button));
    EXPECT_FALSE(driver.tapText("隐藏"));
    EXPECT_EQ(taps, 0);

    button->setHidden(false);
    // The button's own alpha stays as it was; only the view above it turns transparent.
    content()->setAlpha(0);
    EXPECT_EQ(driver.findByText("隐藏"), nullptr) << "an ancestor's alpha counts";
    content()->setAlpha(1);
    // The window is 375 points wide, so a frame starting at x 500 lies wholly beyond its right
    // edge.
    button->setFrame(CGRect{500, 100, 100, 44});
    EXPECT_EQ(driver.findByText("隐藏"), nullptr) << "outside the window";
    // The button has to be visible again before the lookups by identifier and class name can find
    // it.
    button->setFrame(CGRect{20, 100, 100, 44});
    button->setAccessibilityIdentifier("hidden-button");
    EXPECT_EQ(driver.findByAccessibilityIdentifier("hidden-button"), button);
    EXPECT_EQ(driver.findByClassName("UIButton"), button);
}

TEST_F(DriverTest, ASegmentFoundByItsOwnIdentifierTakesTheFinger) {
    // Segments of fixed widths, left-aligned in a wider control: the control's
    // centre lies on none of the two first ones.
    auto segments = New<UISegmentedControl>(std::vector<std::string>{"2026-12-26", "2026-12-27", "2027-01-03"});
    // Three segments of 60 points fill x 0 to 180 of the 320 point control, whose centre at x 160
    // falls on the third. A tap at the centre would select index 2 whatever identifier was asked
    // for.
    segments->setFrame(CGRect{0, 100, 320, 40});
    for (std::size_t i = 0; i < 3; ++i) {
        segments->setWidth(60, i);
        segments->setAccessibilityIdentifier("day-" + std::to_string(i), i);
    }
    content()->addSubview(segments);
    EXPECT_EQ(segments->accessibilityIdentifierForSegmentAtIndex(1), "day-1");
    // Index 3 is one past the last segment, and the answer is an empty string instead of a
    // failure.
    EXPECT_EQ(segments->accessibilityIdentifierForSegmentAtIndex(3), "");
    EXPECT_EQ(driver.findByAccessibilityIdentifier("day-3"), nullptr);
    // The middle segment comes first and no index repeats, so each tap has to change the selection
    // that the previous one left.
    for (const int index : {1, 0, 2}) {
        const std::string identifier = "day-" + std::to_string(index);
        // The search returns the whole control, because a segment is no view of its own.
        // identifierPoint then narrows the match down to a point on the right segment.
        ASSERT_EQ(driver.findByAccessibilityIdentifier(identifier), segments) << identifier;
        const auto point = driver.identifierPoint(*segments, identifier);
        // The point is optional, so this has to stop the test before the dereference below.
        ASSERT_TRUE(point) << identifier;
        ASSERT_TRUE(driver.tapPoint(*point));
        EXPECT_EQ(segments->selectedSegmentIndex(), index) << identifier;
    }
    EXPECT_FALSE(driver.identifierPoint(*segments, "day-7")) << "no such segment";
    EXPECT_FALSE(driver.identifierPoint(*content(), "day-1")) << "not a segmented control";
}

TEST_F(DriverTest, ATapGestureOnAParentFiresButLeavesControlsTheirTaps) {
    auto card = New<UIView>(CGRect{0, 100, 375, 200});
    auto title = New<UILabel>(CGRect{10, 10, 200, 20});
    title->setText("卡片标题");
    card->addSubview(title);
    content()->addSubview(card);
    int cardTaps = 0, buttonTaps = 0;
    // The recogniser sits on the card while the finger lands on the label inside it, so a touch
    // must also reach the recognisers of the views above the one it hits.
    card->addGestureRecognizer(New<UITapGestureRecognizer>([&](UIGestureRecognizer& r) {
        if (r.state() == UIGestureRecognizerState::Recognized) ++cardTaps;
    }));
    // In the card's coordinates the button starts at y 100 and the label ends at y 30, so the two
    // taps below cannot land on each other's view.
    auto button = New<UIButton>(CGRect{10, 100, 80, 40});
    button->setTitle("关注", UIControlStateNormal);
    button->addTarget(Weak<NSObject>{}, [&](UIControl&, UIEvent*) { ++buttonTaps; }, UIControlEventTouchUpInside);
    card->addSubview(button);

    EXPECT_TRUE(driver.tapText("卡片标题"));
    EXPECT_EQ(cardTaps, 1);
    EXPECT_TRUE(driver.tap(button));
    EXPECT_EQ(buttonTaps, 1);
    // The count is still 1 from the tap on the label. The card's recogniser is an ancestor's, and
    // it has to stand back when the finger lands on a button.
    EXPECT_EQ(cardTaps, 1) << "the button keeps its tap";
}

TEST_F(DriverTest, ARecognisedTapCancelsTheTouchesOfTheViewUnderIt) {
    int taps = 0, recognized = 0;
    auto button = addButton("按钮", CGRect{20, 100, 100, 44}, &taps);
    auto tap = New<UITapGestureRecognizer>([&](UIGestureRecognizer&) { ++recognized; });
    button->addGestureRecognizer(tap);
    // Here the recogniser is on the button itself, unlike the card above. Once it recognises the
    // tap, the button's touch is cancelled, so touch-up-inside is not sent.
    driver.tap(button);
    EXPECT_EQ(recognized, 1);
    EXPECT_EQ(taps, 0) << "cancelsTouchesInView";
    // With cancelling off both sides see the same tap, so the recogniser goes from 1 to 2 and the
    // button from 0 to 1.
    tap->setCancelsTouchesInView(false);
    driver.tap(button);
    EXPECT_EQ(recognized, 2);
    EXPECT_EQ(taps, 1);
}

TEST_F(DriverTest, LongPressRunsOnTheVirtualClock) {
    auto target = New<UIView>(CGRect{0, 100, 200, 200});
    content()->addSubview(target);
    std::vector<std::pair<UIGestureRecognizerState, double>> seen;
    // The closure below captures start by reference. Setting it again before the second press
    // makes the recorded times count from that press.
    double start = RunLoop::main().now();
    auto press = New<UILongPressGestureRecognizer>(
        [&](UIGestureRecognizer& r) { seen.emplace_back(r.state(), RunLoop::main().now() - start); });
    press->setMinimumPressDuration(0.8);
    target->addGestureRecognizer(press);

    // The finger lifts after 0.5 s, short of the required 0.8 s, and a failed press sends no
    // action at all.
    EXPECT_TRUE(driver.longPress(target, 0.5));
    EXPECT_TRUE(seen.empty()) << "released too early";
    start = RunLoop::main().now();
    EXPECT_TRUE(driver.longPress(target, 1.0));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, UIGestureRecognizerState::Began);
    // Began arrives when the hold time runs out, at 0.8 s, and not when the finger lifts. Ended
    // follows at 1.0 s with the lift.
    EXPECT_NEAR(seen[0].second, 0.8, 1e-6);
    EXPECT_EQ(seen[1].first, UIGestureRecognizerState::Ended);
    EXPECT_NEAR(seen[1].second, 1.0, 1e-6);
}

TEST_F(DriverTest, SwipesDriveAPanRecogniser) {
    auto area = New<UIView>(CGRect{0, 100, 375, 300});
    content()->addSubview(area);
    std::vector<UIGestureRecognizerState> states;
    CGPoint last;
    auto pan = New<UIPanGestureRecognizer>([&](UIGestureRecognizer& r) {
        states.push_back(r.state());
        // A null view asks for window coordinates. The area starts at y 100, so its own
        // coordinates would give (50,100) for the end point instead of the (50,200) expected
        // below.
        last = r.locationInView(nullptr);
    });
    area->addGestureRecognizer(pan);
    // The finger travels 250 points to the left, far enough for the pan to begin. The test checks
    // only the first and last states, not how many changes come between them.
    EXPECT_TRUE(driver.swipe(CGPoint{300, 200}, CGPoint{50, 200}, 0.2, 5));
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), UIGestureRecognizerState::Began);
    EXPECT_EQ(states.back(), UIGestureRecognizerState::Ended);
    EXPECT_EQ(last, (CGPoint{50, 200}));
}

TEST_F(DriverTest, TypingGoesToTheFirstResponderThatTakesKeys) {
    // Each insertText adds a bar after its text, so the number of calls can be read from the
    // result. deleteBackward adds a mark and removes nothing, which keeps the deletions visible
    // too.
    struct Field : UIView, UIKeyInput {
        std::string text;
        bool canBecomeFirstResponder() const override { return true; }
        bool hasText() const override { return !text.empty(); }
        void insertText(const std::string& t) override { text += t + "|"; }
        void deleteBackward() override { text += "<"; }
    };
    EXPECT_FALSE(driver.typeText("x")) << "nobody is first responder";
    auto field = New<Field>();
    content()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    // The middle character takes three bytes in UTF-8 but must arrive in one call. The text grows
    // to "a|", "a|中|" and "a|中|b|", and the two deletions then add "<<".
    EXPECT_TRUE(driver.typeText("a中b"));
    EXPECT_TRUE(driver.deleteBackward(2));
    EXPECT_EQ(field->text, "a|中|b|<<") << "one keystroke per character";
    field->resignFirstResponder();
}

TEST_F(DriverTest, WaitMovesTheVirtualClock) {
    double before = RunLoop::main().now();
    bool fired = false;
    // The timer is due at 2 s. The first wait stops at 1.5 s, and the second ends exactly on the
    // due time, which has to be enough to fire it.
    RunLoop::main().postAfter(2, [&] { fired = true; });
    driver.wait(1.5);
    EXPECT_FALSE(fired);
    driver.wait(0.5);
    EXPECT_TRUE(fired);
    EXPECT_DOUBLE_EQ(RunLoop::main().now() - before, 2);
}

TEST_F(DriverTest, DumpTreeOfASmallScreen) {
    root->setTitle("设置");
    auto nav = New<UINavigationController>(New<UIViewController>());
    nav->topViewController()->setTitle("设置");
    // Without extended edges the page starts under the bar, at 20 + 44 = 64, and has 667 - 64 =
    // 603 points of height left. Those are the numbers in the UIView line of the dump.
    nav->topViewController()->setEdgesForExtendedLayout(UIRectEdgeNone);
    // Replaces the root controller of the fixture, so its view no longer shows up in the dump.
    window->setRootViewController(nav);
    auto page = nav->topViewController()->view();
    auto label = New<UILabel>(CGRect{16, 12, 120, 20.5});
    label->setText("夜间模式");
    label->setAccessibilityIdentifier("night");
    page->addSubview(label);
    auto hidden = New<UILabel>(CGRect{16, 40, 120, 20});
    hidden->setText("提示");
    hidden->setHidden(true);
    page->addSubview(hidden);
    auto control = New<UIControl>(CGRect{16, 80, 100, 44});
    control->setAccessibilityIdentifier("logout");
    control->setEnabled(false);
    page->addSubview(control);

    // Siblings are listed from back to front, with the bar after the page, and each level adds two
    // spaces. The hidden label is left out. The title label is 36 points wide and centred, hence
    // (375 - 36) / 2 = 169.5.
    EXPECT_EQ(driver.dumpTree(),
              "UIWindow frame=(0,0,375,667)\n"
              "  UILayoutContainerView frame=(0,0,375,667)\n"
              "    UIView frame=(0,64,375,603)\n"
              "      UILabel frame=(16,12,120,20.5) text=\"夜间模式\" id=night\n"
              "      UIControl frame=(16,80,100,44) id=logout disabled\n"
              "    UINavigationBar frame=(0,20,375,44)\n"
              "      UILabel frame=(169.5,0,36,44) text=\"设置\"\n");

    // With true the dump keeps hidden views and marks them at the end of their line. The six
    // leading spaces also pin the depth of the label.
    const std::string all = driver.dumpTree(true);
    EXPECT_NE(all.find("      UILabel frame=(16,40,120,20) text=\"提示\" hidden\n"), std::string::npos) << all;
}

TEST_F(DriverTest, DumpTreeNamesThePictureOfEachImageView) {
    // Two by two pixels of four bytes each make the 16 bytes. A picture built from pixels has no
    // name, which the "(unnamed)" case below needs.
    auto unnamed = UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 0xFF));
    // Named pictures come only from the bundles: put one there.
    auto bundle = testenv::sandboxRoot() / "bundle";
    std::filesystem::create_directories(bundle / "OrvynFrameworks.bundle");
    const Bytes png = UIImagePNGRepresentation(unnamed);
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before imageNamed looks for it. Binary mode keeps the PNG bytes unchanged on every
    // platform.
    std::ofstream(bundle / "OrvynFrameworks.bundle" / "tab_icon_me@2x.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    NSBundle::setMainBundlePath(bundle.string());
    // Drops pictures looked up earlier, so that the next call has to search the bundle path just
    // set.
    UIImage::clearNamedCache();
    // The name is given without "@2x" and without the extension, and the same short name is what
    // the dump prints.
    auto named = UIImage::imageNamed("OrvynFrameworks.bundle/tab_icon_me");
    ASSERT_TRUE(named);

    struct Case {
        const char* label;
        Ref<UIImage> image;
        std::string missingName;
        const char* shown;  // what the line carries after the frame
    };
    // The rows pair a picture with a missing name in each useful way. A picture that is present
    // wins over a missing name, and the name is printed only when there is no picture. With
    // neither, the line ends after the frame.
    const Case cases[] = {
        {"bundle picture", named, "", " image=\"OrvynFrameworks.bundle/tab_icon_me\"\n"},
        {"picture from elsewhere", unnamed, "", " image=(unnamed)\n"},
        {"missing", nullptr, "750.png", " image=\"750.png\" missing\n"},
        {"shown after all", named, "750.png", " image=\"OrvynFrameworks.bundle/tab_icon_me\"\n"},
        {"no picture asked for", nullptr, "", "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto view = New<UIImageView>(CGRect{0, 0, 20, 20});
        view->setImage(c.image);
        view->setMissingImageName(c.missingName);
        // Compares the whole line, so anything extra in it fails the test as well.
        EXPECT_EQ(UITestDriver::dumpView(*view), std::string("UIImageView frame=(0,0,20,20)") + c.shown);
    }

    // A button's picture shows on its image view, one level down.
    auto button = New<UIButton>(CGRect{0, 0, 30, 30});
    button->setImage(named, UIControlStateNormal);
    // The button is in no window here, so the test asks for the layout itself before it reads the
    // subviews.
    button->layoutIfNeeded();
    const std::string tree = UITestDriver::dumpView(*button);
    // The line break and exactly two spaces in front pin the image view as a direct child of the
    // button.
    EXPECT_NE(tree.find("\n  UIImageView frame="), std::string::npos) << tree;
    EXPECT_NE(tree.find(" image=\"OrvynFrameworks.bundle/tab_icon_me\"\n"), std::string::npos) << tree;
}

// Every control a finger can reach needs a name a person and a script can
// find it by: its text, a text inside it, or an accessibility label.
TEST_F(DriverTest, TappableViewsAreKnownByTheirTextOrTheirAccessibilityLabel) {
    int taps = 0;
    auto titled = addButton("发送", CGRect{0, 0, 60, 30}, &taps);
    // Has neither title nor label, so although it is enabled and tappable there is nothing to find
    // it by.
    auto pictured = addButton("", CGRect{0, 40, 30, 30}, &taps);
    auto report = addButton("", CGRect{0, 80, 30, 30}, &taps);
    report->setAccessibilityLabel("举报");
    auto avatar = New<UIImageView>(CGRect{0, 120, 30, 30});
    // Image views ignore touches by default, so the recogniser alone would not make this one
    // tappable. The silent image further down leaves the switch off to show that.
    avatar->setUserInteractionEnabled(true);
    avatar->addGestureRecognizer(New<UITapGestureRecognizer>());
    content()->addSubview(avatar);
    auto row = New<UIView>(CGRect{0, 160, 200, 30});  // a tappable row named by the label inside it
    row->addGestureRecognizer(New<UITapGestureRecognizer>());
    auto rowText = New<UILabel>(CGRect{0, 0, 100, 30});
    rowText->setText("清除缓存");
    row->addSubview(rowText);
    content()->addSubview(row);
    auto field = New<UITextField>(CGRect{0, 200, 200, 30});
    field->setPlaceholder("请输入昵称");
    content()->addSubview(field);
    auto dots = New<UIPageControl>(CGRect{0, 240, 100, 37});
    dots->setNumberOfPages(3);
    // The current page counts from zero, so page 1 of 3 is read out as the second page of three in
    // the table below.
    dots->setCurrentPage(1);
    content()->addSubview(dots);
    auto disabled = addButton("", CGRect{0, 280, 30, 30}, &taps);
    // A disabled button is not tappable, so its empty name must not be reported as a lack.
    disabled->setEnabled(false);
    auto silentImage = New<UIImageView>(CGRect{0, 320, 30, 30});  // takes no touches
    silentImage->addGestureRecognizer(New<UITapGestureRecognizer>());
    content()->addSubview(silentImage);

    struct Case {
        const char* what;
        Ref<UIView> view;
        bool tappable;
        const char* name;
    };
    const Case cases[] = {
        {"titled button", titled, true, "发送"},
        {"picture-only button", pictured, true, ""},
        {"labelled picture button", report, true, "举报"},
        {"tappable avatar", avatar, true, ""},
        {"row with a label", row, true, "清除缓存"},
        {"text field", field, true, "请输入昵称"},
        {"page dots", dots, true, "第2页，共3页"},
        {"disabled button", disabled, false, ""},
        {"image view without touches", silentImage, false, ""},
    };
    // Both questions are put to every view, because being tappable and having a name are
    // independent: the last two rows are neither, while the avatar is tappable without a name.
    for (const auto& c : cases) {
        EXPECT_EQ(UITestDriver::isTappable(*c.view), c.tappable) << c.what;
        EXPECT_EQ(UITestDriver::accessibleName(*c.view), c.name) << c.what;
    }
    // Only views that are tappable and nameless are listed, here in the order they were added. The
    // row is spared because its label names it, and the disabled button and silent image because
    // no finger reaches them.
    EXPECT_EQ(UITestDriver::unlabelledControls(*window), (std::vector<Ref<UIView>>{pictured, avatar}));

    const std::string tree = driver.dumpTree();
    // The line break right after the mark shows that nothing else follows it on the line.
    EXPECT_NE(tree.find("UIButton frame=(0,40,30,30) unlabelled\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("UIButton frame=(0,80,30,30) label=\"举报\"\n"), std::string::npos) << tree;
    // The disabled button is nameless too but carries no mark, so the dump agrees with the list
    // above.
    EXPECT_EQ(tree.find("UIButton frame=(0,280,30,30) unlabelled"), std::string::npos) << tree;

    // A script taps a picture button by its label, as by a title.
    ASSERT_EQ(driver.findByText("举报"), report);
    // The four buttons share one counter and none has been tapped before, so a count of 1 means
    // that exactly one of them fired.
    EXPECT_TRUE(driver.tapText("举报"));
    EXPECT_EQ(taps, 1);
}

}  // namespace
