/*
 * Reads QR codes with zbar: detect turns RGBA pixels into one grey byte per pixel, and
 * detectInGrey runs a new scanner over them. Scans run one at a time under a process-wide mutex.
 * Bad sizes and failed allocations give an empty list, the same as a picture without codes.
 */
#include "device/qrcode/QRCodeDetector.h"

#include <zbar.h>

#include <memory>
#include <mutex>

#include "uikit/UIImage.h"

namespace {
// zbar keeps process-wide decoder tables that are not safe to build from two
// threads at once.
std::mutex qrCodeDetectorMutex;
}  // namespace

std::vector<std::string> QRCodeDetector::detectInGrey(const std::vector<std::uint8_t>& grey, int width,
                                                      int height) {
    using namespace zbar;  // the C interface's names live in this namespace under C++
    if (width <= 0 || height <= 0) return {};
    // The product is taken in size_t, so large sides do not overflow int, and the match keeps zbar
    // from reading past the buffer.
    if (grey.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return {};
    std::lock_guard lock(qrCodeDetectorMutex);
    std::unique_ptr<zbar_image_scanner_t, decltype(&zbar_image_scanner_destroy)> scanner(
        zbar_image_scanner_create(), &zbar_image_scanner_destroy);
    if (!scanner) return {};
    // ZBAR_NONE addresses all symbologies, so this must come before QR codes are switched on, or
    // it would switch them off again.
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    std::unique_ptr<zbar_image_t, decltype(&zbar_image_destroy)> image(zbar_image_create(), &zbar_image_destroy);
    if (!image) return {};
    zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
    // zbar only reads the pixels; they stay owned by `grey`.
    zbar_image_set_data(image.get(), grey.data(), grey.size(), nullptr);
    std::vector<std::string> texts;
    if (zbar_scan_image(scanner.get(), image.get()) <= 0) return texts;
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image.get()); symbol;
         symbol = zbar_symbol_next(symbol)) {
        if (zbar_symbol_get_type(symbol) != ZBAR_QRCODE) continue;
        const char* data = zbar_symbol_get_data(symbol);
        const unsigned length = zbar_symbol_get_data_length(symbol);
        // The symbol's data belongs to the image, which is destroyed on return, so the text is
        // copied; the explicit length keeps NUL bytes.
        texts.emplace_back(data ? std::string(data, length) : std::string());
    }
    return texts;
}

std::vector<std::string> QRCodeDetector::detect(const Ref<UIImage>& picture) {
    if (!picture) return {};
    const UIImage::Pixels& pixels = picture->pixels();
    const size_t count = static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height);
    if (count == 0 || pixels.rgba.size() < count * 4) return {};
    std::vector<std::uint8_t> grey(count);
    for (size_t i = 0; i < count; ++i) {
        const std::uint8_t* px = &pixels.rgba[i * 4];
        // The weights add up to 1000, so white stays 255 and pure red gives 299 × 255 / 1000 = 76.
        // Alpha then blends towards white: black at alpha 128 becomes 255 × 127 / 255 = 127.
        const unsigned luma = (299u * px[0] + 587u * px[1] + 114u * px[2]) / 1000u;
        // Straight alpha over white.
        grey[i] = static_cast<std::uint8_t>((luma * px[3] + 255u * (255u - px[3])) / 255u);
    }
    return detectInGrey(grey, pixels.width, pixels.height);
}
