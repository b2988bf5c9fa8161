// The base cells and the section header: build order, the bottom line, the
// default row height and the constraints of the collection cell and header.
#include <gtest/gtest.h>

#include "base/OVBaseCell.h"
#include "base/OVBaseCollectionCell.h"
#include "base/OVBaseHeaderFooterView.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

namespace {

// Records the order of the hooks and whether the line existed when each ran.
class OrderCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;
    // Filled while New() is still running. The overrides can only be reached once the object is
    // fully constructed, so the hooks must not be called from the base constructor.
    std::vector<std::string> steps;
    void setupValue() override {
        // The number of subviews shows how far the base has got: 1 is the content view alone, 2
        // means that the line has been added.
        steps.push_back("setupValue:" + std::to_string(subviews().size()));
        OVBaseCell::setupValue();
    }
    void setupLayout() override {
        steps.push_back("setupLayout:" + std::to_string(subviews().size()));
        name = New<UILabel>();
        contentView()->addSubview(name);
    }
    Ref<UILabel> name;

protected:
    // The base runs both hooks inside its own didInit(), so anything a subclass does after this
    // call can already use what setupLayout() built, such as `name`.
    void didInit() override {
        OVBaseCell::didInit();
        steps.push_back("subclass didInit");
    }
};

class TallCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;
    // A static method hides the base one and does not override it. The height must be asked for
    // through the concrete class; OVBaseCell::cellHeight() still answers 44.
    static float cellHeight() { return 80; }
};

// The line: the subview the base adds after the content view.
Ref<UIView> lineOf(const Ref<OVBaseCell>& cell) { return cell->subviews().back(); }

// A cell outside a table has to be given a frame and laid out by hand before its line has a usable
// frame.
Ref<OVBaseCell> laidOutCell(CGFloat width = 320, CGFloat height = 44) {
    auto cell = New<OVBaseCell>(UITableViewCellStyle::Default, "cell");
    cell->setFrame(CGRect{0, 0, width, height});
    cell->layoutIfNeeded();
    return cell;
}

TEST(BaseCellTest, HooksRunInOrderInsideTheBaseSetUp) {
    auto cell = New<OrderCell>(UITableViewCellStyle::Default, "order");
    EXPECT_EQ(cell->steps, (std::vector<std::string>{"setupValue:1", "setupLayout:2", "subclass didInit"}))
        << "setupValue before the line (content view only), setupLayout last, before the subclass's own set-up";
    EXPECT_EQ(cell->name->superview(), cell->contentView());
    EXPECT_EQ(cell->reuseIdentifier(), "order");
}

TEST(BaseCellTest, LineStartsHiddenAndShowsFullWidthHalfAPointHighAboveTheContent) {
    auto cell = laidOutCell();
    auto line = lineOf(cell);
    ASSERT_NE(line, cell->contentView());
    EXPECT_EQ(cell->subviews().size(), 2u);
    EXPECT_EQ(cell->subviews().front(), cell->contentView()) << "the line lies above the content view";
    EXPECT_TRUE(line->isHidden());
    EXPECT_TRUE(line->backgroundColor()->isEqual(*UIColor::colorWithRed(0xe0 / 255.0, 0xe0 / 255.0, 0xe0 / 255.0, 1)));

    cell->hidenBottomLine(false);
    EXPECT_FALSE(line->isHidden());
    // The line sits inside the cell at its lower edge: 44 - 0.5 = 43.5.
    EXPECT_EQ(line->frame(), (CGRect{0, 43.5, 320, 0.5}));
    cell->hidenBottomLine(true);
    EXPECT_TRUE(line->isHidden());
}

TEST(BaseCellTest, LineFollowsTheCellsSizeColourAndSideInsets) {
    auto cell = laidOutCell();
    cell->setBottomLineColor(UIColor::redColor());
    EXPECT_TRUE(lineOf(cell)->backgroundColor()->isEqual(*UIColor::redColor()));

    struct Case {
        UIEdgeInsets insets;
        CGRect expected;
    };
    // Only left and right count. With 15 and 5 the line starts at 15 and is 320 - 15 - 5 = 300
    // wide, while y stays at 43.5 despite the top and bottom insets.
    const Case cases[] = {
        {{0, 15, 0, 0}, {15, 43.5, 305, 0.5}},
        {{10, 15, 20, 5}, {15, 43.5, 300, 0.5}},  // top and bottom ignored
        {{0, 0, 0, 0}, {0, 43.5, 320, 0.5}},
    };
    for (const auto& c : cases) {
        cell->setBottomLineEdgeInsets(c.insets);
        cell->layoutIfNeeded();
        EXPECT_EQ(lineOf(cell)->frame(), c.expected);
    }
    // The last case left the insets at zero, so after the resize the line spans the full 375
    // points at 60 - 0.5 = 59.5.
    cell->setFrame(CGRect{0, 0, 375, 60});
    cell->layoutIfNeeded();
    EXPECT_EQ(lineOf(cell)->frame(), (CGRect{0, 59.5, 375, 0.5}));
}

