// The segment strip: widths by title or by share, per-state title looks,
// user picks against programmatic selection, and scrolling when it overflows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllerTestSupport.h"
#include "uikit/NSAttributedString.h"
#include "uikit/SegmentStrip.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITestDriver.h"

namespace {

// Puts a 320 by 35 strip at y 100 in a window, so that the driver can tap it, and collects the
// selected index on each value change event. A test fills it with layout() and then reads frames,
// labels or the collected changes.
class SegmentStripTest : public ::testing::Test {
protected:
    Ref<UIViewController> root = New<UIViewController>();
    Ref<UIWindow> window = showInWindow(root);
    UITestDriver driver;
    Ref<SegmentStrip> strip = New<SegmentStrip>();
    std::vector<int> changes;

    void SetUp() override {
        strip->setFrame(CGRect{0, 100, 320, 35});
        NSTextAttributes normal;
        normal.font = UIFont::systemFontOfSize(14);
        normal.foregroundColor = UIColor::grayColor();
        NSTextAttributes selected;
        // Sets a colour and no font, so the selected title has to fall back on the font of the
        // normal attributes.
        selected.foregroundColor = UIColor::redColor();
        strip->setTitleTextAttributes(normal, UIControlStateNormal);
        strip->setTitleTextAttributes(selected, UIControlStateSelected);
        // The index is read when the event arrives, so the list shows the selection the listener
        // would see. The target is empty, as the block does the work.
        strip->addTarget(Weak<NSObject>{}, [this](UIControl&, UIEvent*) { changes.push_back(strip->selectedSegmentIndex()); },
                         UIControlEventValueChanged);
        root->view()->addSubview(strip);
    }

    // Forces the layout at once, since the tests read frames and tap positions directly
    // afterwards.
    void layout(std::vector<std::string> titles) {
        strip->setSectionTitles(std::move(titles));
        strip->layoutIfNeeded();
    }
};

TEST_F(SegmentStripTest, DynamicSegmentsAreTheirTitlesPlusTheSideInsets) {
    strip->setSegmentWidthStyle(SegmentStripWidthStyle::Dynamic);
    // Left and right insets of 5 add 10 to each measured title, and the empty title makes a
    // segment of exactly 10.
    strip->setSegmentEdgeInset(UIEdgeInsets{0, 5, 0, 5});
    layout({"12月19日", "12月20日 上午", ""});
    const auto frames = strip->segmentFrames();
    ASSERT_EQ(frames.size(), 3u);
    // Must match the normal font given in SetUp, or the measured widths would not be those of the
    // labels.
    const auto font = UIFont::systemFontOfSize(14);
    // Running left edge: each segment has to begin where the one before it ended, with no gap.
    CGFloat x = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const CGFloat title = TextMetrics::sizeOfText(strip->sectionTitles()[i], font, 0, 1).width;
        EXPECT_DOUBLE_EQ(frames[i].minX(), x) << i;
        EXPECT_DOUBLE_EQ(frames[i].width(), title + 10) << i;
        EXPECT_DOUBLE_EQ(frames[i].height(), 35) << i;
        EXPECT_EQ(strip->titleLabelAtIndex(i)->frame(), frames[i]) << i;
        x = frames[i].maxX();
    }
    // An empty title still takes its insets, so titles and segments stay aligned.
    EXPECT_DOUBLE_EQ(frames[2].width(), 10);
}

TEST_F(SegmentStripTest, FixedSegmentsShareTheWidth) {
    // No width style is set here, so this also fixes the default: four titles share 320 equally,
    // 80 each, whatever their text.
    layout({"a", "b", "c", "d"});
    for (const CGRect& frame : strip->segmentFrames()) EXPECT_DOUBLE_EQ(frame.width(), 80);
}

TEST_F(SegmentStripTest, OnlyTheSelectedTitleTakesTheSelectedLook) {
    layout({"一", "二", "三"});
    // Fetches the label's attributes anew on each call, so the checks after a change of selection
    // see the present colour.
    auto colourOf = [&](std::size_t i) {
        return strip->titleLabelAtIndex(i)->attributedText()->attributesAtIndex(0).foregroundColor;
    };
    EXPECT_EQ(strip->selectedSegmentIndex(), 0);
    EXPECT_TRUE(colourOf(0)->isEqual(*UIColor::redColor()));
    EXPECT_TRUE(colourOf(1)->isEqual(*UIColor::grayColor()));
    strip->setSelectedSegmentIndex(2);
    EXPECT_TRUE(colourOf(0)->isEqual(*UIColor::grayColor()));
    EXPECT_TRUE(colourOf(2)->isEqual(*UIColor::redColor()));
    // The selected look keeps the normal font it does not override.
    EXPECT_DOUBLE_EQ(strip->titleLabelAtIndex(2)->attributedText()->attributesAtIndex(0).font->pointSize(), 14);
}

