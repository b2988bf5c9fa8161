// PNG and JPEG pictures as downloaded: any bytes give an image within the pixel
// budget or null, never a crash or an allocation the header alone asked for.
#include <cstddef>
#include <cstdint>

#include "uikit/UIImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto image = UIImage::imageWithData(Bytes(data, data + size));
    if (!image) return 0;
    const auto& pixels = image->pixels();
    const auto count = static_cast<std::uint64_t>(pixels.width) * static_cast<std::uint64_t>(pixels.height);
    if (pixels.width <= 0 || pixels.height <= 0 || count > UIImage::kMaxDecodedPixels ||
        pixels.rgba.size() != count * 4) {
        __builtin_trap();
    }
    image->pixelAt(pixels.width - 1, pixels.height - 1);
    return 0;
}
