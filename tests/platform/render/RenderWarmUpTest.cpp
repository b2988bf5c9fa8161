#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "render/RenderWarmUp.h"
#include "render/ViewRenderer.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIView.h"

namespace {

Ref<UIView> warmUpTestScreen() {
    auto root = New<UIView>(CGRect{0, 0, 160, 90});
    root->setBackgroundColor(UIColor::whiteColor());
    auto title = New<UILabel>(CGRect{6, 6, 150, 30});
    title->setText("资讯 赛事 42%");
    title->setFont(UIFont::boldSystemFontOfSize(17));
    root->addSubview(title);
    auto body = New<UILabel>(CGRect{6, 44, 150, 40});
    body->setText("刚刚 Warm-up ½ 🙂");
    body->setFont(UIFont::systemFontOfSize(13));
    body->setTextColor(UIColor::colorWithRed(0.3, 0.3, 0.3, 1));
    root->addSubview(body);
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 12 * 12; ++i) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 13), 90, static_cast<std::uint8_t>(255 - i), 200});
    }
    auto picture = New<UIImageView>(CGRect{120, 50, 30, 30});
    picture->setImage(UIImage::imageWithPixels(12, 12, std::move(rgba), 2));
    root->addSubview(picture);
    return root;
}

// Texts drawn with the font map the worker set up (the screen's own texts
// shaped and drawn there first, its picture converted on another worker) are
// the pixels drawn without it, and the set-up is joined and adopted once
// whatever the callers.
TEST(RenderWarmUpTest, DrawingAfterTheWarmUpGivesTheSamePixels) {
    Ref<UIView> screen = warmUpTestScreen();
    Ref<UIImage> plain;
    std::thread([&] { plain = ViewRenderer::renderToImage(screen, 2); }).join();
    ASSERT_TRUE(plain);

    RenderWarmUp::start(2);
    RenderWarmUp::start(2);  // once per process
    RenderWarmUp::prepareShown(*screen);
    Ref<UIImage> warmed, again;
    std::thread([&] {
        warmed = ViewRenderer::renderToImage(screen, 2);
        again = ViewRenderer::renderToImage(screen, 2);
    }).join();
    RenderWarmUp::finish();  // nothing left to wait for
    Ref<UIImage> mainThread = ViewRenderer::renderToImage(screen, 2);

    for (const Ref<UIImage>& image : {warmed, again, mainThread}) {
        ASSERT_TRUE(image);
        ASSERT_EQ(image->pixels().width, plain->pixels().width);
        ASSERT_EQ(image->pixels().height, plain->pixels().height);
        EXPECT_TRUE(image->pixels().rgba == plain->pixels().rgba);
    }
}

}  // namespace
