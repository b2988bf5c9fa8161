// A whole table in one picture: rows scrolled away are drawn too, in their
// places, and the table is put back as it was.
#include <gtest/gtest.h>

#include "render/TableSnapshot.h"
#include "uikit/UIColor.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

namespace {

// Forty rows of 50 points, row i grey level 5 × i.
class SnapshotRows : public NSObject, public UITableViewDataSource, public UITableViewDelegate {
public:
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger) override { return 40; }
    // Relies on the "row" class having been registered with the table before it loads. A reused
    // cell still carries another row's colours, so both backgrounds are set on each call.
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        const double level = 5.0 * static_cast<double>(path.row()) / 255.0;
        cell->setBackgroundColor(UIColor::colorWithRed(level, level, level, 1));
        cell->contentView()->setBackgroundColor(UIColor::colorWithRed(level, level, level, 1));
        return cell;
    }
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 50; }
};

TEST(TableSnapshotTest, DrawsEveryRowAndPutsTheTableBack) {
    auto rows = New<SnapshotRows>();
    auto table = New<UITableView>(CGRect{0, 0, 100, 300}, UITableViewStyle::Plain);
    table->registerClass<UITableViewCell>("row");
    // The table gets weak references, so the local `rows` must live as long as the table is used.
    table->setDataSource(Weak<UITableViewDataSource>(rows));
    table->setDelegate(Weak<UITableViewDelegate>(rows));
    table->reloadData();
    // A 300 point table at offset 500 shows rows 10 to 15, so rows 0, 3 and 39, checked below, are
    // all scrolled away.
    table->setContentOffset({0, 500});
    table->layoutIfNeeded();

    const auto image = table_snapshot::imageOfWholeTable(table, 1);
    ASSERT_TRUE(image);
    const auto& pixels = image->pixels();
    EXPECT_EQ(pixels.width, 100);
    // 40 rows of 50 points at scale 1.
    EXPECT_EQ(pixels.height, 2000);
    for (const int row : {0, 3, 39}) {
        const std::size_t at = (static_cast<std::size_t>(row * 50 + 25) * 100 + 50) * 4;
        EXPECT_NEAR(pixels.rgba[at], 5 * row, 1) << "row " << row;
    }
    // Height and offset are checked because a picture of the whole table must not leave it
    // enlarged or scrolled.
    EXPECT_EQ(table->frame().size.height, 300);
    EXPECT_EQ(table->contentOffset().y, 500);

    EXPECT_FALSE(table_snapshot::imageOfWholeTable(nullptr, 1));
    // Without a data source there are no rows to draw.
    auto empty = New<UITableView>(CGRect{0, 0, 100, 300}, UITableViewStyle::Plain);
    EXPECT_FALSE(table_snapshot::imageOfWholeTable(empty, 1)) << "no content, no picture";
}

}  // namespace
