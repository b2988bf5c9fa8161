// The add panel's items on two screen widths, taps by caption, and the
// picked-photo record.
#include <gtest/gtest.h>

#include "99_im/input/OVMessageInputView_Add.h"
#include "99_im/input/OVMessageInputView_Media.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "support/TestEnvironment.h"
#include "uikit/PhotoAsset.h"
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
