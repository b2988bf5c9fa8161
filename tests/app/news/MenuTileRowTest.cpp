// The app menu tile row: its height from the two pictures and its reuse.
#include <gtest/gtest.h>

#include "NewsTestSupport.h"
#include "esports/model/OVMatchAppMenuItemModel.h"
#include "news/OVInfoMatchMenuCell.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace {

// Checks the row height, which a static function computes from the entries' picture sizes alone,
// and then the state of a row after reuse. Entries built here carry just a width and a height,
// which is all the height needs.
Ref<OVMatchAppMenuItemModel> menuEntry(int width, int height) {
    auto entry = New<OVMatchAppMenuItemModel>();
    entry->image = New<OVMatchAppMenuItemImageModel>();
    entry->image->width = width;
    entry->image->height = height;
    return entry;
}

TEST(MenuTileRowTest, HeightFollowsTheTallerFittedPicture) {
    struct Case {
        Ref<OVMatchAppMenuItemModel> left, right;
        double height;
    };
    // Each height is 20 of margins plus the fitted picture. Sizes count at half: 690 by 300
    // becomes 345 by 150, is scaled to 172.5 by 75 and gives 95, while 300 by 200 becomes 150 by
    // 100 and gives 120.
    const Case cases[] = {
        {menuEntry(690, 300), nullptr, 95},          // scaled to the 172.5-pt tile
        {menuEntry(300, 200), nullptr, 120},         // narrower than the tile: not scaled
        {menuEntry(690, 300), menuEntry(300, 200), 120},
        {menuEntry(300, 0), menuEntry(500, 0), 20},  // no height
        {menuEntry(0, 200), nullptr, 120},           // no width: never scaled
        {New<OVMatchAppMenuItemModel>(), nullptr, 20},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(OVInfoMatchMenuCell::cellHeightWithLeft(c.left, c.right), c.height);
}

TEST(MenuTileRowTest, AReusedRowShowsNothingAndIgnoresTaps) {
    auto row = New<OVInfoMatchMenuCell>(UITableViewCellStyle::Default, OVInfoMatchMenuCell::cellReuseIdentifier());
    int taps = 0;
    row->setLeftImageViewClick([&] { ++taps; });
    // Gives the reuse something to clear, so the check for no image below means something.
    row->leftImageView()->setImage(UIImage::imageWithPixels(1, 1, std::vector<std::uint8_t>(4, 0)));
    row->tapLeft();
    EXPECT_EQ(taps, 1);
    row->prepareForReuse();
    // The count stays at 1 because reuse dropped the click handler; a kept one would act for the
    // row's previous entry.
    row->tapLeft();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(row->leftImageView()->image());
    row->setFrame(CGRect{0, 0, 375, 120});
    row->layoutIfNeeded();
    // Three gaps of 10 leave (375 - 30) / 2 = 172.5 for each tile, so the right one starts at 10 +
    // 172.5 + 10 = 192.5.
    EXPECT_EQ(row->leftImageView()->frame(), (CGRect{10, 10, 172.5, 100}));
    EXPECT_EQ(row->rightImageView()->frame(), (CGRect{192.5, 10, 172.5, 100}));
}

}  // namespace