TEST_F(SegmentStripTest, AUserPickOfAnotherSegmentSendsOneChange) {
    // Dynamic widths leave the right end of the strip empty with three short titles. The tap at
    // (310, 117) below is inside the strip, which spans y 100 to 135, but past the last segment.
    strip->setSegmentWidthStyle(SegmentStripWidthStyle::Dynamic);
    layout({"12月19日", "12月20日", "12月21日"});
    ASSERT_TRUE(driver.tapText("12月20日"));
    EXPECT_EQ(changes, std::vector<int>{1});
    // The selected one again: nothing.
    ASSERT_TRUE(driver.tapText("12月20日"));
    EXPECT_EQ(changes, std::vector<int>{1});
    ASSERT_TRUE(driver.tapText("12月19日"));
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
    // Past the last segment: nothing.
    ASSERT_TRUE(driver.tapPoint(CGPoint{310, 117}));
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(SegmentStripTest, SettingTheSelectionSendsNothingAndIgnoresBadIndexes) {
    layout({"a", "b"});
    strip->setSelectedSegmentIndex(1);
    // With two titles the valid indexes are 0 and 1. Both 5 and -2 are ignored and leave 1
    // selected, neither clamped nor cleared.
    strip->setSelectedSegmentIndex(5);
    strip->setSelectedSegmentIndex(-2);
    EXPECT_EQ(strip->selectedSegmentIndex(), 1);
    EXPECT_TRUE(changes.empty());
    // The one value outside the range that is accepted: it clears the selection.
    strip->setSelectedSegmentIndex(SegmentStrip::kNoSegment);
    EXPECT_EQ(strip->selectedSegmentIndex(), SegmentStrip::kNoSegment);
}

TEST_F(SegmentStripTest, NewTitlesKeepTheSelectedIndex) {
    layout({"a", "b", "c"});
    strip->setSelectedSegmentIndex(2);
    // The selection is kept by position, not by title, so index 2 now means z.
    layout({"x", "y", "z"});
    EXPECT_EQ(strip->selectedSegmentIndex(), 2);
    EXPECT_EQ(strip->titleLabelAtIndex(0)->text(), "x");
    EXPECT_EQ(strip->numberOfSegments(), 3u);
}

TEST_F(SegmentStripTest, TheIndicatorFollowsTheSelectionUnlessItsLocationIsNone) {
    layout({"a", "b"});
    EXPECT_FALSE(strip->selectionIndicator()->isHidden());
    strip->setSelectedSegmentIndex(1);
    strip->layoutIfNeeded();
    // Two fixed segments are 160 wide each, so the indicator of the second starts at 160.
    EXPECT_DOUBLE_EQ(strip->selectionIndicator()->frame().minX(), 160);
    strip->setSelectionIndicatorLocation(SegmentStripIndicatorLocation::None);
    strip->layoutIfNeeded();
    EXPECT_TRUE(strip->selectionIndicator()->isHidden());
}

TEST_F(SegmentStripTest, AnOverflowingStripScrollsToTheSelectedSegment) {
    strip->setSegmentWidthStyle(SegmentStripWidthStyle::Dynamic);
    std::vector<std::string> titles;
    // Twelve dated titles are wider than the strip together, which the ASSERT below makes sure of;
    // without overflow there would be nothing to scroll.
    for (int day = 1; day <= 12; ++day) titles.push_back("12月" + std::to_string(day) + "日");
    layout(titles);
    ASSERT_GT(strip->totalSegmentsWidth(), 320);
    EXPECT_DOUBLE_EQ(strip->scrollView()->contentSize().width, strip->totalSegmentsWidth());
    strip->setSelectedSegmentIndex(11);
    // The last segment cannot be scrolled any further than the end of the content, so the offset
    // is the total width less the visible 320.
    EXPECT_DOUBLE_EQ(strip->scrollView()->contentOffset().x, strip->totalSegmentsWidth() - 320);
    // A touch on the visible last segment picks it by its place in the content.
    strip->setSelectedSegmentIndex(0);
    // Scrolls by hand while the first segment is selected, so that selection and visible part
    // differ.
    strip->scrollView()->setContentOffset(CGPoint{strip->totalSegmentsWidth() - 320, 0});
    // The point is in the strip's own coordinates. Adding the offset gives 315 + total - 320 =
    // total - 5, which falls in the last segment; without the offset it would hit an earlier one.
    EXPECT_EQ(strip->segmentIndexAtPoint(CGPoint{315, 10}), 11);
}

}  // namespace
