// The scroll menu (layout, selection, indicator, moving items, taps) and the
// line progress bar.
#include <gtest/gtest.h>

#include <limits>

#include "WelcomeTestSupport.h"
#include "core/RunLoop.h"
#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "widgets/OVLineProgressView.h"
#include "widgets/OVScrollMenuView.h"

namespace {

// Lays out scroll menus in code and compares frames, fonts, colours and delegate calls with
// worked-out numbers, then does the same for the line progress bar. Most expectations rest on the
// fixed layout: items 60 wide with gaps of 10, so item i starts at 70 * i, in a strip 320 wide.
// Titles are set first and layoutIfNeeded then gives the frames, which have to exist before they
// are read. A tap is only reported to the delegate, recorded here in order; the selected look
// changes when the owner calls setItemTextColor with an index.
class RecordingDelegate : public NSObject, public OVScrollMenuViewDelegate {
public:
    void scrollMenuView(OVScrollMenuView&, std::int64_t index) override { selected.push_back(index); }
    void scrollMenuViewSelectedToOrderTitle() override { ++orderTaps; }
    std::vector<std::int64_t> selected;
    int orderTaps = 0;
};

class ScrollMenuViewTest : public ::testing::Test {
protected:
    // The titles are T0, T1 and so on, so a label can be traced to its first position after a
    // move. The layout is forced here, so callers can read frames straight away.
    Ref<OVScrollMenuView> makeMenu(std::size_t count, CGFloat width = 320, CGFloat height = 44) {
        auto menu = New<OVScrollMenuView>(CGRect{0, 0, width, height});
        std::vector<std::string> titles;
        for (std::size_t i = 0; i < count; ++i) titles.push_back("T" + std::to_string(i));
        menu->setItemTitleArray(titles);
        menu->layoutIfNeeded();
        return menu;
    }
    // Measures the text with the label's current font and no practical width limit, so the result
    // is the full single-line width. It has to be called after a font change, not before.
    static CGFloat fitWidth(const Ref<UILabel>& label) {
        return label->sizeThatFits(CGSize{std::numeric_limits<float>::max(), 30}).width;
    }
};

// One item count with the layout expected for it. The content width is 60 * n + 10 * (n - 1): 3
// items give 200, 5 give 340 and 1 gives 60. Content narrower than 320 is centred, so 200 starts
// at (320 - 200) / 2 = 60 and 60 starts at 130; 340 does not fit, so the strip starts at 0, is 320
// wide and scrolls.
struct FixedCase {
    std::size_t items;
    CGFloat contentWidth, scrollX, scrollWidth;
};

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in Test a second time.
class ScrollMenuFixedLayoutTest : public ScrollMenuViewTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(ScrollMenuFixedLayoutTest, NarrowStripsAreCentredWideOnesScroll) {
    auto menu = makeMenu(GetParam().items);
    EXPECT_EQ(menu->scrollView()->contentSize().width, GetParam().contentWidth);
    EXPECT_EQ(menu->scrollView()->frame().origin.x, GetParam().scrollX);
    EXPECT_EQ(menu->scrollView()->frame().width(), GetParam().scrollWidth);
    for (std::size_t i = 0; i < GetParam().items; ++i) {
        auto label = menu->itemViewArray()[i];
        // The height works out as 10 above, 24 for the item and 10 below, which makes the menu's
        // 44.
        EXPECT_EQ(label->frame(), (CGRect{70.0 * i, 10, 60, 24}));
        EXPECT_EQ(label->tag(), static_cast<std::int64_t>(i));
        EXPECT_EQ(label->layer()->cornerRadius(), 5);
    }
    // The bar sits on the bottom edge, 41 + 3 = 44, under item 0, which is selected from the
    // start.
    EXPECT_EQ(menu->indicatorView()->frame(), (CGRect{0, 41, 60, 3}));
}

INSTANTIATE_TEST_SUITE_P(Counts, ScrollMenuFixedLayoutTest,
                         ::testing::Values(FixedCase{3, 200, 60, 200}, FixedCase{5, 340, 0, 320},
                                           FixedCase{1, 60, 130, 60}),
                         [](const auto& info) { return "Items" + std::to_string(info.param.items); });

TEST_F(ScrollMenuViewTest, LeadingMarginCountsOnBothSides) {
    auto menu = New<OVScrollMenuView>(CGRect{0, 0, 320, 44});
    menu->setMenuViewBeginMargin(15);
    menu->setMenuItemWidth(50);
    menu->setMenuItemMargin(20);
    menu->setItemTitleArray({"a", "b"});
    menu->layoutIfNeeded();
    // 15 margin + 50 item + 20 gap = 85.
    EXPECT_EQ(menu->itemViewArray()[1]->frame().origin.x, 85);
    // 15 + 50 + 20 + 50 + 15 = 150: the margin is counted again after the last item.
    EXPECT_EQ(menu->scrollView()->contentSize().width, 150);
}

TEST_F(ScrollMenuViewTest, VariableWidthsFollowTheTextsAndKeepTheTrailingGap) {
    auto menu = New<OVScrollMenuView>(CGRect{0, 0, 320, 44});
    menu->setIsVariableWidthForItem(true);
    menu->setShouldHalfCornerRadius(true);
    menu->setItemTitleArray({"英雄", "装备和道具"});
    menu->layoutIfNeeded();
    auto a = menu->itemViewArray()[0];
    auto b = menu->itemViewArray()[1];
    // A variable item is its text width plus 20 points of padding.
    const CGFloat wa = fitWidth(a) + 20, wb = fitWidth(b) + 20;
    // Makes sure the two widths differ; with equal ones the check of the bar's width could not
    // tell which item it follows.
    ASSERT_LT(wa, wb);
    EXPECT_EQ(a->frame(), (CGRect{0, 10, wa, 24}));
    EXPECT_EQ(b->frame(), (CGRect{wa + 10, 10, wb, 24}));
    // wa + 10 + wb + 10: unlike the fixed layout, the gap after the last item is counted too.
    EXPECT_EQ(menu->scrollView()->contentSize().width, wa + wb + 20);
    EXPECT_EQ(a->layer()->cornerRadius(), 12) << "pill shape: half the item height";
    EXPECT_EQ(menu->indicatorView()->frame().width(), wa) << "the bar is as wide as the selected item";
}

TEST_F(ScrollMenuViewTest, AVariableItemGrowsWithItsSelectedFontAndTheBarFollows) {
    auto menu = New<OVScrollMenuView>(CGRect{0, 0, 320, 44});
    menu->setIsVariableWidthForItem(true);
    menu->setItemfont(UIFont::systemFontOfSize(15));
    menu->setMenuItemSelectedFont(UIFont::systemFontOfSize(18));
    menu->setItemTitleArray({"推荐", "游戏数据", "视频"});
    menu->layoutIfNeeded();
    // Selects item 1 and passes null for both colours, so only the font changes, from 15 to 18,
    // and the item has to be measured again.
    menu->setItemTextColor(nullptr, nullptr, 1);
    RunLoop::main().advance(1);
    auto selected = menu->itemViewArray()[1];
    EXPECT_EQ(selected->frame().width(), fitWidth(selected) + 20) << "its whole title in the selected font";
    // The literal pins the font: four characters of 18 points make 72, whereas at 15 points they
    // would make 60.
    EXPECT_EQ(selected->frame().width(), 72 + 20);
    EXPECT_EQ(menu->indicatorView()->frame().origin.x, selected->frame().origin.x);
    EXPECT_EQ(menu->indicatorView()->frame().width(), selected->frame().width());
}

TEST_F(ScrollMenuViewTest, SelectingSwitchesTheLookAndMovesTheBar) {
    auto menu = makeMenu(3);
    menu->setMenuItemSelectedFont(UIFont::systemFontOfSize(18));
    menu->setItemTextColor(UIColor::grayColor(), UIColor::blackColor(), 0);
    // The first call stored the two colours; this one passes null and moves the selection from 0
    // to 2, so item 0 must fall back to the stored grey.
    menu->setItemTextColor(nullptr, nullptr, 2);
    EXPECT_EQ(menu->currentIndex(), 2);
    auto first = menu->itemViewArray()[0];
    auto third = menu->itemViewArray()[2];
    EXPECT_TRUE(*first->textColor() == *UIColor::grayColor()) << "a null colour keeps the stored one";
    EXPECT_EQ(first->font()->pointSize(), 14);
    EXPECT_TRUE(*first->backgroundColor() == *UIColor::clearColor());
    EXPECT_TRUE(*third->textColor() == *UIColor::blackColor());
    EXPECT_EQ(third->font()->pointSize(), 18);
    EXPECT_TRUE(*third->backgroundColor() == *UIColor::whiteColor());
    EXPECT_EQ(third->alpha(), 1);
    // The bar moves with an animation, so its frame is read after that has had time to end: item 2
    // starts at 2 * 70 = 140.
    RunLoop::main().advance(0.75);
    EXPECT_EQ(menu->indicatorView()->frame(), (CGRect{140, 41, 60, 3}));
}

TEST_F(ScrollMenuViewTest, IndicatorBetweenItems) {
    auto menu = makeMenu(5);
    auto barX = [&] { return menu->indicatorView()->frame().origin.x; };
    // Item 1 starts at 70, and half a step of 70 forward gives 105.
    menu->setIndicatorViewFrameWithRatio(0.5, true, 1);
    EXPECT_EQ(barX(), 105) << "forward swipe halfway from item 1";
    // Backward, the index names the item being approached: the bar comes from item 2 at 140 and
    // has gone a quarter step, 140 - 17.5 = 122.5.
    menu->setIndicatorViewFrameWithRatio(0.25, false, 1);
    EXPECT_EQ(barX(), 122.5);
    // Item 4 is the last of five, so there is no item 5 to move towards and the call leaves the
    // previous position.
    menu->setIndicatorViewFrameWithRatio(0.5, true, 4);
    EXPECT_EQ(barX(), 122.5) << "past the strip: the bar stays";
    menu->setIndicatorViewFrameWithIndex(3);
    EXPECT_EQ(barX(), 210);
}

TEST_F(ScrollMenuViewTest, MovingTheSelectedItemRetagsAndMovesTheBar) {
    auto menu = makeMenu(3);
    // A copy of the order before the move, used to compare the labels by identity afterwards.
    auto labels = menu->itemViewArray();
    menu->setItemTextColor(nullptr, nullptr, 0);
    menu->moveItemFromIndex(0, 2);
    EXPECT_EQ(menu->currentIndex(), 2);
    // The item is taken out and put in at index 2, so the ones between shift left. The tags must
    // follow, because they have to match the new positions.
    EXPECT_EQ(menu->itemViewArray(), (std::vector<Ref<UILabel>>{labels[1], labels[2], labels[0]}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->itemViewArray()[i]->tag(), i);
    EXPECT_EQ(menu->indicatorView()->frame().origin.x, 140);
    // Moving items does not reorder the title array; it keeps the order in which the titles were
    // set.
    EXPECT_EQ(menu->itemTitleArray(), (std::vector<std::string>{"T0", "T1", "T2"}));
    menu->moveItemFromIndex(0, 7);  // out of range: nothing
    EXPECT_EQ(menu->itemViewArray()[0], labels[1]);
}

TEST_F(ScrollMenuViewTest, SameTitlesKeepTheItemsNewOnesReplaceThem) {
    auto menu = makeMenu(3);
    auto labels = menu->itemViewArray();
    menu->setItemTitleArray({"T0", "T1", "T2"});
    // The comparison is by object, so an equal title list must not rebuild the labels.
    EXPECT_EQ(menu->itemViewArray(), labels);
    menu->setItemTitleArray({"x", "y"});
    ASSERT_EQ(menu->itemViewArray().size(), 2u);
    EXPECT_EQ(menu->scrollView()->subviews().size(), 3u) << "two labels and a new bar";
}

TEST_F(ScrollMenuViewTest, TapsOnlyReportTheIndex) {
    // The menu has to be in a visible window, since the test driver sends its taps through that
    // window.
    auto window = New<UIWindow>(CGRect{0, 0, 320, 480});
    auto menu = makeMenu(3);
    window->addSubview(menu);
    window->makeKeyAndVisible();
    UITestDriver driver(window);
    ASSERT_TRUE(driver.tap(menu->itemViewArray()[1])) << "without a delegate nothing happens";
    auto delegate = New<RecordingDelegate>();
    menu->setDelegate(delegate);
    ASSERT_TRUE(driver.tap(menu->itemViewArray()[2]));
    // Calling this directly has the same effect as a tap: the delegate hears the index and the
    // selection stays where it was.
    menu->selectedIndexItem(0);
    EXPECT_EQ(delegate->selected, (std::vector<std::int64_t>{2, 0}));
    EXPECT_EQ(menu->currentIndex(), 0) << "the look changes only when the owner selects";
    EXPECT_TRUE(*menu->itemViewArray()[2]->textColor() == *menu->itemTitleColor());

    auto choose = menu->orderTitleButton();
    // A square as high as the menu at its right end: 320 - 44 = 276.
    EXPECT_EQ(choose->frame(), (CGRect{276, 0, 44, 44}));
    EXPECT_EQ(choose->currentTitle(), "选择");
    // The menu makes the button but does not show it; the owner has to add it before it can be
    // tapped.
    menu->addSubview(choose);
    ASSERT_TRUE(driver.tap(choose));
    EXPECT_EQ(delegate->orderTaps, 1);
}

TEST_F(ScrollMenuViewTest, NullLooksAreIgnored) {
    auto menu = makeMenu(2);
    // The setters keep the former value when given null, so the getters still return something
    // usable. The red colour at the end shows that a real value is still taken.
    menu->setItemfont(nullptr);
    menu->setItemTitleColor(nullptr);
    menu->setItemIndicatorColor(nullptr);
    menu->setViewbackgroudColor(nullptr);
    EXPECT_EQ(menu->itemfont()->pointSize(), 14);
    EXPECT_TRUE(menu->itemTitleColor());
    EXPECT_TRUE(*menu->backgroundColor() == *UIColor::whiteColor());
    menu->setItemIndicatorColor(UIColor::redColor());
    EXPECT_TRUE(*menu->indicatorView()->backgroundColor() == *UIColor::redColor());
}

TEST(LineProgressViewTest, IndicatorCoversTheProgressFraction) {
    auto bar = New<OVLineProgressView>(CGRect{0, 0, 200, 10});
    bar->setBackgroudImage(welcometest::solidImage(20, 10));
    bar->setIndicateImage(welcometest::solidImage(20, 10, 0xff0000ff));
    // The insets are in the order top, left, bottom, right and belong to a picture of 20 by 10.
    EXPECT_EQ(bar->indicateImageView()->image()->capInsets(), (UIEdgeInsets{5, 5, 5, 10}));
    bar->setProgress(0.5);
    // The frames are set during layout, not by setProgress: half of 200 gives 100 here, and a
    // quarter gives 50 after the later pass.
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->indicateImageView()->frame(), (CGRect{0, 0, 100, 10}));
    EXPECT_EQ(bar->backgroudImageView()->frame(), (CGRect{0, 0, 200, 10}));
    bar->setProgress(0.5);
    // Means something only because the layout pass above cleared the flag; setting 0.5 again must
    // not raise it.
    EXPECT_FALSE(bar->needsLayout()) << "the same value lays out nothing";
    bar->setProgress(0.25);
    EXPECT_TRUE(bar->needsLayout());
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->indicateImageView()->frame().width(), 50);
}

}  // namespace
