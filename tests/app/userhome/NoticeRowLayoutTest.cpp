// The notice rows' geometry at the phone widths: the 36-point avatar with the
// V badge on its bottom-right corner, and the forum mention row's two
// one-line texts under it within its 100 points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "6_util/UIColor+HexString.h"
#include "core/Value.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "support/PixelProbe.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "userhome/message/OVMessageBaseCell.h"
#include "userhome/message/OVMessagePostAtCell.h"

namespace {

// Builds message cells at several phone widths without a window, forces their layout and compares
// the resulting frames in content-view coordinates. laidOutRow creates a cell of the requested
// type at a given size and runs one layout pass over the cell and its content view; inContent then
// translates subview rectangles for comparison. A test that changes text or the badge after that
// has to lay the row out again before it measures anything. One test also renders the cell and
// counts pixels of a given colour.
template <class Cell>
Ref<Cell> laidOutRow(CGFloat width, CGFloat height) {
    auto cell = New<Cell>(UITableViewCellStyle::Default, "row");
    cell->setFrame(CGRect{0, 0, width, height});
    cell->layoutIfNeeded();
    cell->contentView()->layoutIfNeeded();
    return cell;
}

// A view's frame is relative to its own superview. Converting the bounds instead lets the avatar,
// badge and labels be compared whatever their parents are.
CGRect inContent(const Ref<OVMessageBaseCell>& cell, const Ref<UIView>& view) {
    return view->convertRect(view->bounds(), cell->contentView());
}

TEST(NoticeRowLayoutTest, TheVBadgeSitsOnTheAvatarsBottomRightCorner) {
    for (const CGFloat width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        auto cell = laidOutRow<OVMessageBaseCell>(width, 80);
        cell->showVWithMedals(Value::array({1}));
        cell->layoutIfNeeded();
        cell->contentView()->layoutIfNeeded();
        EXPECT_FALSE(cell->vImageView()->isHidden());
        const CGRect avatar = inContent(cell, cell->avator());
        EXPECT_DOUBLE_EQ(avatar.minX(), 10);
        EXPECT_DOUBLE_EQ(avatar.minY(), 10);
        EXPECT_DOUBLE_EQ(avatar.size.width, 36);
        EXPECT_DOUBLE_EQ(avatar.size.height, 36);
        const CGRect badge = inContent(cell, cell->vImageView());
        // 36 * 0.4 is 14.4, which has no exact binary form, hence the tolerance. With the avatar
        // spanning 10 to 46 on both axes, the badge spans 31.6 to 46.
        EXPECT_NEAR(badge.size.width, 36 * 0.4, 1e-9);
        EXPECT_NEAR(badge.size.height, badge.size.width, 1e-9);
        EXPECT_NEAR(badge.maxX(), avatar.maxX(), 1e-9);
        EXPECT_NEAR(badge.maxY(), avatar.maxY(), 1e-9);
        EXPECT_NEAR(inContent(cell, cell->msgLabel()).minY(), avatar.maxY() + 5, 1e-9);
    }
    // An empty medal list must hide the badge. No second layout is needed, because only the hidden
    // flag is read.
    auto plain = laidOutRow<OVMessageBaseCell>(375, 80);
    plain->showVWithMedals(Value::array());
    EXPECT_TRUE(plain->vImageView()->isHidden());
}

TEST(NoticeRowLayoutTest, TheMessageIsGreyAndAPointSmallerThanTheName) {
    auto cell = laidOutRow<OVMessageBaseCell>(375, 80);
    EXPECT_EQ(cell->msgLabel()->font()->pointSize(), 13);
    EXPECT_TRUE(cell->msgLabel()->textColor()->isEqual(*UIColor_HexString::colorWithHexString("0x666666")));
}

// The sender's name in 14 points and the time in light grey 12 points, at
// every phone size.
TEST(NoticeRowLayoutTest, TheNameIsFourteenPointsAndTheTimeLightGrey) {
    for (const CGFloat width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        auto cell = laidOutRow<OVMessageBaseCell>(width, 80);
        cell->nameLabel()->setText("星河");
        cell->setTime(1500000000);
        cell->layoutIfNeeded();
        cell->contentView()->layoutIfNeeded();
        cell->authorView()->layoutIfNeeded();
        EXPECT_EQ(cell->nameLabel()->font()->pointSize(), 14);
        EXPECT_EQ(cell->authorView()->subInfoLabel()->font()->pointSize(), 12);
        const auto image = renderedAlone(cell);
        const CGRect time = inContent(cell, cell->authorView()->subInfoLabel());
        // An empty rectangle holds no pixels, so the darker-grey check below would pass without
        // testing anything. The assertion stops the test before that.
        ASSERT_GT(time.width(), 0);
        EXPECT_GT(pixelsNear(image, time, 0x999999, 12), 0) << "the time in 0x999999";
        // 0x666666 is the grey of the message label, so this tells the two label colours apart.
        EXPECT_EQ(pixelsNear(image, time, 0x666666, 12), 0) << "nothing of it darker";
    }
}

TEST(NoticeRowLayoutTest, AMentionRowKeepsItsTwoLinesInsideAHundredPoints) {
    EXPECT_FLOAT_EQ(OVMessagePostAtCell::cellHeight(), 100);
    // 400 characters cannot fit on one line at either width, so this case shows that overlong text
    // neither wraps nor widens the row.
    const std::string longText(400, 'x');
    struct Case {
        const char* name;
        std::string message;
        std::string subject;
    };
    const std::vector<Case> cases = {
        {"short", "战术讨论", "青锋：@我 看这里"},
        {"empty", "", ""},
        {"long", longText, "主题：" + longText},
    };
    for (const CGFloat width : {320.0, 414.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
            auto cell = laidOutRow<OVMessagePostAtCell>(width, OVMessagePostAtCell::cellHeight());
            cell->msgLabel()->setText(c.message);
            cell->subjectLabel()->setText(c.subject);
            // Marks the layout as stale explicitly, so that the next call does lay out again even
            // if setting the texts did not request it.
            cell->setNeedsLayout();
            cell->layoutIfNeeded();
            cell->contentView()->layoutIfNeeded();
            const CGRect avatar = inContent(cell, cell->avator());
            const CGRect message = inContent(cell, cell->msgLabel());
            const CGRect subject = inContent(cell, cell->subjectLabel());
            EXPECT_EQ(cell->msgLabel()->numberOfLines(), 1);
            EXPECT_EQ(cell->subjectLabel()->numberOfLines(), 1);
            // The gaps of 5 points are required in the empty case too, so a label without text
            // still keeps its place in the stack.
            EXPECT_NEAR(message.minY(), avatar.maxY() + 5, 1e-9);
            EXPECT_NEAR(subject.minY(), message.maxY() + 5, 1e-9);
            // Both lines must fill the row between its 10-point margins whatever the text length:
            // 300 points at width 320, 394 at 414.
            for (const CGRect& line : {message, subject}) {
                EXPECT_DOUBLE_EQ(line.minX(), 10);
                EXPECT_DOUBLE_EQ(line.maxX(), width - 10);
            }
            EXPECT_LE(subject.maxY(), OVMessagePostAtCell::cellHeight());
            EXPECT_EQ(cell->subjectLabel()->font()->pointSize(), 14);
        }
    }
}

}  // namespace
