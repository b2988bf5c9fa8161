// The picture grid and the video slot of the editor's toolbar.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "community/editor/OVPostImageSelectCell.h"
#include "community/editor/OVPostImageSelectView.h"
#include "community/editor/OVPostVideoSelectView.h"
#include "core/Sandbox.h"
#include "support/TestEnvironment.h"
#include "uikit/MovieFile.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace {

// Four rows of four bytes per pixel make width * 16 bytes. The width is what tells one picture
// from another.
Ref<UIImage> picture(int width) {
    return UIImage::imageWithPixels(width, 4, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 16, 90));
}

// The pictures are 1, 2, 3 and so on pixels wide, each a separate object, so a test can tell which
// one was removed.
std::vector<Ref<UIImage>> pictures(int count) {
    std::vector<Ref<UIImage>> list;
    for (int i = 0; i < count; ++i) list.push_back(picture(i + 1));
    return list;
}

// The grid needs a size and a layout pass before its collection view can place any tiles.
Ref<OVPostImageSelectView> makeGrid() {
    auto grid = New<OVPostImageSelectView>();
    grid->setFrame(CGRect{0, 0, 375, 215});
    grid->layoutIfNeeded();
    return grid;
}

// Asks the grid for the cell as its data source, so a tile can be checked whether or not the
// collection view has it on screen. The result is null if the cell is of another type.
Ref<OVPostImageSelectCell> tile(const Ref<OVPostImageSelectView>& grid, NSInteger row) {
    return std::dynamic_pointer_cast<OVPostImageSelectCell>(
        grid->collectionViewCellForItemAtIndexPath(*grid->collectionView(), NSIndexPath::indexPathForItem(row, 0)));
}

TEST(ImagePanelTest, TileCountsAndAddTile) {
    struct Case {
        int picked;
        NSInteger tiles;
        bool addTileShown;
    };
    // The tile count is the picked count plus one for the add tile, capped at nine: 8 picked give
    // 9 tiles with the add tile last, and 9 picked also give 9, all of them pictures.
    const Case cases[] = {{0, 1, true}, {1, 2, true}, {8, 9, true}, {9, 9, false}};
    for (const auto& c : cases) {
        auto grid = makeGrid();
        grid->setSelectedImages(pictures(c.picked));
        EXPECT_EQ(grid->collectionViewNumberOfItemsInSection(*grid->collectionView(), 0), c.tiles) << c.picked;
        EXPECT_EQ(grid->selectedImages().size(), static_cast<std::size_t>(c.picked));
        EXPECT_EQ(grid->isAddTileAtRow(c.tiles - 1), c.addTileShown) << c.picked;
        // The last tile hides its delete button exactly when it is the add tile; a ninth picture
        // in that place must be deletable.
        EXPECT_EQ(tile(grid, c.tiles - 1)->deleteButton()->isHidden(), c.addTileShown) << c.picked;
    }
    auto fresh = makeGrid();
    EXPECT_TRUE(fresh->selectedImages().empty());
    // The displayed list holds one entry even when nothing is picked, the add tile, while
    // selectedImages() leaves it out.
    EXPECT_EQ(fresh->images().size(), 1u);
}

TEST(ImagePanelTest, TapsReachTheirBlocksAndDeleteReportsTheIndex) {
    auto grid = makeGrid();
    int adds = 0;
    std::vector<NSInteger> clicks, deletes;
    grid->setAddImageClickBlock([&] { ++adds; });
    grid->setClickImageAtIndex([&](NSInteger i) { clicks.push_back(i); });
    grid->setDeleteImageAtIndex([&](NSInteger i) { deletes.push_back(i); });
    auto picked = pictures(5);
    grid->setSelectedImages(picked);
    // Five pictures fill rows 0 to 4, so row 5 is the add tile and row 1 a picture. Each tap must
    // reach its own block and not the other.
    grid->collectionViewDidSelectItemAtIndexPath(*grid->collectionView(), NSIndexPath::indexPathForItem(5, 0));
    grid->collectionViewDidSelectItemAtIndexPath(*grid->collectionView(), NSIndexPath::indexPathForItem(1, 0));
    EXPECT_EQ(adds, 1);
    EXPECT_EQ(clicks, std::vector<NSInteger>{1});
    // The collection view hands out only cells it has laid out, so without the reload and layout
    // the lookup below could return null.
    grid->collectionView()->reloadData();
    grid->collectionView()->layoutIfNeeded();
    auto third = std::dynamic_pointer_cast<OVPostImageSelectCell>(
        grid->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(2, 0)));
    ASSERT_TRUE(third);
    // Goes through the button's action, which also proves that the cell is wired to the grid.
    third->deleteButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(deletes, std::vector<NSInteger>{2});
    auto left = grid->selectedImages();
    ASSERT_EQ(left.size(), 4u);
    // Removing index 2 moves the fourth picture into its place. The four that are left fill rows 0
    // to 3, and the add tile follows at row 4.
    EXPECT_EQ(left[2], picked[3]);
    EXPECT_TRUE(grid->isAddTileAtRow(4));
}

