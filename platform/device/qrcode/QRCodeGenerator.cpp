/*
 * Encodes text with libqrencode into a matrix of dark and light modules, then enlarges that matrix
 * into an RGBA picture. A side of 0 from moduleMatrix is the sign of failure that imageForText
 * turns into null.
 */
#include "device/qrcode/QRCodeGenerator.h"

#include <qrencode.h>

#include <cmath>
#include <memory>

#include "uikit/UIImage.h"

std::vector<bool> QRCodeGenerator::moduleMatrix(const std::string& text, int* side) {
    // Cleared first, so the failing return below leaves 0 in it.
    if (side) *side = 0;
    // Byte mode with an explicit length, so texts with NUL bytes or any
    // encoding are drawn as given.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code || code->width <= 0) return {};
    const int inner = code->width;
    // The quiet zone is added on both sides: a code of 21 modules becomes 29.
    const int full = inner + 2 * kQuietZoneModules;
    std::vector<bool> modules(static_cast<size_t>(full) * full, false);
    for (int y = 0; y < inner; ++y) {
        for (int x = 0; x < inner; ++x) {
            // Only the lowest bit of a libqrencode byte holds the colour; the others describe the
            // module's role.
            const bool dark = (code->data[y * inner + x] & 1) != 0;
            modules[static_cast<size_t>(y + kQuietZoneModules) * full + (x + kQuietZoneModules)] = dark;
        }
    }
    if (side) *side = full;
    return modules;
}

Ref<UIImage> QRCodeGenerator::imageForText(const std::string& text, CGFloat size, CGFloat scale) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(size > 0) || !(scale > 0)) return nullptr;
    int side = 0;
    const std::vector<bool> modules = moduleMatrix(text, &side);
    if (side == 0) return nullptr;
    const double wantedPixels = std::min(size * scale, 4096.0);
    // Rounds down to whole pixels: 100 points at scale 2 with 29 modules gives 200 / 29, so 6
    // pixels each and a side of 174. The minimum of 1 can make the picture larger than asked.
    const int pixelsPerModule = std::max(1, static_cast<int>(std::floor(wantedPixels / side)));
    const int pixels = side * pixelsPerModule;
    // Starts as opaque white; dark modules change only the colour bytes, so alpha stays 255.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(pixels) * pixels * 4, 255);
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            if (!modules[static_cast<size_t>(y / pixelsPerModule) * side + x / pixelsPerModule]) continue;
            std::uint8_t* px = &rgba[(static_cast<size_t>(y) * pixels + x) * 4];
            px[0] = px[1] = px[2] = 0;
        }
    }
    return UIImage::imageWithPixels(pixels, pixels, std::move(rgba), scale);
}
