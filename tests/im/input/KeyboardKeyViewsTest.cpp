// The shared smiley keyboard's text key cell and pressed-key pop-up.
#include <gtest/gtest.h>

#include "community/editor/OVKeyboardPressedCellPopupView.h"
#include "community/editor/OVKeyboardTextKeyCell.h"
#include "support/TestEnvironment.h"
#include "uikit/EmoticonsKeyboardKeyItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

// The button fills the cell, and deselecting leaves the cell with no background colour at all
// instead of a transparent or white one.
TEST(KeyboardTextKeyCell, GreyWhileSelectedAndClearAgainAfter) {
    auto cell = New<OVKeyboardTextKeyCell>(CGRect{0, 0, 60, 40});
    EXPECT_EQ(cell->keyButton()->frame(), (CGRect{0, 0, 60, 40}));
    EXPECT_EQ(cell->keyButton()->titleLabel()->font()->pointSize(), 14);
    EXPECT_TRUE(colorsEqual(cell->keyButton()->titleColorForState(UIControlStateNormal),
                            UIColor::colorWithWhite(41.0 / 255.0, 1)));
    cell->setSelected(true);
    EXPECT_TRUE(colorsEqual(cell->backgroundColor(), UIColor::lightGrayColor()));
    cell->setSelected(false);
    EXPECT_FALSE(cell->backgroundColor());
}

TEST(KeyboardPressedPopup, ShowsTheKeysPictureAndTitleInPlace) {
    auto popup = New<OVKeyboardPressedCellPopupView>(CGRect{0, 0, 83, 110});
    auto item = New<EmoticonsKeyboardKeyItem>();
    item->setTitle("微笑");
    popup->setKeyItem(item);
    // Forces the layout pass now, so that the frames read below are the ones the popup computes
    // for its 83-point width.
    popup->layoutIfNeeded();
    EXPECT_EQ(popup->keyItem(), item);
    EXPECT_EQ(popup->textLabel()->text(), "微笑");
    // Centring 32 points in 83 would give 25.5, and the expected x is the whole number 25. The
    // label starts at 41, straight under the picture (9 + 32).
    EXPECT_EQ(popup->imageView()->frame(), (CGRect{25, 9, 32, 32}));
    EXPECT_EQ(popup->textLabel()->frame(), (CGRect{10, 41, 63, 18}));
    EXPECT_EQ(popup->textLabel()->font()->pointSize(), 11);
}
