/*
 * Builds and reads a small container with a fixed header in front of a PNG. write encodes the
 * frame, lets dataWithFirstFramePNG lay out the bytes and stores them; copyFirstFrame loads a file
 * and leaves the parsing to firstFrameOfData. Both parsers check the header before touching what
 * follows it.
 */
#include "uikit/MovieFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "uikit/UIImage.h"

namespace {
constexpr char kMovieMagic[] = {'O', 'V', 'M', 'O', 'V', 'I', 'E', '1'};
constexpr std::size_t kMovieHeaderSize = sizeof(kMovieMagic) + 4;

bool hasMovieHeader(const Bytes& data) {
    // Strictly greater, so a bare header with no image bytes is refused; testing the size first
    // keeps memcmp inside the data.
    return data.size() > kMovieHeaderSize && std::memcmp(data.data(), kMovieMagic, sizeof(kMovieMagic)) == 0;
}
}  // namespace

bool MovieFile::write(const std::string& path, const Ref<UIImage>& firstFrame, double durationSeconds) {
    Bytes frame = UIImagePNGRepresentation(firstFrame);
    if (frame.empty()) return false;
    const Bytes out = dataWithFirstFramePNG(frame, durationSeconds);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open also fails the write, so this one check covers both.
    return static_cast<bool>(file);
}

Bytes MovieFile::dataWithFirstFramePNG(const Bytes& png, double durationSeconds) {
    // The cap of 4e6 seconds gives 4e9 milliseconds, which still fits in 32 unsigned bits.
    const double clamped = durationSeconds < 0 ? 0 : (durationSeconds > 4e6 ? 4e6 : durationSeconds);
    const auto millis = static_cast<std::uint32_t>(clamped * 1000);
    Bytes out(kMovieMagic, kMovieMagic + sizeof(kMovieMagic));
    // 1.5 seconds is 1500, or 0x5DC, stored as 00 00 05 DC.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>((millis >> shift) & 0xff));
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

Ref<UIImage> MovieFile::copyFirstFrame(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    Bytes data;
    char chunk[8192];
    // A last chunk shorter than the buffer makes read fail, yet gcount still reports its bytes,
    // which must be kept.
    while (file.read(chunk, sizeof(chunk)) || file.gcount() > 0) {
        data.insert(data.end(), chunk, chunk + file.gcount());
        // Checked for each chunk, so an oversized file is given up early instead of being loaded
        // whole.
        if (data.size() > kMaxFileBytes) return nullptr;
    }
    return firstFrameOfData(data);
}

Ref<UIImage> MovieFile::firstFrameOfData(const Bytes& data) {
    if (!hasMovieHeader(data)) return nullptr;
    return UIImage::imageWithData(Bytes(data.begin() + kMovieHeaderSize, data.end()));
}

std::optional<double> MovieFile::durationOfData(const Bytes& data) {
    if (!hasMovieHeader(data)) return std::nullopt;
    std::uint32_t millis = 0;
    for (std::size_t i = 0; i < 4; ++i) millis = (millis << 8) | data[sizeof(kMovieMagic) + i];
    return millis / 1000.0;
}
