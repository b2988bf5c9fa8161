// The reading settings across a restart and the reading font panel.
#include <gtest/gtest.h>

#include <cmath>

#include "NewsTestSupport.h"
#include "news/OVBrowserDefaults.h"
#include "news/OVInfoFontSetting.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UIColor.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UISwitch.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"
#include "6_util/UIColor+HexString.h"

namespace {

// Depends on the reset hook having emptied the user defaults; a value left by another test would
// hide the fallbacks checked here.
TEST(ReadingSettingsTest, AFreshInstallReadsNightAndMiddle) {
    auto defaults = OVBrowserDefaults::sharedInstance();
    EXPECT_TRUE(defaults->nightType());
    EXPECT_EQ(defaults->fontSizeType(), 1);
    EXPECT_EQ(OVBrowserDefaults::getShowModelIndentifier(), "darkblue-content-middle");
    EXPECT_EQ(OVBrowserDefaults::getFontSizeFor(defaults->fontSizeType()), 14);
    EXPECT_EQ(*OVBrowserDefaults::getBackColorWithNightType(true), *UIColor_HexString::colorWithHexString("0xe2e2e2"));
    EXPECT_EQ(*OVBrowserDefaults::getBackColorWithNightType(false), *UIColor_HexString::colorWithHexString("0xd7ba7e"));
}

TEST(ReadingSettingsTest, TheStoredChoiceHoldsAcrossARestart) {
    auto defaults = OVBrowserDefaults::sharedInstance();
    defaults->setNightType(false);
    defaults->setFontSizeType(3);
    // The same defaults object is used before and after this, so the checks below hold only if its
    // getters go back to NSUserDefaults.
    NSUserDefaults::resetStandardUserDefaults();  // the next launch reads the file
    EXPECT_FALSE(defaults->nightType()) << "the stored flag, not always night";
    EXPECT_EQ(defaults->fontSizeType(), 3);
    EXPECT_EQ(OVBrowserDefaults::getShowModelIndentifier(), "lightyellow-content-large");
    // Only the background half of the identifier changes; the "large" half still comes from step
    // 3.
    defaults->setNightType(true);
    EXPECT_EQ(OVBrowserDefaults::getShowModelIndentifier(), "darkblue-content-large");
    EXPECT_EQ(OVBrowserDefaults::getFontSizeFor(3), 18);
}

TEST(ReadingSettingsTest, StepsOutsideTheTableReadAsMiddle) {
    // Valid steps run from 0 to 3, so -1 and 4 lie just outside either end. The night half stays
    // "darkblue" because only the step is set.
    for (std::int64_t step : {-1, 4, 99}) {
        OVBrowserDefaults::sharedInstance()->setFontSizeType(step);
        EXPECT_EQ(OVBrowserDefaults::getShowModelIndentifier(), "darkblue-content-middle") << step;
        EXPECT_EQ(OVBrowserDefaults::getFontSizeFor(step), 14) << step;
    }
    // The way back from size to step: 12 gives 0, 18 gives 3, and 15 gives 1, the step whose size
    // is 14.
    EXPECT_EQ(OVBrowserDefaults::getFontTypeFor(15), 1);
    EXPECT_EQ(OVBrowserDefaults::getFontTypeFor(12), 0);
    EXPECT_EQ(OVBrowserDefaults::getFontTypeFor(18), 3);
    EXPECT_EQ(OVBrowserDefaults::getArrayLightIndentifier().size(), 4u);
}

// Relative luminance contrast of two colours (WCAG), to show the text can be read.
double contrast(const UIColor& a, const UIColor& b) {
    auto lum = [](const UIColor& c) {
        // Undoes the sRGB gamma, and expects channels between 0 and 1; the luminance weights apply
        // to linear light.
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double x = lum(a), y = lum(b);
    // The lighter colour is always on top, so the argument order does not matter. Equal colours
    // give 1, and black on white gives 1.05 / 0.05 = 21.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// 4.5 is the WCAG AA minimum for text of normal size.
TEST(ReadingSettingsTest, TextIsReadableOnBothBackgrounds) {
    for (bool night : {true, false}) {
        EXPECT_GE(contrast(*OVBrowserDefaults::getFontColorWithNightType(night),
                           *OVBrowserDefaults::getBackColorWithNightType(night)),
                  4.5)
            << night;
    }
}

class FontPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = New<UIViewController>();
        window = New<UIWindow>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    void TearDown() override {
        // The panel is a shared instance and the recorder holds this fixture's this pointer, so it
        // must be dismissed before the fixture is destroyed. The wait lets the strip finish
        // sliding.
        OVInfoFontSetting::dismiss();
        driver.wait(0.5);
    }
    // Needs the panel open and at rest, since the frame is read at the moment of the tap. With
    // four segments on a width of 200, index 1 is tapped 75 from the left edge. A failed ASSERT
    // leaves only this helper, not the test.
    void tapSegment(int index) {
        auto segment = OVInfoFontSetting::sharedInstance()->fontSegment();
        const CGRect f = segment->convertRect(segment->bounds(), nullptr);
        const double w = f.width() / 4;
        ASSERT_TRUE(driver.tapPoint(CGPoint{f.minX() + w * (index + 0.5), f.midY()}));
    }
    Ref<UIViewController> root;
    Ref<UIWindow> window;
    UITestDriver driver;
    std::vector<std::pair<bool, std::int64_t>> reports;
    OVInfoFontSetting::FinishBlock recorder() {
        return [this](bool night, std::int64_t step) { reports.emplace_back(night, step); };
    }
};

TEST_F(FontPanelTest, EachStepIsReportedAtOnceAndThePanelStays) {
    OVInfoFontSetting::showWithInitWithNightType(true, 3, recorder());
    driver.wait(0.5);
    auto panel = OVInfoFontSetting::sharedInstance();
    EXPECT_EQ(panel->superview(), window);
    EXPECT_EQ(panel->fontSegment()->selectedSegmentIndex(), 3);
    EXPECT_EQ(panel->contentView()->frame().minY(), window->bounds().height() - OVInfoFontSetting::kStripHeight);
    EXPECT_DOUBLE_EQ(panel->background()->alpha(), 0.5);
    tapSegment(1);
    EXPECT_EQ(reports, (std::vector<std::pair<bool, std::int64_t>>{{true, 1}}));
    EXPECT_TRUE(panel->isOpen());
    tapSegment(1);
    EXPECT_EQ(reports.size(), 1u) << "the selected step again reports nothing";
}

TEST_F(FontPanelTest, ATapOnTheCoverClosesAndDropsTheCallback) {
    OVInfoFontSetting::showWithInitWithNightType(false, 0, recorder());
    driver.wait(0.5);
    // The point lies on the cover, clear of the strip at the bottom.
    ASSERT_TRUE(driver.tapPoint(CGPoint{100, 100}));
    EXPECT_FALSE(OVInfoFontSetting::sharedInstance()->isOpen());
    // A change while the strip slides away.
    auto segment = OVInfoFontSetting::sharedInstance()->fontSegment();
    segment->setSelectedSegmentIndex(2);
    // Setting the index in code sends no event, so the event is sent by hand as a late touch would
    // send it.
    segment->sendActionsForControlEvents(UIControlEventValueChanged);
    EXPECT_TRUE(reports.empty());
    driver.wait(0.5);
    // Closing has two stages: isOpen() turns false with the tap, while the view leaves the window
    // only after the slide.
    EXPECT_EQ(OVInfoFontSetting::sharedInstance()->superview(), nullptr);
}

TEST_F(FontPanelTest, WithoutACallbackNothingIsReported) {
    OVInfoFontSetting::show();
    driver.wait(0.5);
    tapSegment(0);
    // Checked along with the empty reports, so that the test also sees the segment the tap was
    // aimed at selected.
    EXPECT_EQ(OVInfoFontSetting::sharedInstance()->fontSegment()->selectedSegmentIndex(), 0);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
