// The QR detector on pictures of any content: the first two bytes give the
// width, the rest are grey pixels (a short last row is padded white).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/qrcode/QRCodeDetector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int width = 1 + (data[0] | (data[1] << 8)) % 256;
    std::vector<std::uint8_t> grey(data + 2, data + size);
    const int height = static_cast<int>((grey.size() + width - 1) / width);
    if (height == 0) return 0;
    grey.resize(static_cast<size_t>(width) * height, 255);
    (void)QRCodeDetector::detectInGrey(grey, width, height);
    return 0;
}
