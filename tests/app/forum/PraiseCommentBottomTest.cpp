// The bar under a thread on its own: empty state, the praised flag, the count
// text and taps without handlers.
#include <gtest/gtest.h>

#include "forum/OVPostDetailPraiseCommentBottom.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"

namespace {

// Checks the bar without a window or server. State goes in through setIsPraised, which takes the
// flag, the praise count and the comment count in one call, and comes back as label text and
// colour. Taps are made by calling the click methods directly, which run the handler fields when
// those are set.
TEST(PraiseCommentBottomTest, NewBarShowsZeroesInWhite) {
    auto bar = New<OVPostDetailPraiseCommentBottom>(CGRect{0, 0, 320, 40});
    EXPECT_FALSE(bar->isPraised());
    EXPECT_EQ(bar->praiseCountLabel()->attributedText()->string(), "\xEF\xBF\xBC  0");
    EXPECT_EQ(bar->commentCountLabel()->attributedText()->string(), "\xEF\xBF\xBC  0");
    EXPECT_TRUE(bar->praiseCountLabel()->textColor()->isEqual(*UIColor::whiteColor()));
    // The frames are read after layout: a bar 320 wide gives the praise button half, 160.
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->praiseButton()->frame().size.width, 160);
    EXPECT_EQ(bar->lineImageView()->frame().size.width, 0.5);
}

TEST(PraiseCommentBottomTest, OnlyFlagOneMeansPraised) {
    const struct {
        // 2 and -1 would pass a plain truth test, so these cases pin the rule that the flag must
        // equal 1.
        std::int64_t flag;
        bool praised;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    // One bar serves the whole table, so the step from 1 to 0 also checks that orange turns back
    // to white.
    auto bar = New<OVPostDetailPraiseCommentBottom>(CGRect{0, 0, 320, 40});
    for (const auto& c : cases) {
        bar->setIsPraised(c.flag, 12, 7);
        EXPECT_EQ(bar->isPraised(), c.praised) << c.flag;
        const auto expected = c.praised ? UIColor::orangeColor() : UIColor::whiteColor();
        EXPECT_TRUE(bar->praiseCountLabel()->textColor()->isEqual(*expected)) << c.flag;
        EXPECT_TRUE(bar->commentCountLabel()->textColor()->isEqual(*UIColor::whiteColor())) << c.flag;
        EXPECT_EQ(bar->praiseCountLabel()->attributedText()->string(), "\xEF\xBF\xBC  12");
        EXPECT_EQ(bar->commentCountLabel()->attributedText()->string(), "\xEF\xBF\xBC  7");
    }
}

TEST(PraiseCommentBottomTest, TapsReachOnlyHandlersThatAreSet) {
    auto bar = New<OVPostDetailPraiseCommentBottom>(CGRect{0, 0, 320, 40});
    bar->praiseButtonClick();  // no handler: nothing happens
    bar->commentButtonClick();
    int praises = 0;
    int comments = 0;
    bar->praiseClick = [&] { ++praises; };
    bar->commentClick = [&] { ++comments; };
    // One praise tap against two comment taps would expose swapped handlers.
    bar->praiseButtonClick();
    bar->commentButtonClick();
    bar->commentButtonClick();
    EXPECT_EQ(praises, 1);
    EXPECT_EQ(comments, 2);
}

}  // namespace
