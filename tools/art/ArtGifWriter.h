#pragma once
// Writes frames of straight-alpha RGBA pixels as a looping animated GIF with
// giflib: colours to a 6 × 6 × 6 cube, pixels less than half opaque
// transparent, each frame cleared before the next.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace art {

struct ArtGifFrame {
    std::vector<std::uint8_t> rgba;  // width * height * 4
    int delayCentiseconds = 10;
};

class ArtGifWriter {
public:
    // Null and `error` set when the frames do not match the size or giflib fails.
    static std::optional<std::vector<std::uint8_t>> encode(int width, int height,
                                                           const std::vector<ArtGifFrame>& frames,
                                                           std::string* error);
    // encode() written through a temporary file.
    static bool writeFile(int width, int height, const std::vector<ArtGifFrame>& frames, const std::string& path,
                          std::string* error);
};

}  // namespace art
