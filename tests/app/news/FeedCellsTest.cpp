// Feed rows by content type: the factory, the metrics per screen class, the
// inset card rule and the read colours.
#include <gtest/gtest.h>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "8_db/news/OVDBNewsService.h"
#include "NewsTestSupport.h"
#include "news/OVInfoContentCell.h"
#include "news/OVInfoContentNoneImageCell.h"
#include "news/OVInfoContentOneImageCell.h"
#include "news/OVInfoContentThreeImageCell.h"
#include "news/OVInfoContentTwoImageCell.h"
#include "news/OVInfoTypeLabel.h"
#include "news/OVInformationModel.h"
#include "uikit/UIColor.h"
#include "uikit/UIDevice.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

namespace {

// Builds small feed items and puts them into cells from the row factory, then checks class, size,
// layout and colours on the cell itself. The factory picks the cell by content type, the metrics
// follow the screen class, and setInformationModel() fills the cell and colours it by whether the
// item's id is stored in the news database. Cells are filled more than once in places, because a
// reused row must lose what the previous item left behind.
Ref<OVInformationModel> feedItem(const std::string& id, const std::string& title) {
    auto item = New<OVInformationModel>();
    item->newsid = id;
    item->newstitle = title;
    item->newslead = "摘要 " + title;
    return item;
}

// Compares colours by value, not by pointer; a label without a text colour counts as a mismatch
// instead of being dereferenced.
bool hasColour(const Ref<UILabel>& label, const char* hex) {
    return label->textColor() && *label->textColor() == *UIColor_HexString::colorWithHexString(hex);
}

TEST(FeedCellsTest, ContentTypeNamesTheRowClass) {
    struct Case {
        int type;
        const char* identifier;
    };
    // Types 0 to 3 have their own row class. The values on either side, 4 and -1, both fall back
    // to the base cell.
    const Case cases[] = {{0, "OVInfoContentNoneImageCell"}, {1, "OVInfoContentOneImageCell"},
                          {2, "OVInfoContentTwoImageCell"},  {3, "OVInfoContentThreeImageCell"},
                          {4, "OVInfoContentCell"},          {-1, "OVInfoContentCell"}};
    for (const auto& c : cases) {
        EXPECT_EQ(OVInfoContentCell::getIdentifierWithContentType(c.type), c.identifier);
        auto cell = OVInfoContentCell::genInfoCellWithContentType(c.type);
        ASSERT_TRUE(cell) << c.type;
        EXPECT_EQ(cell->reuseIdentifier(), c.identifier);
    }
    // The identifier is only a text, so the casts prove that the object really has the matching
    // class.
    EXPECT_TRUE(std::dynamic_pointer_cast<OVInfoContentNoneImageCell>(OVInfoContentCell::genInfoCellWithContentType(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<OVInfoContentOneImageCell>(OVInfoContentCell::genInfoCellWithContentType(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<OVInfoContentTwoImageCell>(OVInfoContentCell::genInfoCellWithContentType(2)));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<OVInfoContentThreeImageCell>(OVInfoContentCell::genInfoCellWithContentType(3)));
    EXPECT_EQ(OVInfoContentCell::getTypeWithData(feedItem("1", "a")), 1) << "every item is a one-picture row";
    // A null item is accepted and gets the same type as a real one.
    EXPECT_EQ(OVInfoContentCell::getTypeWithData(nullptr), 1);
}

TEST(FeedCellsTest, MetricsPerScreenClass) {
    auto base = OVInfoContentCell::metricsForResolution(3);
    EXPECT_EQ(base.rowHeight, 73);
    EXPECT_EQ(base.margin, 10);
    auto six = OVInfoContentCell::metricsForResolution(6);
    EXPECT_EQ(six.margin, 11);
    EXPECT_EQ(six.bottomGap, 5);
    // 73 × 667 / 568 is 85.72, the base row height scaled by screen height.
    EXPECT_NEAR(six.rowHeight, 85.72, 0.01);
    auto seven = OVInfoContentCell::metricsForResolution(7);
    EXPECT_NEAR(seven.pictureWidth, 116.62, 0.01);
    EXPECT_NEAR(seven.pictureHeight, 66.08, 0.01);
    EXPECT_NEAR(seven.rowHeight, 94.59, 0.01);
    // The comparison is exact, so the scaling must round to float once and then widen. A result
    // kept in double precision would differ in its later digits and fail.
    EXPECT_EQ(seven.rowHeight, static_cast<double>(static_cast<float>(73.0 * 736 / 568))) << "single precision";
    // An unrecognised device gets the base row height, not zero.
    EXPECT_EQ(OVInfoContentCell::metricsForResolution(UIDevice_Category::kUnknownResolution).rowHeight, 73);
}

TEST(FeedCellsTest, OnePictureRowLaysOutOnAFiveAndAHalfInchPhone) {
    // The model is set before the cell is created and measured, so that all of it sees the same
    // screen class.
    UIDevice::currentDevice()->setModelIdentifier("iPhone7,1");
    auto cell = std::dynamic_pointer_cast<OVInfoContentOneImageCell>(OVInfoContentCell::genInfoCellWithContentType(1));
    ASSERT_TRUE(cell);
    cell->setFrame(CGRect{0, 0, 414, OVInfoContentCell::getInfoContentHeightWithData(nullptr)});
    cell->setInformationModel(feedItem("7", "标题"));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->imgView1()->frame().minX(), 12);
    EXPECT_EQ(cell->imgView1()->frame().minY(), 12);
    EXPECT_NEAR(cell->imgView1()->frame().width(), 116.62, 0.01);
    // Left margin 12, picture 116.62 and gap 12 put the title at 140.62.
    EXPECT_NEAR(cell->labelTitle()->frame().minX(), 12 + 116.62 + 12, 0.01);
    EXPECT_EQ(cell->labelTitle()->font()->pointSize(), 18);
    // The tip picture starts 3 points above and to the left of the picture at (12, 12), so it
    // overlaps that corner.
    EXPECT_EQ(cell->tipImg()->frame(), (CGRect{9, 9, 39, 39}));
    EXPECT_EQ(cell->labelInfotype()->superview(), cell->kindBackView()) << "the type label sits in its badge";
}

TEST(FeedCellsTest, InsetCardsShrinkTheirFrameAndKeepItOnReuse) {
    UITableView table(CGRect{0, 0, 375, 600});
    auto item = feedItem("1", "卡片");
    auto card = OVInfoContentCell::genInfoCellItemWithData(item, table, true);
    EXPECT_TRUE(card->isNeedInset());
    card->setFrame(CGRect{0, 0, 375, 86});
    card->layoutIfNeeded();
    // The card loses 5 points on the left, right and top but none at the bottom: 375 - 2 × 5 = 365
    // and 86 - 5 = 81.
    EXPECT_EQ(card->contentView()->frame(), (CGRect{5, 5, 365, 81}));

    // Without the third argument the row has no inset, and its content fills the whole frame.
    auto plain = OVInfoContentCell::genInfoCellItemWithData(item, table);
    EXPECT_FALSE(plain->isNeedInset());
    plain->setFrame(CGRect{0, 0, 375, 86});
    plain->layoutIfNeeded();
    EXPECT_EQ(plain->contentView()->frame(), (CGRect{0, 0, 375, 86}));
}

TEST(FeedCellsTest, ReadItemsTurnGreyAndReusedRowsTurnBack) {
    auto cell = std::dynamic_pointer_cast<OVInfoContentOneImageCell>(OVInfoContentCell::genInfoCellWithContentType(1));
    auto read = feedItem("501", "读过");
    auto unread = feedItem("502", "没读");
    auto read2 = New<OVDbNewsModel>();
    read2->newsid = "501";
    // The record has to be stored before the cell is filled, since the cell takes its colours at
    // that moment.
    ASSERT_TRUE(OVDBNewsService::saveOrUpdateNews(read2));
    cell->setInformationModel(read);
    EXPECT_TRUE(hasColour(cell->labelTitle(), "0xa0a0a0"));
    EXPECT_TRUE(hasColour(cell->summaryLabel(), "0xafafaf"));
    // The same cell is filled again. Both colours must be set for unread items too, or the grey of
    // item 501 would stay.
    cell->setInformationModel(unread);
    EXPECT_TRUE(hasColour(cell->labelTitle(), "0x000000"));
    EXPECT_TRUE(hasColour(cell->summaryLabel(), "0x666666"));
    EXPECT_EQ(cell->summaryLabel()->text(), "摘要 没读");

    auto noId = feedItem("", "无编号");
    cell->setInformationModel(noId);
    EXPECT_TRUE(hasColour(cell->labelTitle(), "0x000000")) << "an item without id never shows as read";
}

TEST(FeedCellsTest, RecommendFlagHidesTimeAndBadgeEitherWay) {
    for (bool flag : {true, false}) {
        // A new cell for each flag value, so the second round cannot pass on what the first one
        // left hidden.
        auto cell =
            std::dynamic_pointer_cast<OVInfoContentOneImageCell>(OVInfoContentCell::genInfoCellWithContentType(1));
        cell->setInformationModel(feedItem("1", "a"), flag);
        EXPECT_TRUE(cell->labelTime()->isHidden()) << flag;
        EXPECT_TRUE(cell->kindBackView()->isHidden()) << flag;
        EXPECT_EQ(cell->labelInfotype()->text(), "");
    }
}

TEST(FeedCellsTest, MissingPictureKeepsThePlaceholder) {
    auto cell = std::dynamic_pointer_cast<OVInfoContentOneImageCell>(OVInfoContentCell::genInfoCellWithContentType(1));
    // The item names no picture, so whatever image the view holds did not come from the item.
    cell->setInformationModel(feedItem("1", "无图"));
    ASSERT_TRUE(cell->imgView1()->image()) << "the placeholder picture is drawn by the build";
}

}  // namespace