TEST(ImagePanelTest, DeletingOneOfNineBringsTheAddTileBack) {
    auto grid = makeGrid();
    grid->setSelectedImages(pictures(9));
    EXPECT_FALSE(grid->isAddTileAtRow(8));
    grid->collectionView()->layoutIfNeeded();
    auto first = std::dynamic_pointer_cast<OVPostImageSelectCell>(
        grid->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0)));
    ASSERT_TRUE(first);
    // Calls the cell's handler directly. The eight pictures left take rows 0 to 7, which frees row
    // 8 for the add tile.
    first->deleteClick();
    EXPECT_EQ(grid->selectedImages().size(), 8u);
    EXPECT_TRUE(grid->isAddTileAtRow(8));
}

TEST(VideoPanelTest, EmptySlotThenVideoWithItsFirstFrameThenDelete) {
    auto panel = New<OVPostVideoSelectView>();
    panel->setFrame(CGRect{0, 0, 375, 215});
    panel->layoutIfNeeded();
    EXPECT_TRUE(panel->videoImageView()->isHidden());
    EXPECT_TRUE(panel->deleteButton()->isHidden());
    int adds = 0, plays = 0, deletes = 0;
    // Starts with a value the panel never gives, so an empty string at the end shows both that the
    // block ran and that the address had been cleared before it was called.
    std::string urlAtDelete = "unset";
    panel->setVideoAddBlock([&] { ++adds; });
    panel->setVideoPlayBlock([&] { ++plays; });
    // The panel is captured by reference; a copy of the pointer would make the panel own a block
    // that owns the panel.
    panel->setVideoDeleteBlock([&] {
        ++deletes;
        urlAtDelete = panel->videoUrl();
    });
    // The same button adds while the slot is empty and plays once it holds a video, so both
    // counters are checked again after the second tap.
    panel->videoButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(adds, 1);

    std::filesystem::create_directories(Sandbox::temporary());
    const auto movie = (Sandbox::temporary() / "v.mp4").string();
    ASSERT_TRUE(MovieFile::write(movie, picture(12), 3));
    panel->setVideoUrl(movie);
    EXPECT_FALSE(panel->deleteButton()->isHidden());
    // The first frame is not read at once but arrives later. Its width of 12 is that of the
    // picture the movie was written from.
    testenv::waitFor([&] { return panel->videoImageView()->image() != nullptr; });
    EXPECT_EQ(panel->videoImageView()->image()->size().width, 12);
    panel->videoButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(adds, 1);
    EXPECT_DOUBLE_EQ(panel->videoImageView()->frame().size.width, 150);

    panel->deleteButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(urlAtDelete, "");
    EXPECT_TRUE(panel->deleteButton()->isHidden());
    // Deleting empties the slot only; the movie file belongs to whoever supplied it and must stay
    // on disk.
    EXPECT_TRUE(std::filesystem::exists(movie));
}

TEST(VideoPanelTest, UnreadableVideoLeavesABlackSlot) {
    auto panel = New<OVPostVideoSelectView>();
    // Nothing is written at this path, so no thumbnail can be made. The image view is shown all
    // the same, because a video is set even if its frame cannot be read.
    panel->setVideoUrl((Sandbox::temporary() / "missing.mp4").string());
    EXPECT_FALSE(panel->videoImageView()->isHidden());
    EXPECT_FALSE(OVPostVideoSelectView::thumbnailFromVideoAtURL((Sandbox::temporary() / "missing.mp4").string()));
}

}  // namespace
