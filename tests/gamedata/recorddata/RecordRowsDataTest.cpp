// The bill rows and the statistics rows: amounts and their colours, the
// red-packet button, times of reused rows, the count column, the progress bars
// in the view tree, and the tab shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "esports/model/OVEsportUserCashModel.h"
#include "gamedata/record/rows/OVGameHonorCell.h"
#include "gamedata/record/rows/OVGameJoinCountCell.h"
#include "gamedata/record/rows/OVGameJoinCountInfoView.h"
#include "gamedata/record/rows/OVGamePowerCell.h"
#include "gamedata/record/rows/OVSoulGoldRecordCell.h"
#include "gamedata/record/rows/OVSoulGoldRecordHeader.h"
#include "gamedata/recordpages/RecordPagesTestSupport.h"
#include "render/ViewRenderer.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "widgets/OVLineProgressView.h"

namespace {

// Each call makes a new object, so a row under test gets a fresh movement and not a changed old
// one. The description is fixed because the tests vary just the amount, the type and the time.
Ref<OVEsportUserCashModel> billMovement(std::int64_t diff, std::int64_t type, std::int64_t time) {
    auto cash = New<OVEsportUserCashModel>();
    cash->soulGoldDiff = diff;
    cash->type = type;
    cash->time = time;
    cash->desc = "竞猜下注";
    return cash;
}

// Components come back as fractions of 1, so each is scaled by 255 and rounded; plain truncation
// could turn 133 into 132 when the product lands just below it. Eight bytes hold the six digits
// and the end mark. Alpha is read but left out of the text.
std::string hexOf(const Ref<UIColor>& color) {
    CGFloat r = 0, g = 0, b = 0, a = 0;
    color->getRed(&r, &g, &b, &a);
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", static_cast<int>(std::lround(r * 255)),
                  static_cast<int>(std::lround(g * 255)), static_cast<int>(std::lround(b * 255)));
    return text;
}

// Walks up the superviews until it meets the ancestor or runs out of them. A view counts as inside
// itself, because the first step compares the view before moving up.
bool isInside(const Ref<UIView>& view, const Ref<UIView>& ancestor) {
    for (UIView* v = view.get(); v; v = v->superview().get()) {
        if (v == ancestor.get()) return true;
    }
    return false;
}

TEST(SoulGoldRows, AmountsButtonsAndTimes) {
    struct Case {
        std::int64_t diff, type;
        const char* text;
        const char* colour;
        bool button;
    };
    recordpagestest::RecordScreen screen;
    auto row = New<OVSoulGoldRecordCell>(UITableViewCellStyle::Default, "OVSoulGoldRecordCell");
    screen.host(row, {0, 0, 375, OVSoulGoldRecordCell::kRowHeight});
    // The amount's sign picks the colour, and zero goes with the losses: 1 gives f1850d, 0 and -1
    // give 4ba255. The button depends on the type alone, and 1999 and 2002 sit just outside the
    // two types that show it. One row is used for all cases, so the button must also be hidden
    // again after it was shown.
    for (const Case& c : std::vector<Case>{{120, 1, "120", "f1850d", false},
                                           {-50, 2000, "-50", "4ba255", true},
                                           {0, 2001, "0", "4ba255", true},
                                           {1, 1999, "1", "f1850d", false},
                                           {-1, 2002, "-1", "4ba255", false}}) {
        row->setCash(billMovement(c.diff, c.type, 1700000000));
        EXPECT_EQ(row->incomeLabel()->text(), c.text);
        EXPECT_EQ(hexOf(row->incomeLabel()->textColor()), c.colour) << c.diff;
        EXPECT_EQ(!row->moreBtn()->isHidden(), c.button) << c.type;
    }
    EXPECT_FALSE(row->timeLabel()->text().empty());
    // A reused row given a movement without a time shows none.
    row->setCash(billMovement(5, 1, 0));
    // The same row showed a time a moment ago, so an empty text proves that setCash clears the
    // label and does not just skip it.
    EXPECT_EQ(row->timeLabel()->text(), "");
    // A negative time counts as no time, just like zero.
    row->setCash(billMovement(5, 1, -7));
    EXPECT_EQ(row->timeLabel()->text(), "");
}

