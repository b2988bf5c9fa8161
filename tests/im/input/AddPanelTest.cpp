// The add panel's items on two screen widths, taps by caption, and the
// picked-photo record.
#include <gtest/gtest.h>

#include <fstream>

#include "99_im/input/OVMessageInputView_Add.h"
#include "99_im/input/OVMessageInputView_CCell.h"
#include "99_im/input/OVMessageInputView_Media.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "support/TestEnvironment.h"
#include "core/Sandbox.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/PhotoAsset.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIButton.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

TEST(ChatAddPanel, ItemsShareTheWidthInEqualGaps) {
    const struct {
        CGFloat width;
        std::vector<CGFloat> xs;
    } cases[] = {{320, {0, 80, 160, 240}}, {375, {11, 102, 193, 284}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        UIScreen::mainScreen()->setBounds(CGRect{0, 0, c.width, 667});
        auto panel = New<OVMessageInputView_Add>(CGRect{0, 451, c.width, 216});
        for (int i = 0; i < 4; ++i) {
            auto button = std::dynamic_pointer_cast<UIButton>(panel->viewWithTag(2000 + i));
            ASSERT_TRUE(button);
            EXPECT_EQ(button->frame(), (CGRect{c.xs[static_cast<std::size_t>(i)], 10, 80, 80}));
        }
    }
}

TEST(ChatAddPanel, ATapReportsItsIndexAndNothingWithoutACallback) {
    auto window = New<UIWindow>();
    window->makeKeyAndVisible();
    auto panel = New<OVMessageInputView_Add>(CGRect{0, 451, 375, 216});
    window->addSubview(panel);
    UITestDriver driver;
    EXPECT_TRUE(driver.tapText("红包"));  // no callback: nothing happens
    std::vector<int> indexes;
    panel->setAddIndexBlock([&](int index) { indexes.push_back(index); });
    for (const char* caption : {"红包", "照片", "拍摄", "送礼"}) EXPECT_TRUE(driver.tapText(caption));
    EXPECT_EQ(indexes, (std::vector<int>{3, 0, 1, 2}));
}

TEST(ChatPickedMedia, StateTellsWhetherAnAddressWasGiven) {
    auto asset = PhotoAsset::assetForPath("/library/a.png");
    const struct {
        std::string url;
        int state;
    } cases[] = {{"", 0}, {"http://127.0.0.1/p.png", 2}, {" ", 2}};
    for (const auto& c : cases) {
        auto media = OVMessageInputView_Media::mediaWithAsset(asset, c.url);
        EXPECT_EQ(media->state(), c.state) << c.url;
        EXPECT_EQ(media->urlStr(), c.url);
        EXPECT_EQ(media->curAsset(), asset);
        EXPECT_EQ(media->assetURL(), "file:///library/a.png");
    }
    EXPECT_EQ(OVMessageInputView_Media::mediaWithAsset(nullptr, "")->assetURL(), "");
}

namespace {
std::string chatCellPicturePng() {
    const Bytes png = UIImagePNGRepresentation(UIImage::imageWithPixels(4, 4, std::vector<std::uint8_t>(64, 180)));
    return std::string(png.begin(), png.end());
}
}  // namespace

TEST(ChatPickedPhotoCell, ShowsTheLibraryPhotoOrElseLoadsTheAddress) {
    testsupport::HttpTestServer server;
    server.reply("GET", "/p.png", {200, "image/png", chatCellPicturePng()});
    const auto libraryPhoto = Sandbox::temporary() / "library-photo.png";
    {
        std::ofstream out(libraryPhoto, std::ios::binary);
        out << chatCellPicturePng();
    }
    struct Case {
        std::string path;
        std::string url;
        bool shows;
        bool assetKept;
    };
    const Case cases[] = {
        {libraryPhoto.string(), "", true, true},
        {"/nowhere/gone.png", server.url("/p.png"), true, false},
        {"/nowhere/gone.png", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + c.url);
        auto cell = New<OVMessageInputView_CCell>(CGRect{0, 0, 80, 80});
        auto media = OVMessageInputView_Media::mediaWithAsset(PhotoAsset::assetForPath(c.path), c.url);
        cell->setCurMediaAndTotalCount(media, 3);
        EXPECT_EQ(cell->deleteBtn()->frame(), (CGRect{60, 0, 20, 20}));
        ASSERT_TRUE(testenv::settle());
        EXPECT_EQ(cell->imgView()->image() != nullptr, c.shows);
        EXPECT_EQ(media->curAsset() != nullptr, c.assetKept);
    }
}

TEST(ChatPickedPhotoCell, DeleteHandsBackItsRecordAndTheSameRecordChangesNothing) {
    auto cell = New<OVMessageInputView_CCell>(CGRect{0, 0, 80, 80});
    auto media = OVMessageInputView_Media::mediaWithAsset(nullptr, "");
    cell->deleteBtnClicked();  // no block: nothing happens
    std::vector<Ref<OVMessageInputView_Media>> deleted;
    cell->setDeleteBlock([&](const Ref<OVMessageInputView_Media>& m) { deleted.push_back(m); });
    cell->setCurMediaAndTotalCount(media, 1);
    ASSERT_TRUE(testenv::settle());
    const auto firstImageView = cell->imgView();
    cell->setCurMediaAndTotalCount(media, 1);
    EXPECT_EQ(cell->imgView(), firstImageView);
    cell->deleteBtnClicked();
    EXPECT_EQ(deleted, (std::vector<Ref<OVMessageInputView_Media>>{media}));
}
