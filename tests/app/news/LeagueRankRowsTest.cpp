// The league ranking's heading row and team rows: columns, looks, the
// shrinking name and reuse.
#include <gtest/gtest.h>

#include "6_util/UIColor+HexString.h"
#include "news/OVInfoMatchRankCell.h"
#include "news/OVInfoMatchRankHeader.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

// Compares the colours themselves, since the label and the helper may hold different objects for
// the same colour. A label without a colour gives false.
bool labelHasColour(const Ref<UILabel>& label, const char* hex) {
    return label->textColor() && *label->textColor() == *UIColor_HexString::colorWithHexString(hex);
}

// Builds a row outside any table. The frame has to be set before the layout, because the columns
// are computed from the row's size.
template <typename Row>
Ref<Row> laidOutRow(CGFloat width, CGFloat height) {
    auto row = New<Row>(UITableViewCellStyle::Default, "row");
    row->setFrame(CGRect{0, 0, width, height});
    row->layoutIfNeeded();
    return row;
}

TEST(LeagueRankRowsTest, TeamRowColumnsFollowTheContentWidth) {
    auto row = laidOutRow<OVInfoMatchRankCell>(375, 58);
    EXPECT_EQ(row->rank()->frame(), (CGRect{0, 0, 72, 58}));
    // The frame picture is centred in the height: (58 - 35) / 2 = 11.5. The badge lies inside it
    // with a margin of 1 on each side, so it is 60 by 33.
    EXPECT_EQ(row->back()->frame(), (CGRect{72, 11.5, 62, 35}));
    EXPECT_EQ(row->badge()->superview().get(), static_cast<UIView*>(row->back().get()));
    EXPECT_EQ(row->badge()->frame(), (CGRect{1, 1, 60, 33}));
    // The name takes what the fixed columns leave: it starts at 72 + 62 + 35 = 169 and ends where
    // the 70 wide score column begins, at 375 - 70 = 305, which makes 136.
    EXPECT_EQ(row->name()->frame(), (CGRect{169, 0, 136, 58}));
    EXPECT_EQ(row->point()->frame(), (CGRect{305, 0, 70, 58}));
    // Too narrow for a name column: it is empty, never negative.
    auto narrow = laidOutRow<OVInfoMatchRankCell>(200, 58);
    // The same sum gives 200 - 70 - 169 = -39 here, and the width is held at 0.
    EXPECT_EQ(narrow->name()->frame().width(), 0);
}

TEST(LeagueRankRowsTest, TeamRowLooks) {
    auto row = laidOutRow<OVInfoMatchRankCell>(375, 58);
    EXPECT_TRUE(labelHasColour(row->rank(), "0xf59922"));
    EXPECT_EQ(row->rank()->font()->pointSize(), 16);
    EXPECT_EQ(row->rank()->textAlignment(), NSTextAlignment::Center);
    EXPECT_TRUE(labelHasColour(row->point(), "0x000000"));
    EXPECT_EQ(row->point()->textAlignment(), NSTextAlignment::Center);
    EXPECT_TRUE(labelHasColour(row->name(), "0x333333"));
    EXPECT_EQ(row->name()->textAlignment(), NSTextAlignment::Natural);
    ASSERT_NE(row->back()->image(), nullptr) << "the frame picture is drawn";
}

TEST(LeagueRankRowsTest, ALongNameShrinksToItsColumnInsteadOfBeingCut) {
    auto row = laidOutRow<OVInfoMatchRankCell>(375, 58);
    row->name()->setText("短名");
    // The short name fits its 136 points, so the effective size is the full 15. The long one below
    // is drawn smaller in the same column.
    EXPECT_EQ(row->name()->effectiveFont()->pointSize(), 15);
    row->name()->setText("一支名字非常非常非常非常长的电子竞技俱乐部战队");
    EXPECT_LT(row->name()->effectiveFont()->pointSize(), 15);
}

TEST(LeagueRankRowsTest, AReusedRowKeepsItsLooks) {
    auto row = laidOutRow<OVInfoMatchRankCell>(375, 58);
    row->rank()->setText("4");
    row->name()->setText("晨星");
    // Stands in for the table handing the row out again. The looks must survive it, because the
    // code that fills a row sets texts and does not style the labels again.
    row->prepareForReuse();
    row->rank()->setText("5");
    row->name()->setText("夜航");
    row->layoutIfNeeded();
    EXPECT_TRUE(labelHasColour(row->rank(), "0xf59922"));
    EXPECT_TRUE(labelHasColour(row->name(), "0x333333"));
    EXPECT_TRUE(row->name()->adjustsFontSizeToFitWidth());
    EXPECT_NE(row->back()->image(), nullptr);
    EXPECT_EQ(row->name()->text(), "夜航");
}

TEST(LeagueRankRowsTest, HeadingRowShowsTheFourHeadingsOverASeparator) {
    auto header = laidOutRow<OVInfoMatchRankHeader>(375, 35);
    EXPECT_EQ(header->rank()->text(), "排名");
    EXPECT_EQ(header->badge()->text(), "队标");
    EXPECT_EQ(header->name()->text(), "战队名称");
    EXPECT_EQ(header->point()->text(), "积分");
    EXPECT_TRUE(labelHasColour(header->rank(), "0x999999"));
    EXPECT_TRUE(labelHasColour(header->point(), "0x999999"));
    EXPECT_TRUE(*header->badge()->textColor() == *UIColor::grayColor());
    EXPECT_EQ(header->name()->textAlignment(), NSTextAlignment::Natural);
    // The headings use the same left edges and widths as the team rows, 72 and 169 here, so they
    // stand above their columns.
    EXPECT_EQ(header->badge()->frame(), (CGRect{72, 0, 62, 35}));
    EXPECT_EQ(header->name()->frame(), (CGRect{169, 0, 136, 35}));
    // The line lies inside the row at its lower edge: 35 - 0.5 = 34.5.
    EXPECT_EQ(header->separator()->frame(), (CGRect{0, 34.5, 375, 0.5}));
    EXPECT_TRUE(*header->contentView()->backgroundColor() == *UIColor::whiteColor());
}

}  // namespace
