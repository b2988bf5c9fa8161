#pragma once
// Encodes an opaque picture in cairo's native-endian ARGB32 layout as an RGB
// PNG, fast: a screen is mostly runs of one colour and rows that repeat the
// row above, so the compressed stream is built from copies of the pixel to
// the left and of the row above plus plain bytes, with deflate's fixed codes.
// Costs about a third of zlib's fastest level on a screen; files are larger
// where pictures and gradients show (a tenth to a third). The alpha byte is
// ignored.
#include <cstdint>

#include "core/Bytes.h"

class OpaquePNGEncoder {
public:
    // `stride` is the distance in bytes between rows (at least width * 4).
    // Empty for a size outside 1 to 16384 pixels a side.
    static Bytes encode(const std::uint8_t* pixels, int width, int height, int stride);
};