TEST(BaseCellTest, ReusedCellKeepsItsLineState) {
    UITableView table(CGRect{0, 0, 320, 480});
    table.registerClass<OVBaseCell>("base");
    auto cell = std::dynamic_pointer_cast<OVBaseCell>(table.dequeueReusableCellWithIdentifier("base"));
    ASSERT_TRUE(cell);
    cell->hidenBottomLine(false);
    // Reuse does not hide the line again, so a table that shows it on some rows only must set it
    // for each row it hands out.
    cell->prepareForReuse();
    EXPECT_FALSE(lineOf(cell)->isHidden());
}

TEST(BaseCellTest, RowHeightIs44UnlessAClassDeclaresItsOwn) {
    EXPECT_EQ(OVBaseCell::cellHeight(), 44.0f);
    EXPECT_EQ(TallCell::cellHeight(), 80.0f);
}

TEST(BaseCollectionCellTest, IconAndTextSitSideBySideCentredAtAnyHeight) {
    // Two heights show that the icon is centred and not at a fixed offset: (50 - 36) / 2 = 7 and
    // (100 - 36) / 2 = 32.
    for (CGFloat height : {50.0, 100.0}) {
        auto cell = New<OVBaseCollectionCell>(CGRect{0, 0, 200, height});
        cell->baseLabel()->setText("英雄");
        cell->layoutIfNeeded();
        const CGRect icon = cell->baseImgView()->frame();
        const CGRect label = cell->baseLabel()->frame();
        EXPECT_EQ(icon, (CGRect{10, (height - 36) / 2, 36, 36}));
        // The label starts 10 points after the icon, 10 + 36 + 10 = 56, and ends 10 points before
        // the right edge, 200 - 10 = 190.
        EXPECT_EQ(label.origin.x, 56);
        EXPECT_EQ(label.origin.x + label.size.width, 190);
        EXPECT_NEAR(label.origin.y + label.size.height / 2, height / 2, 0.5);
        EXPECT_EQ(cell->baseImgView()->superview(), cell->contentView());
    }
}

// The setter only changes which view baseLabel() returns. The new label is not added to the cell
// and the old one stays visible, so a caller has to swap them in the view tree itself.
TEST(BaseCollectionCellTest, SetterReplacesTheStoredViewWithoutMovingIt) {
    auto cell = New<OVBaseCollectionCell>(CGRect{0, 0, 200, 50});
    auto old = cell->baseLabel();
    auto replacement = New<UILabel>();
    cell->setBaseLabel(replacement);
    EXPECT_EQ(cell->baseLabel(), replacement);
    EXPECT_FALSE(replacement->superview());
    EXPECT_EQ(old->superview(), cell->contentView());
}

TEST(BaseHeaderFooterViewTest, TitleLeftDetailGrowsLeftwardsFromTheArrow) {
    UITableView table(CGRect{0, 0, 320, 480});
    table.registerHeaderFooterClass<OVBaseHeaderFooterView>(OVBaseHeaderFooterView::kReuseIdentifier);
    // Registered with the constant but fetched with the literal, so this also pins the constant's
    // value.
    auto header = std::dynamic_pointer_cast<OVBaseHeaderFooterView>(
        table.dequeueReusableHeaderFooterViewWithIdentifier("OVBaseHeaderFooterView"));
    ASSERT_TRUE(header);
    header->setFrame(CGRect{0, 0, 320, 40});
    // The table does not place this header, so the content view gets its size by hand before
    // layout.
    header->contentView()->setFrame(header->bounds());
    header->tipLabel()->setText("赛事信息");
    header->detailLabel()->setText("更多");
    // Four bytes for each of the 8 by 14 pixels, 448 in all. The image's size is what gives the
    // arrow its frame, hence the call that discards the old intrinsic size.
    header->moreImg()->setImage(UIImage::imageWithPixels(8, 14, std::vector<std::uint8_t>(8 * 14 * 4, 255)));
    header->moreImg()->invalidateIntrinsicContentSize();
    header->layoutIfNeeded();

    EXPECT_EQ(header->tipLabel()->font()->pointSize(), 13);
    EXPECT_EQ(header->detailLabel()->font()->pointSize(), 13);
    EXPECT_TRUE(header->detailLabel()->textColor()->isEqual(
        *UIColor::colorWithRed(0x66 / 255.0, 0x66 / 255.0, 0x66 / 255.0, 1)));
    const CGRect title = header->tipLabel()->frame();
    const CGRect arrow = header->moreImg()->frame();
    const CGRect detail = header->detailLabel()->frame();
    EXPECT_EQ(title.origin.x, 20);
    EXPECT_EQ(title.size.height, 40);
    // The arrow ends 10 points from the right edge, 320 - 10 - 8 = 302, and is centred at (40 -
    // 14) / 2 = 13. The detail text ends exactly where the arrow begins.
    EXPECT_EQ(arrow, (CGRect{302, 13, 8, 14}));
    EXPECT_EQ(detail.origin.x + detail.size.width, 302);
    EXPECT_EQ(detail.size.height, 40);

    // Longer text must widen the label to the left: its width grows while its right edge stays at
    // 302, so it never runs under the arrow.
    const CGFloat shortWidth = detail.size.width;
    header->detailLabel()->setText("更多更多更多");
    header->layoutIfNeeded();
    EXPECT_GT(header->detailLabel()->frame().size.width, shortWidth);
    EXPECT_EQ(header->detailLabel()->frame().origin.x + header->detailLabel()->frame().size.width, 302);
}

}  // namespace
