// The say-something bar: its field sits between the left margin and the icon,
// and a tap anywhere on it reaches the owner's gesture.
#include <gtest/gtest.h>

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"
#include "userhome/home/OVTweetSendView.h"

TEST(SendViewTest, FieldSpansFromMarginToIconAndIsCentred) {
    auto bar = New<OVTweetSendView>(CGRect{0, 0, 320, 44});
    bar->layoutIfNeeded();
    const CGRect field = bar->contentView()->frame();
    EXPECT_DOUBLE_EQ(field.origin.x, 20);
    EXPECT_DOUBLE_EQ(field.origin.x + field.width(), 255);
    EXPECT_DOUBLE_EQ(field.height(), 32);
    EXPECT_DOUBLE_EQ(field.origin.y, 6);
    const CGRect icon = bar->sendIcon()->frame();
    EXPECT_DOUBLE_EQ(icon.origin.x, 270);
    EXPECT_DOUBLE_EQ(icon.origin.x + icon.width(), 305);
    EXPECT_FALSE(bar->labe()->text().empty());
    // The hairline is the last subview, along the top edge.
    const auto& hairline = bar->subviews().back();
    EXPECT_EQ(hairline->frame(), (CGRect{0, 0, 320, 1}));
}

TEST(SendViewTest, SubviewsHaveNoRecognisersOfTheirOwn) {
    auto bar = New<OVTweetSendView>(CGRect{0, 0, 320, 44});
    for (const auto& view : {bar->contentView(), Ref<UIView>(bar->labe()), Ref<UIView>(bar->sendIcon())})
        EXPECT_TRUE(view->gestureRecognizers().empty());
}
