#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "uikit/UIImage.h"

// Pictures come from several hosts: a header may declare any size. Every
// picture here is a few bytes to a few kilobytes, built in the test.
namespace {

void appendBigEndian32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void appendPngChunk(Bytes& png, const char* type, const Bytes& data) {
    appendBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    appendBigEndian32(png, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// An 8-bit grey PNG of the given size; black when `withPixels`, otherwise
// only the header (no image data at all).
Bytes greyPng(std::uint32_t width, std::uint32_t height, bool withPixels) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    appendBigEndian32(header, width);
    appendBigEndian32(header, height);
    header.insert(header.end(), {8, 0, 0, 0, 0});  // depth, grey, deflate, no filter, no interlace
    appendPngChunk(png, "IHDR", header);
    if (withPixels) {
        const Bytes raw(static_cast<std::size_t>(width + 1) * height, 0);  // filter byte 0 and black per row
        uLongf size = compressBound(static_cast<uLong>(raw.size()));
        Bytes packed(size);
        compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED);
        packed.resize(size);
        appendPngChunk(png, "IDAT", packed);
    }
    appendPngChunk(png, "IEND", {});
    return png;
}

// A small real JPEG whose frame header is made to declare another size and,
// with marker 0xC2, progressive coding.
Bytes jpegDeclaring(std::uint16_t width, std::uint16_t height, std::uint8_t frameMarker) {
    std::vector<std::uint8_t> rgba(8 * 8 * 4, 200);
    Bytes jpeg = UIImageJPEGRepresentation(UIImage::imageWithPixels(8, 8, rgba), 0.5);
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 1] = frameMarker;
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8), jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8), jpeg[i + 8] = static_cast<std::uint8_t>(width);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header in the encoded JPEG";
    return {};
}

struct RefusedPicture {
    const char* name;
    Bytes bytes;
};

}  // namespace

TEST(ImageBudgetTest, TheBudgetFitsAPhonePictureAndIsFarBelowTheOldLimit) {
    EXPECT_EQ(UIImage::kMaxDecodedPixels, 4096u * 4096u);
    EXPECT_LT(UIImage::kMaxDecodedPixels, (1ull << 28) / 8);
}

TEST(ImageBudgetTest, PicturesDeclaringMorePixelsThanTheBudgetAreRefusedFromTheirHeader) {
    const std::vector<RefusedPicture> cases = {
        {"progressive JPEG of 57069 x 63545", jpegDeclaring(57069, 63545, 0xC2)},
        {"baseline JPEG of 16384 x 16384", jpegDeclaring(16384, 16384, 0xC0)},
        {"baseline JPEG of 4097 x 4096", jpegDeclaring(4097, 4096, 0xC0)},
        {"progressive JPEG of 65535 x 300", jpegDeclaring(65535, 300, 0xC2)},
        {"PNG header of 2^31-1 x 2^31-1", greyPng(0x7FFFFFFF, 0x7FFFFFFF, false)},
        {"PNG header of 100000 x 100000", greyPng(100000, 100000, false)},
        {"complete black PNG of 4100 x 4100", greyPng(4100, 4100, true)},
        {"PNG of 0 x 10", greyPng(0, 10, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        EXPECT_FALSE(UIImage::imageWithData(c.bytes));
    }
}

TEST(ImageBudgetTest, PicturesWithinTheBudgetStillDecode) {
    auto png = UIImage::imageWithData(greyPng(300, 200, true));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixelWidth(), 300);
    EXPECT_EQ(png->pixelHeight(), 200);
    EXPECT_EQ(png->pixelAt(299, 199), 0x000000FFu);
    // A wide strip is fine as long as the pixel count fits.
    auto strip = UIImage::imageWithData(greyPng(8192, 16, true));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->pixelWidth(), 8192);

    auto jpeg = UIImage::imageWithData(jpegDeclaring(8, 8, 0xC0));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->pixelWidth(), 8);
}