TEST(SoulGoldRows, TheButtonRunsItsBlockWhenThereIsOne) {
    recordpagestest::RecordScreen screen;
    auto row = New<OVSoulGoldRecordCell>(UITableViewCellStyle::Default, "OVSoulGoldRecordCell");
    screen.host(row, {0, 0, 375, OVSoulGoldRecordCell::kRowHeight});
    // Type 2000 is one of those that show the button, so the press below is made on a visible one.
    row->setCash(billMovement(8, 2000, 1700000000));
    screen.window->layoutIfNeeded();
    // The event is sent straight to the button, so this checks the wiring from button to block and
    // not whether a touch would land on it.
    const auto press = [&] { row->moreBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside); };
    press();  // no block: nothing
    int taps = 0;
    row->setTapForMore([&] { ++taps; });
    press();
    // One and not two: the press made before the block was set is dropped, not kept for later.
    EXPECT_EQ(taps, 1);
    EXPECT_LE(row->eventLabel()->frame().width(), 100);
}

// The white "查看" sits wholly on its red picture, on every screen width.
TEST(SoulGoldRows, TheButtonsTitleStaysOnItsRedPicture) {
    for (const CGFloat width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        recordpagestest::RecordScreen screen;
        auto row = New<OVSoulGoldRecordCell>(UITableViewCellStyle::Default, "OVSoulGoldRecordCell");
        screen.host(row, {0, 0, width, OVSoulGoldRecordCell::kRowHeight});
        row->setCash(billMovement(8, 2000, 1700000000));
        // Layout has to run before the frames are read and the row is drawn, or the positions
        // would not yet match this width.
        screen.window->layoutIfNeeded();
        const auto& button = row->moreBtn();
        const auto& title = button->titleLabel();
        ASSERT_EQ(title->text(), "查看");
        // At scale 1 one pixel is one point, so the row's coordinates can be used directly as
        // pixel positions in the loops below.
        const auto image = ViewRenderer::renderToImage(row, 1);
        // Where the picture is red: the rows and columns it shows in.
        const CGRect box = button->convertRect(button->bounds(), row.get());
        // The bounds start inside out, with left at the box's right end and so on. The first red
        // pixel pulls them into place, and if there is none, left stays at the far right and the
        // comparison with the text fails.
        CGFloat left = box.maxX(), right = box.minX(), top = box.maxY(), bottom = box.minY();
        for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y) {
            for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
                // The lowest byte of a pixel is alpha. After the shift the value is 0xRRGGBB, so
                // red is what remains above bit 16 and green is the byte below it.
                const std::uint32_t p = image->pixelAt(x, y) >> 8;
                const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF);
                // Low green is what separates the red picture from white, which is high in both.
                // The pixels of the title are therefore not counted, but the red around them still
                // stretches the bounds. The far sides take x + 1 and y + 1 because a pixel covers
                // a whole point.
                if (r > 180 && g < 120) {
                    left = std::min<CGFloat>(left, x);
                    right = std::max<CGFloat>(right, x + 1);
                    top = std::min<CGFloat>(top, y);
                    bottom = std::max<CGFloat>(bottom, y + 1);
                }
            }
        }
        // The rectangle of the drawn text is measured, not the label's frame, which may be larger.
        // Both it and the red bounds are in the row's coordinates, otherwise they could not be
        // compared.
        const CGRect text = title->convertRect(title->textRectForBounds(title->bounds(), 1), row.get());
        // An empty text rectangle could satisfy the four comparisons below without proving
        // anything, so its width is checked first.
        EXPECT_GT(text.width(), 0);
        EXPECT_LE(left, text.minX()) << "the title's left end off the picture";
        EXPECT_GE(right, text.maxX()) << "the title's right end off the picture";
        EXPECT_LE(top, text.minY());
        EXPECT_GE(bottom, text.maxY());
    }
}

