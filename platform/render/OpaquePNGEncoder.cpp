#include "render/OpaquePNGEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr int kOpaquePngMaxSide = 16384;
// The farthest back a deflate copy may reach.
constexpr std::size_t kDeflateWindow = 32768;
constexpr std::size_t kDeflateShortestCopy = 3;
constexpr std::size_t kDeflateLongestCopy = 258;

struct DeflateCode {
    std::uint32_t bits = 0;  // in the order they go out, extra bits included
    int count = 0;
};

std::uint32_t deflateReversedBits(std::uint32_t value, int count) {
    std::uint32_t out = 0;
    for (int i = 0; i < count; ++i) {
        out = (out << 1) | (value & 1);
        value >>= 1;
    }
    return out;
}

// The fixed literal/length code of a symbol (0 to 287).
DeflateCode deflateFixedSymbolCode(int symbol) {
    if (symbol < 144) return {deflateReversedBits(0x30 + symbol, 8), 8};
    if (symbol < 256) return {deflateReversedBits(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {deflateReversedBits(symbol - 256, 7), 7};
    return {deflateReversedBits(0xC0 + symbol - 280, 8), 8};
}

constexpr std::array<int, 29> kDeflateLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kDeflateLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDeflateDistanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                               33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDeflateDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

struct DeflateFixedCodes {
    std::array<DeflateCode, 256> literal;
    std::array<DeflateCode, kDeflateLongestCopy + 1> length;  // 3 to 258
    DeflateCode endOfBlock;

    DeflateFixedCodes() {
        for (int byte = 0; byte < 256; ++byte) literal[byte] = deflateFixedSymbolCode(byte);
        for (int length = static_cast<int>(kDeflateShortestCopy); length <= static_cast<int>(kDeflateLongestCopy); ++length) {
            int index = static_cast<int>(kDeflateLengthBase.size()) - 1;
            while (kDeflateLengthBase[index] > length) --index;
            DeflateCode code = deflateFixedSymbolCode(257 + index);
            code.bits |= static_cast<std::uint32_t>(length - kDeflateLengthBase[index]) << code.count;
            code.count += kDeflateLengthExtra[index];
            this->length[length] = code;
        }
        endOfBlock = deflateFixedSymbolCode(256);
    }

    static DeflateCode distance(std::size_t distance) {
        int index = static_cast<int>(kDeflateDistanceBase.size()) - 1;
        while (kDeflateDistanceBase[index] > static_cast<int>(distance)) --index;
        DeflateCode code{deflateReversedBits(static_cast<std::uint32_t>(index), 5), 5};
        code.bits |= static_cast<std::uint32_t>(distance - kDeflateDistanceBase[index]) << code.count;
        code.count += kDeflateDistanceExtra[index];
        return code;
    }
};

const DeflateFixedCodes& deflateFixedCodes() {
    static const DeflateFixedCodes codes;
    return codes;
}

// Least significant bit first, as deflate packs them.
class DeflateBitWriter {
public:
    explicit DeflateBitWriter(Bytes& out) : out_(out) {}

    void put(const DeflateCode& code) {
        pending_ |= static_cast<std::uint64_t>(code.bits) << count_;
        count_ += code.count;
        if (count_ >= 32) {
            for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(pending_ >> (8 * i)));
            pending_ >>= 32;
            count_ -= 32;
        }
    }

    void finish() {
        for (; count_ > 0; count_ -= 8) {
            out_.push_back(static_cast<std::uint8_t>(pending_));
            pending_ >>= 8;
        }
        count_ = 0;
    }

private:
    Bytes& out_;
    std::uint64_t pending_ = 0;
    int count_ = 0;
};

// How many bytes from `a` on equal those from `b` on, at most `limit`.
std::size_t repeatedByteCount(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
    std::size_t n = 0;
    for (; n + 8 <= limit; n += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (const std::uint64_t diff = x ^ y) return n + static_cast<std::size_t>(__builtin_ctzll(diff) >> 3);
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

// One row of the deflate block: each place either copies the row above or
// the pixel to the left, whichever repeats longer, or is a plain byte. Copies
// end with the row, so only this row and the one above need to be at hand.
void deflatePngRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t rowBytes, DeflateBitWriter& bits) {
    const DeflateFixedCodes& codes = deflateFixedCodes();
    static const DeflateCode pixelDistance = DeflateFixedCodes::distance(3);
    const DeflateCode rowDistance = DeflateFixedCodes::distance(above ? rowBytes : 1);
    for (std::size_t at = 0; at < rowBytes;) {
        const std::size_t limit = std::min(kDeflateLongestCopy, rowBytes - at);
        const std::size_t fromRow = above ? repeatedByteCount(row + at, above + at, limit) : 0;
        const std::size_t fromPixel = at >= 3 ? repeatedByteCount(row + at, row + at - 3, limit) : 0;
        // On a tie the pixel copy wins: its distance takes 5 bits, the row's up to 15.
        if (fromPixel >= kDeflateShortestCopy && fromPixel >= fromRow) {
            bits.put(codes.length[fromPixel]);
            bits.put(pixelDistance);
            at += fromPixel;
        } else if (fromRow >= kDeflateShortestCopy) {
            bits.put(codes.length[fromRow]);
            bits.put(rowDistance);
            at += fromRow;
        } else {
            bits.put(codes.literal[row[at]]);
            ++at;
        }
    }
}

void appendPngUint32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Length, type, data, then the CRC of type and data.
void appendPngChunk(Bytes& out, const char* type, const Bytes& data) {
    appendPngUint32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32_z(crc32(0, nullptr, 0), out.data() + typeAt, out.size() - typeAt);
    appendPngUint32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

Bytes OpaquePNGEncoder::encode(const std::uint8_t* pixels, int width, int height, int stride) {
    if (!pixels || width < 1 || height < 1 || width > kOpaquePngMaxSide || height > kOpaquePngMaxSide ||
        stride < width * 4)
        return {};
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes png(std::begin(kSignature), std::end(kSignature));
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * 3;
    png.reserve(rowBytes * static_cast<std::size_t>(height) / 8);

    Bytes header;
    appendPngUint32(header, static_cast<std::uint32_t>(width));
    appendPngUint32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, not interlaced
    appendPngChunk(png, "IHDR", header);

    // The image data chunk is written in place; its length is filled in last.
    const std::size_t dataChunkAt = png.size();
    appendPngUint32(png, 0);
    png.insert(png.end(), {'I', 'D', 'A', 'T'});
    png.push_back(0x78);  // deflate, 32 KB window
    png.push_back(0x01);  // no dictionary; check bits
    DeflateBitWriter bits(png);
    bits.put({0b011, 3});  // one block, the last, with fixed codes
    // Two scanlines as PNG stores them: filter byte 0 (none), then R, G, B.
    // Native-endian ARGB is B, G, R, A in memory on this machine.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "ARGB32 is BGRA in memory on little-endian machines");
    Bytes lines(2 * rowBytes);
    uLong check = adler32(0, nullptr, 0);
    // A row further back than deflate's window cannot be copied.
    const bool rowCopies = rowBytes <= kDeflateWindow;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = &lines[(y % 2) * rowBytes];
        const std::uint8_t* in = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* out = row;
        *out++ = 0;
        for (int x = 0; x < width; ++x, in += 4, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
        check = adler32_z(check, row, rowBytes);
        const std::uint8_t* above = y > 0 && rowCopies ? &lines[((y + 1) % 2) * rowBytes] : nullptr;
        deflatePngRow(row, above, rowBytes, bits);
    }
    bits.put(deflateFixedCodes().endOfBlock);
    bits.finish();
    appendPngUint32(png, static_cast<std::uint32_t>(check));
    const std::size_t dataBytes = png.size() - dataChunkAt - 8;
    for (int i = 0; i < 4; ++i) png[dataChunkAt + i] = static_cast<std::uint8_t>(dataBytes >> (24 - 8 * i));
    const uLong crc = crc32_z(crc32(0, nullptr, 0), png.data() + dataChunkAt + 4, png.size() - dataChunkAt - 4);
    appendPngUint32(png, static_cast<std::uint32_t>(crc));
    appendPngChunk(png, "IEND", {});
    return png;
}
