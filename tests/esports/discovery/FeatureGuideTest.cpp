// The one-time feature guide: when each type is due across versions and
// stored records, the window it takes above alerts, and the bet page's mask
// with its round hole, drawn clear and closing on a tap inside it.
#include <gtest/gtest.h>

#include "../../platform/uikit/ControllerTestSupport.h"
#include "core/RunLoop.h"
#include "esports/discovery/OVUserGuideView.h"
#include "esports/discovery/SingleMaskView.h"
#include "render/ViewRenderer.h"
#include "storage/NSUserDefaults.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UITestDriver.h"

namespace {

// Builds a table of two guide types in which only the versions vary. TypeKey is the number callers
// pass, and TypeNameKey is the key its shown version is stored under. guideTable(2, 1) raises
// guessing to version 2 and leaves the bet detail at 1.
Value guideTable(std::int64_t guessVersion, std::int64_t detailVersion) {
    return Value::array({Value{{"TypeKey", 0}, {"TypeNameKey", "OVUserGuideViewTypeGuess"}, {"VersionKey", guessVersion}},
                         Value{{"TypeKey", 1}, {"TypeNameKey", "OVUserGuideViewTypeGuessDetail"},
                               {"VersionKey", detailVersion}}});
}

// Replaces the whole stored record, so a type left out of it counts as not yet shown.
void storeRecord(const Value& record) {
    NSUserDefaults::standardUserDefaults()->setObject(OVUserGuideView::kUserGuideUserDefaultsKey, record);
}

// Looks for a guide among the direct subviews of each application window. A window is listed once
// for each guide in it, so a size of 1 means one guide on screen.
std::vector<Ref<UIWindow>> guideWindows() {
    std::vector<Ref<UIWindow>> found;
    for (const auto& window : UIApplication::sharedApplication()->windows()) {
        for (const auto& view : window->subviews()) {
            if (std::dynamic_pointer_cast<OVUserGuideView>(view)) found.push_back(window);
        }
    }
    return found;
}

TEST(FeatureGuide, WhetherATypeIsDueFollowsTheStoredVersions) {
    struct Case {
        const char* what;
        // nullopt leaves the key absent, as on a first launch; any other value is stored as it is,
        // even when it is no dictionary.
        std::optional<Value> stored;
        std::int64_t type;
        Value table;
        bool due;
    };
    const Value v1 = guideTable(1, 1);
    // A type is due when its stored version is below the table's: stored 1 against 2 is due, while
    // 1 against 1 and 3 against 1 are not. A missing or unreadable version counts as not shown. A
    // type without a row, such as 7 or -1, is not due whatever is stored.
    const std::vector<Case> cases = {
        {"first launch, guessing", std::nullopt, 0, v1, true},
        {"first launch, bet detail", std::nullopt, 1, v1, true},
        {"shown in its version", Value{{"OVUserGuideViewTypeGuess", 1}}, 0, v1, false},
        {"another type shown only", Value{{"OVUserGuideViewTypeGuess", 1}}, 1, v1, true},
        {"a raised version is due once more", Value{{"OVUserGuideViewTypeGuess", 1}}, 0, guideTable(2, 1), true},
        {"a newer record than the table", Value{{"OVUserGuideViewTypeGuessDetail", 3}}, 1, v1, false},
        {"a stored version that is no number", Value{{"OVUserGuideViewTypeGuess", "x"}}, 0, v1, true},
        {"a stored record that is no dictionary", Value::array({1}), 0, v1, true},
        {"a type outside the table", std::nullopt, 7, v1, false},
        {"a negative type", Value::object(), -1, v1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the case before has stored; without this a nullopt case would read the
        // previous record.
        NSUserDefaults::standardUserDefaults()->removeObject(OVUserGuideView::kUserGuideUserDefaultsKey);
        if (c.stored) storeRecord(*c.stored);
        EXPECT_EQ(OVUserGuideView::shouldShowGuideWithType(c.type, c.table), c.due);
    }
}

TEST(FeatureGuide, RecordingKeepsOtherTypesAndIgnoresUnknownOnes) {
    storeRecord(Value{{"OVUserGuideViewTypeGuessDetail", 1}, {"SomethingElse", 4}});
    // Type 0 has version 2 in this table, so 2 is written under its name. The entry SomethingElse
    // belongs to no type and must survive, which means the record is merged and not rebuilt.
    OVUserGuideView::setHadShowGuideWithType(0, guideTable(2, 1));
    // Type 9 has no row and therefore no name to store under, so the record must stay as it is.
    OVUserGuideView::setHadShowGuideWithType(9);
    const Value stored =
        NSUserDefaults::standardUserDefaults()->dictionaryForKey(OVUserGuideView::kUserGuideUserDefaultsKey);
    EXPECT_EQ(stored, (Value{{"OVUserGuideViewTypeGuessDetail", 1}, {"SomethingElse", 4},
                             {"OVUserGuideViewTypeGuess", 2}}));
}

// Puts a page with one button in a key window for the guide to lie over. The button counts its
// taps, which tells whether a touch reached the page or was taken by the guide.
class FeatureGuideScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = New<UIWindow>();
        page = New<UIViewController>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setTitle("竞猜", UIControlStateNormal);
        button->setFrame(CGRect{20, 100, 60, 30});
        // The handler holds the plain fixture pointer, so it may run only while the fixture lives.
        button->addTarget(Weak<NSObject>(), [this](UIControl&, UIEvent*) { ++buttonTaps; }, UIControlEventTouchUpInside);
        page->view()->addSubview(button);
    }
    Ref<UIWindow> window;
    Ref<UIViewController> page;
    Ref<UIButton> button;
    int buttonTaps = 0;
};