TEST(SoulGoldRows, HeaderColumns) {
    recordpagestest::RecordScreen screen;
    auto header = New<OVSoulGoldRecordHeader>();
    screen.host(header, {0, 0, 375, OVSoulGoldRecordHeader::kHeight});
    UITestDriver driver;
    for (const char* title : {"时间", "事件", "收支"}) EXPECT_TRUE(driver.findByText(title)) << title;
    // The width comes from the header's own layout in a 375 wide host.
    EXPECT_DOUBLE_EQ(header->timeLabel()->frame().width(), 85);
}

TEST(StatisticsRows, CountColumnAndProgressBarsInEveryRow) {
    recordpagestest::RecordScreen screen;
    // The three rows share a base class, so one loop can hold them all to the same layout of count
    // and bar.
    std::vector<Ref<OVGameStatRowCell>> rows = {New<OVGameJoinCountCell>(), New<OVGamePowerCell>(),
                                               New<OVGameHonorCell>()};
    for (const auto& row : rows) {
        screen.host(row, {0, 0, 375, 44});
        row->countLabel()->setText("12");
        // Progress is set before layout, when the bar may have no width yet. The fill must still
        // come out right afterwards, so it has to follow the final size.
        row->setProgress(0.5);
        screen.window->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(row->countLabel()->frame().width(), OVGameStatRowCell::kCountWidth);
        ASSERT_TRUE(row->progressView());
        EXPECT_TRUE(isInside(row->progressView(), row->proContentView()));
        EXPECT_DOUBLE_EQ(row->progressView()->frame().width(), row->proContentView()->frame().width());
        const CGFloat bar = row->progressView()->bounds().width();
        // Half progress fills half the bar: one 200 wide would show 100. The half-point tolerance
        // leaves room for rounding to pixels.
        EXPECT_NEAR(row->progressView()->indicateImageView()->frame().width(), bar / 2, 0.5);
        EXPECT_DOUBLE_EQ(row->proContentView()->frame().height(), OVGameStatRowCell::kBarHeight);
    }
    // The cast is unchecked and relies on the order of the list above: index 0 is the join row and
    // index 1 the power row.
    auto join = std::static_pointer_cast<OVGameJoinCountCell>(rows[0]);
    // The row was at one half before, so a width of 0 shows that the fill shrinks again when a row
    // is reused.
    join->setProgress(0);
    screen.host(join, {0, 0, 375, 44});
    EXPECT_DOUBLE_EQ(join->progressView()->indicateImageView()->frame().width(), 0);
    EXPECT_DOUBLE_EQ(join->infoLabel()->frame().origin.x, 10);
    auto power = std::static_pointer_cast<OVGamePowerCell>(rows[1]);
    // The colour goes through the row's setter and is read back from the background view behind
    // the info label.
    power->setInfoBackColor(UIColor::redColor());
    ASSERT_TRUE(power->infoBackView()->backgroundColor());
    EXPECT_EQ(hexOf(power->infoBackView()->backgroundColor()), "ff0000");
}

// The shape is compared against a white background, so a pixel that is no longer white belongs to
// the tab. Column 80 is sampled twice, at row 18 inside and at row 1 outside, which shows that the
// right edge leans outward towards the bottom.
TEST(StatisticsRows, TabShapeOnlyWhenAsked) {
    auto tab = New<OVGameJoinCountInfoView>(CGRect{0, 0, 100, 20});
    tab->setBackgroundColor(UIColor::whiteColor());
    // Without the flag the point that later falls inside the tab is plain background, so the
    // difference comes from setShowShape and not from the view itself.
    auto plain = ViewRenderer::renderToImage(tab, 1);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->pixelAt(5, 10), 0xffffffffu);
    tab->setShowShape(true);
    auto shaped = ViewRenderer::renderToImage(tab, 1);
    ASSERT_TRUE(shaped);
    EXPECT_NE(shaped->pixelAt(5, 10), 0xffffffffu);   // inside the tab
    EXPECT_NE(shaped->pixelAt(80, 18), 0xffffffffu);  // the leaning edge near the bottom
    EXPECT_EQ(shaped->pixelAt(80, 1), 0xffffffffu);   // beyond 75 at the top
    EXPECT_EQ(shaped->pixelAt(95, 10), 0xffffffffu);
}

}  // namespace
