// The add panel's items on two screen widths, taps by caption, and the
// picked-photo record.
#include <gtest/gtest.h>

#include <fstream>

#include "99_im/chat/ImageSizeManager.h"
#include "99_im/input/OVChatMessageMediaItemCCell.h"
#include "99_im/input/OVMessageInputView_Add.h"
#include "99_im/input/OVMessageInputView_CCell.h"
#include "99_im/input/OVMessageInputView_Media.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "support/TestEnvironment.h"
#include "core/Sandbox.h"
#include "core/ValueObject.h"
#include "99_im/voice/OVChatVoiceMedia.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/PhotoAsset.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIButton.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

// Four buttons of 80 points use 320, and the rest is split into five gaps, counting both edges. At
// 375 that is 55 / 5 = 11, so the buttons start at 11, 102, 193 and 284; at 320 the gaps are 0 and
// the buttons touch.
TEST(ChatAddPanel, ItemsShareTheWidthInEqualGaps) {
    const struct {
        CGFloat width;
        std::vector<CGFloat> xs;
    } cases[] = {{320, {0, 80, 160, 240}}, {375, {11, 102, 193, 284}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Screen and panel get the same width, so the expected positions hold whichever of the two
        // the layout measures.
        UIScreen::mainScreen()->setBounds(CGRect{0, 0, c.width, 667});
        auto panel = New<OVMessageInputView_Add>(CGRect{0, 451, c.width, 216});
        for (int i = 0; i < 4; ++i) {
            // Tags run from 2000 in button order, which makes them the link between a position and
            // its button.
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
    // The driver's true means that the caption was found and tapped, not that somebody was told.
    EXPECT_TRUE(driver.tapText("红包"));  // no callback: nothing happens
    std::vector<int> indexes;
    panel->setAddIndexBlock([&](int index) { indexes.push_back(index); });
    // The captions are tapped out of index order on purpose: the recorded 3, 0, 1, 2 shows that
    // the number belongs to the button and does not count taps.
    for (const char* caption : {"红包", "照片", "拍摄", "送礼"}) EXPECT_TRUE(driver.tapText(caption));
    EXPECT_EQ(indexes, (std::vector<int>{3, 0, 1, 2}));
}

TEST(ChatPickedMedia, StateTellsWhetherAnAddressWasGiven) {
    auto asset = PhotoAsset::assetForPath("/library/a.png");
    const struct {
        // Only an empty address gives state 0. A single space already counts as an address and
        // gives 2, so nothing is trimmed.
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
    // A record without an asset is allowed; its asset address is then an empty string.
    EXPECT_EQ(OVMessageInputView_Media::mediaWithAsset(nullptr, "")->assetURL(), "");
}

namespace {
// 4 x 4 pixels at four bytes each make the 64 bytes of the buffer. The PNG is returned as a string
// because it serves both as a reply body and as file content.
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
    // The readable library photo wins without any address. When the path leads nowhere the asset
    // is dropped from the record, and the picture then comes from the address if there is one, or
    // stays missing.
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
        // The button sits in the top right corner, 80 - 20 = 60, and is already placed before
        // loading has been waited for.
        EXPECT_EQ(cell->deleteBtn()->frame(), (CGRect{60, 0, 20, 20}));
        ASSERT_TRUE(testenv::settle());
        EXPECT_EQ(cell->imgView()->image() != nullptr, c.shows);
        // Read from the record passed in, not from the cell: the cell clears the asset on the
        // caller's own object.
        EXPECT_EQ(media->curAsset() != nullptr, c.assetKept);
    }
}

TEST(ChatPickedPhotoCell, DeleteHandsBackItsRecordAndTheSameRecordChangesNothing) {
    auto cell = New<OVMessageInputView_CCell>(CGRect{0, 0, 80, 80});
    // With neither asset nor address there is nothing to load, which leaves only the handling of
    // the record to observe.
    auto media = OVMessageInputView_Media::mediaWithAsset(nullptr, "");
    cell->deleteBtnClicked();  // no block: nothing happens
    std::vector<Ref<OVMessageInputView_Media>> deleted;
    cell->setDeleteBlock([&](const Ref<OVMessageInputView_Media>& m) { deleted.push_back(m); });
    cell->setCurMediaAndTotalCount(media, 1);
    ASSERT_TRUE(testenv::settle());
    // Kept to compare identity. Had the second call with the same record built its view anew, the
    // pointer would differ.
    const auto firstImageView = cell->imgView();
    cell->setCurMediaAndTotalCount(media, 1);
    EXPECT_EQ(cell->imgView(), firstImageView);
    cell->deleteBtnClicked();
    // References are compared, so the block must get the very record that was set, not an equal
    // one.
    EXPECT_EQ(deleted, (std::vector<Ref<OVMessageInputView_Media>>{media}));
}

namespace {
// Four bytes per pixel, all of the same value: only the proportions of these pictures matter to
// the tests.
std::string chatMediaItemPng(int width, int height) {
    const Bytes png = UIImagePNGRepresentation(UIImage::imageWithPixels(
        width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 90)));
    return std::string(png.begin(), png.end());
}
}  // namespace

TEST(ChatMediaItemCell, SizesByKindOfItem) {
    UIScreen::mainScreen()->setBounds(CGRect{0, 0, 320, 568});
    auto voice = New<OVChatVoiceMedia>();
    // On a 320 x 568 screen a picture is made 160 wide, half the screen, and its height follows
    // the ratio: 120 x 90 is enlarged to 160 x 120. The tall one would be 160 x 960 and is capped
    // at half the screen height, 284. An address whose ratio is unknown gets a square, and an
    // unsupported or null item takes no room.
    const struct {
        const char* name;
        Ref<NSObject> item;
        CGSize size;
    } cases[] = {
        {"wide picture", UIImage::imageWithPixels(320, 240, std::vector<std::uint8_t>(320 * 240 * 4, 1)), {160, 120}},
        {"small picture", UIImage::imageWithPixels(120, 90, std::vector<std::uint8_t>(120 * 90 * 4, 1)), {160, 120}},
        {"tall picture", UIImage::imageWithPixels(100, 600, std::vector<std::uint8_t>(100 * 600 * 4, 1)), {160, 284}},
        {"voice", voice, {160, 40}},
        {"address never loaded", New<ValueObject>(Value("http://127.0.0.1:1/never.png")), {160, 160}},
        {"number", New<ValueObject>(Value(5)), {0, 0}},
        {"nothing", nullptr, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OVChatMessageMediaItemCCell::ccellSizeWithObj(c.item), c.size) << c.name;
    }
    EXPECT_EQ(OVChatMessageMediaItemCCell::monkeyCcellSize(), (CGSize{100, 100}));
    // The size follows the current screen and is not remembered: 100 points at a width of 320
    // become 117.1875 at 375.
    UIScreen::mainScreen()->setBounds(CGRect{0, 0, 375, 667});
    EXPECT_EQ(OVChatMessageMediaItemCCell::monkeyCcellSize(), (CGSize{375.0 / 320 * 100, 375.0 / 320 * 100}));
}

TEST(ChatMediaItemCell, APictureShowsAtOnceAtItsDisplaySize) {
    UIScreen::mainScreen()->setBounds(CGRect{0, 0, 320, 568});
    auto cell = New<OVChatMessageMediaItemCCell>(CGRect{0, 0, 160, 160});
    int refreshes = 0;
    cell->setRefreshMessageMediaCCellBlock([&](double) { ++refreshes; });
    cell->setCurObj(UIImage::imageWithPixels(100, 600, std::vector<std::uint8_t>(100 * 600 * 4, 1)));
    ASSERT_TRUE(cell->imgView());
    EXPECT_TRUE(cell->imgView()->image());
    // The cell itself is only 160 high, so the picture view takes its size from the item and not
    // from the cell.
    EXPECT_EQ(cell->imgView()->frame().size, (CGSize{160, 284})) << "half the screen wide, at most half as high";
    EXPECT_EQ(cell->imgView()->layer()->cornerRadius(), 6);
    // The picture's proportions are known when it is set, so there is no later change of height to
    // report.
    EXPECT_EQ(refreshes, 0);
    // Anything else is only kept.
    auto other = New<OVChatMessageMediaItemCCell>(CGRect{0, 0, 160, 160});
    other->setCurObj(New<ValueObject>(Value(7)));
    EXPECT_TRUE(other->curObj());
    EXPECT_TRUE(other->imgView());
    EXPECT_FALSE(other->imgView()->image());
}

// An address shows square (the single cell at its fixed size) until its
// picture is in; then the change from the square is reported once, and the
// ratio is kept for the next cell, which reports nothing.
TEST(ChatMediaItemCell, AnAddressReportsItsNewHeightOnceItsPictureIsIn) {
    UIScreen::mainScreen()->setBounds(CGRect{0, 0, 320, 568});
    // The kept ratios live as long as the process: fresh addresses on every run.
    static int run = 0;
    const std::string suffix = std::to_string(++run) + ".png";
    testsupport::HttpTestServer server;
    // Scaled to a width of 160, the 40 x 20 picture becomes 80 high. The 30 x 60 one would be 320
    // high and is cut to 284.
    server.reply("GET", "/wide-" + suffix, {200, "image/png", chatMediaItemPng(40, 20)});
    server.reply("GET", "/single-" + suffix, {200, "image/png", chatMediaItemPng(30, 60)});
    const std::string wide = server.url("/wide-" + suffix);
    std::vector<double> changes;
    auto cell = New<OVChatMessageMediaItemCCell>(CGRect{0, 0, 160, 160});
    cell->setRefreshMessageMediaCCellBlock([&](double change) { changes.push_back(change); });
    cell->setCurObj(New<ValueObject>(Value(wide)));
    // Checked before settling, while the ratio is still unknown.
    EXPECT_EQ(cell->imgView()->frame().size, (CGSize{160, 160}));
    ASSERT_TRUE(testenv::settle());
    EXPECT_TRUE(cell->imgView()->image());
    // The block receives a difference, not a height: 80 - 160 = -80, so the row shrinks by 80.
    EXPECT_EQ(changes, std::vector<double>{80.0 - 160.0});
    EXPECT_TRUE(ImageSizeManager::shareManager()->hasSrc(wide));
    EXPECT_EQ(OVChatMessageMediaItemCCell::ccellSizeWithObj(New<ValueObject>(Value(wide))), (CGSize{160, 80}));

    auto again = New<OVChatMessageMediaItemCCell>(CGRect{0, 0, 160, 160});
    again->setRefreshMessageMediaCCellBlock([&](double change) { changes.push_back(change); });
    again->setCurObj(New<ValueObject>(Value(wide)));
    EXPECT_EQ(again->imgView()->frame().size, (CGSize{160, 80})) << "sized by the kept ratio at once";
    // Waiting again gives an unwanted second report the time to arrive before the count is
    // checked.
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(changes.size(), 1u) << "the ratio was known: nothing to report";

    auto single = New<OVChatMessageMediaItemCCell>(CGRect{0, 0, 100, 100});
    // The identifier has to be set before the item, because it decides between the fixed 100 x 100
    // and the 160 square.
    single->setReuseIdentifier(OVChatMessageMediaItemCCell::kSingleReuseIdentifier);
    single->setRefreshMessageMediaCCellBlock([&](double change) { changes.push_back(change); });
    single->setCurObj(New<ValueObject>(Value(server.url("/single-" + suffix))));
    EXPECT_EQ(single->imgView()->frame().size, (CGSize{100, 100}));
    ASSERT_TRUE(testenv::settle());
    ASSERT_EQ(changes.size(), 2u);
    // The change is measured from the 160 square, although this cell was showing at 100: 284 - 160
    // = 124.
    EXPECT_EQ(changes[1], 284.0 - 160.0) << "a tall picture: half the screen high";
}