TEST_F(FeatureGuideScreenTest, ShowingTakesAWindowAboveAlertsAndRecordsAtOnce) {
    auto guide = New<OVUserGuideView>(OVUserGuideView::kBetDetail, button);
    guide->show();
    // show() makes its window only while the type is due, so this test depends on starting without
    // a record for the bet detail.
    ASSERT_TRUE(guide->showWindow());
    // One level above alerts, so an alert on screen cannot cover the guide.
    EXPECT_EQ(guide->showWindow()->windowLevel(), UIWindowLevelAlert + 1);
    EXPECT_EQ(guideWindows().size(), 1u);
    // The record is written by show() and not by closing, so a guide that is never closed by hand
    // still counts as shown.
    EXPECT_FALSE(OVUserGuideView::shouldShowGuideWithType(OVUserGuideView::kBetDetail))
        << "recorded while still on screen";
    // Each type is recorded by itself: showing the bet detail leaves the guessing guide due.
    EXPECT_TRUE(OVUserGuideView::shouldShowGuideWithType(OVUserGuideView::kGuessHome));
    // Not due any more: a second guide of the type shows nothing.
    auto again = New<OVUserGuideView>(OVUserGuideView::kBetDetail, button);
    again->show();
    EXPECT_FALSE(again->showWindow());
    EXPECT_EQ(guideWindows().size(), 1u);
}

TEST_F(FeatureGuideScreenTest, ATypeOutsideTheTableIsNeverShown) {
    // Type 5 has no row in the table and there is no button to measure. show() must open nothing,
    // yet the content view is already built, with a stand-by hole of 100 by 100 at (10, 10).
    auto guide = New<OVUserGuideView>(5, nullptr);
    guide->show();
    EXPECT_FALSE(guide->showWindow());
    EXPECT_TRUE(guideWindows().empty());
    auto mask = std::dynamic_pointer_cast<SingleMaskView>(guide->contentView());
    ASSERT_TRUE(mask) << "an unknown type still builds its mask";
    ASSERT_EQ(mask->transparentPaths().size(), 1u);
    EXPECT_EQ(mask->transparentPaths()[0]->bounds(), (CGRect{10, 10, 100, 100}));
}

