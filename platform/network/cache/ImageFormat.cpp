/*
 * Compares bytes at or near the start of the data with fixed signatures; the first match wins, and
 * Unknown means none fitted.
 */
#include "network/cache/ImageFormat.h"

#include <cstring>

namespace {
bool startsWith(const Bytes& data, const char* magic, std::size_t length, std::size_t offset = 0) {
    // The size test comes first, so memcmp never reads past the end of short or empty data.
    return data.size() >= offset + length && std::memcmp(data.data() + offset, magic, length) == 0;
}
}  // namespace

ImageFormat imageFormatOfData(const Bytes& data) {
    if (startsWith(data, "\x89PNG\r\n\x1a\n", 8)) return ImageFormat::PNG;
    if (startsWith(data, "\xff\xd8\xff", 3)) return ImageFormat::JPEG;
    if (startsWith(data, "GIF87a", 6) || startsWith(data, "GIF89a", 6)) return ImageFormat::GIF;
    // Bytes 4 to 7 hold the RIFF size, which varies, so they are skipped.
    if (startsWith(data, "RIFF", 4) && startsWith(data, "WEBP", 4, 8)) return ImageFormat::WebP;
    if (startsWith(data, "BM", 2) && data.size() > 26) return ImageFormat::BMP;
    if (startsWith(data, "II*\0", 4) || startsWith(data, "MM\0*", 4)) return ImageFormat::TIFF;
    if (startsWith(data, "ftypheic", 8, 4) || startsWith(data, "ftypheix", 8, 4) || startsWith(data, "ftypmif1", 8, 4)) {
        return ImageFormat::HEIC;
    }
    return ImageFormat::Unknown;
}
