// Pictures stacked top to bottom: width of the widest, heights added, the
// largest scale, parts of another scale resampled, nothing for nothing.
#include <gtest/gtest.h>

#include "render/ImageStack.h"

namespace {

Ref<UIImage> stackTestPicture(int width, int height, std::uint8_t red, CGFloat scale) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red;
    return UIImage::imageWithPixels(width, height, std::move(rgba), scale);
}

TEST(ImageStackTest, StacksInOrderAtTheLargestScale) {
    EXPECT_FALSE(image_stack::stackVertically({}));
    EXPECT_FALSE(image_stack::stackVertically({nullptr}));
    const auto top = stackTestPicture(4, 2, 10, 2);
    const auto bottom = stackTestPicture(1, 1, 20, 1);  // 1 × 1 point: 2 × 2 pixels at scale 2
    const auto stacked = image_stack::stackVertically({top, nullptr, bottom});
    ASSERT_TRUE(stacked);
    EXPECT_DOUBLE_EQ(stacked->scale(), 2);
    const auto& pixels = stacked->pixels();
    EXPECT_EQ(pixels.width, 4);
    EXPECT_EQ(pixels.height, 4);
    EXPECT_EQ(pixels.rgba[0], 10);
    EXPECT_EQ(pixels.rgba[(2 * 4 + 1) * 4], 20);
    EXPECT_EQ(pixels.rgba[(3 * 4 + 3) * 4 + 3], 0);  // beside the narrow part: transparent
}

}  // namespace