TEST_F(FeatureGuideScreenTest, TheBetGuideCutsACircleOverTheButtonAndATapInItClosesTheGuideOnly) {
    auto guide = New<OVUserGuideView>(OVUserGuideView::kBetDetail, button);
    guide->show();
    auto mask = std::dynamic_pointer_cast<SingleMaskView>(guide->contentView());
    ASSERT_TRUE(mask);
    ASSERT_EQ(mask->transparentPaths().size(), 1u);
    // As wide as the button, centred on it: (20, 100 - (60 - 30) / 2, 60, 60).
    EXPECT_EQ(mask->transparentPaths()[0]->bounds(), (CGRect{20, 85, 60, 60}));
    // Even-odd fills a point enclosed by an odd number of outlines. Outside the hole only the
    // screen's outline counts, which is one and dark; inside it the hole's outline makes two,
    // which is clear.
    EXPECT_EQ(mask->fillLayer()->fillRule(), kCAFillRuleEvenOdd);

    // Drawn (0xRRGGBBAA): the guide's window is clear inside the hole, so
    // the page shows through; around it lies the mask's 80 % black.
    guide->showWindow()->layoutIfNeeded();
    auto shown = ViewRenderer::renderToImage(guide->showWindow(), 1);
    ASSERT_TRUE(shown);
    // The low byte is the alpha. (50, 115) is the centre of the hole, 20 + 30 and 85 + 30, and
    // must be nearly clear. Outside, 80 % of 255 is 204 or 0xcc, just above the limit of 0xc0, and
    // the top byte, red, stays near 0 for black.
    EXPECT_LT(shown->pixelAt(50, 115) & 0xff, 0x10u);
    EXPECT_GT(shown->pixelAt(200, 400) & 0xff, 0xc0u);
    EXPECT_LT(shown->pixelAt(200, 400) >> 24, 0x10u);

    // The finger lands inside the hole: the guide's window takes it.
    UITestDriver driver(guide->showWindow());
    // The same point is also the button's centre, so the tap counter would show a touch that went
    // through the hole.
    ASSERT_TRUE(driver.tapPoint({50, 115}));
    EXPECT_EQ(buttonTaps, 0) << "the highlighted button underneath gets nothing";
    EXPECT_EQ(guideWindows().size(), 1u) << "the mask fades out first";
    // The guide leaves its window only when the fade has ended, so the clock is moved slightly
    // past its duration.
    RunLoop::main().advance(SingleMaskView::kFadeDuration + 0.05);
    EXPECT_TRUE(guideWindows().empty());
    // Closing lets go of the window and takes the guide out of it; a window left behind would go
    // on taking the page's touches.
    EXPECT_FALSE(guide->showWindow());
    EXPECT_FALSE(guide->superview());
    // With the guide gone the button takes taps again.
    ASSERT_TRUE(UITestDriver(window).tap(button));
    EXPECT_EQ(buttonTaps, 1);
}

TEST_F(FeatureGuideScreenTest, TheGuessingGuideClosesAtOnceOnItsOwnButton) {
    auto guide = New<OVUserGuideView>(OVUserGuideView::kGuessHome, nullptr);
    guide->show();
    ASSERT_EQ(guideWindows().size(), 1u);
    UITestDriver driver(guide->showWindow());
    ASSERT_TRUE(driver.tapText("我知道了")) << driver.dumpTree();
    // The run loop is not advanced after the tap, so this guide has to close within the tap
    // itself, without the mask's fade.
    EXPECT_TRUE(guideWindows().empty());
}

TEST(SingleMask, OverlappingHolesDarkenTheirOverlapAgain) {
    auto root = New<UIView>(CGRect{0, 0, 120, 120});
    root->setBackgroundColor(UIColor::whiteColor());
    auto mask = New<SingleMaskView>(CGRect{0, 0, 10, 10});
    EXPECT_EQ(mask->frame(), UIScreen::mainScreen()->bounds()) << "always the whole screen";
    // The frame passed to the constructor is ignored, but one set later holds, which lets the mask
    // fit the small root here.
    mask->setFrame(CGRect{0, 0, 120, 120});
    mask->setMaskColor(UIColor::colorWithRed(0, 0, 0, 1));
    mask->addTransparentRect(CGRect{10, 10, 50, 50}, 0);
    // The holes span 10 to 60 and 40 to 90 on both axes and share 40 to 60. (20, 20) and (80, 80)
    // each lie in one hole, and (100, 110) in none. (50, 50) lies in both, so three outlines
    // enclose it and even-odd fills it again.
    mask->addTransparentRect(CGRect{40, 40, 50, 50}, 4);
    root->addSubview(mask);
    // The root is in no window, so the mask is laid out by hand before it is drawn.
    mask->layoutSubviews();
    auto image = ViewRenderer::renderToImage(root, 1);
    ASSERT_TRUE(image);
    const auto white = image->pixelAt(20, 20);
    const auto black = image->pixelAt(100, 110);
    EXPECT_NE(white, black);
    EXPECT_EQ(image->pixelAt(80, 80), white) << "inside the second hole only";
    EXPECT_EQ(image->pixelAt(50, 50), black) << "where the holes overlap";
}

TEST(SingleMask, ShowingFadesInAndDismissingReportsOnceFadedOut) {
    auto host = New<UIView>(CGRect{0, 0, 100, 100});
    auto mask = New<SingleMaskView>();
    int reports = 0;
    mask->setDismissed([&] { ++reports; });
    mask->showMaskViewInView(host);
    EXPECT_EQ(mask->superview().get(), host.get());
    RunLoop::main().advance(SingleMaskView::kFadeDuration + 0.05);
    EXPECT_DOUBLE_EQ(mask->alpha(), 1);
    mask->dismissMaskView();
    // The report must wait for the fade, so nothing has arrived straight after the call. A
    // listener may then take the mask to be off the screen.
    EXPECT_EQ(reports, 0);
    RunLoop::main().advance(SingleMaskView::kFadeDuration + 0.05);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(mask->superview());
}

}  // namespace
