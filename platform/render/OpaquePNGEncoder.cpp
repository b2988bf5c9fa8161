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
constexpr std::size_t kShortestCopy = 3;
constexpr std::size_t kLongestCopy = 258;

struct DeflateCode {
    std::uint32_t bits = 0;  // in the order they go out, extra bits included
    int count = 0;
};

std::uint32_t reversedBits(std::uint32_t value, int count) {
    std::uint32_t out = 0;
    for (int i = 0; i < count; ++i) {
        out = (out << 1) | (value & 1);
        value >>= 1;
    }
    return out;
}

// The fixed literal/length code of a symbol (0 to 287).
DeflateCode fixedSymbolCode(int symbol) {
    if (symbol < 144) return {reversedBits(0x30 + symbol, 8), 8};
    if (symbol < 256) return {reversedBits(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {reversedBits(symbol - 256, 7), 7};
    return {reversedBits(0xC0 + symbol - 280, 8), 8};
}

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                               33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

struct FixedCodes {
    std::array<DeflateCode, 256> literal;
    std::array<DeflateCode, kLongestCopy + 1> length;  // 3 to 258
    DeflateCode endOfBlock;

    FixedCodes() {
        for (int byte = 0; byte < 256; ++byte) literal[byte] = fixedSymbolCode(byte);
        for (int length = static_cast<int>(kShortestCopy); length <= static_cast<int>(kLongestCopy); ++length) {
            int index = static_cast<int>(kLengthBase.size()) - 1;
            while (kLengthBase[index] > length) --index;
            DeflateCode code = fixedSymbolCode(257 + index);
            code.bits |= static_cast<std::uint32_t>(length - kLengthBase[index]) << code.count;
            code.count += kLengthExtra[index];
            this->length[length] = code;
        }
        endOfBlock = fixedSymbolCode(256);
    }

    static DeflateCode distance(std::size_t distance) {
        int index = static_cast<int>(kDistanceBase.size()) - 1;
        while (kDistanceBase[index] > static_cast<int>(distance)) --index;
        DeflateCode code{reversedBits(static_cast<std::uint32_t>(index), 5), 5};
        code.bits |= static_cast<std::uint32_t>(distance - kDistanceBase[index]) << code.count;
        code.count += kDistanceExtra[index];
        return code;
    }
};

const FixedCodes& fixedCodes() {
    static const FixedCodes codes;
    return codes;
}

// Least significant bit first, as deflate packs them.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}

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
std::size_t sameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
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
void deflateRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t rowBytes, BitWriter& bits) {
    const FixedCodes& codes = fixedCodes();
    static const DeflateCode pixelDistance = FixedCodes::distance(3);
    const DeflateCode rowDistance = FixedCodes::distance(above ? rowBytes : 1);
    for (std::size_t at = 0; at < rowBytes;) {
        const std::size_t limit = std::min(kLongestCopy, rowBytes - at);
        const std::size_t fromRow = above ? sameBytes(row + at, above + at, limit) : 0;
        const std::size_t fromPixel = at >= 3 ? sameBytes(row + at, row + at - 3, limit) : 0;
        // On a tie the pixel copy wins: its distance takes 5 bits, the row's up to 15.
        if (fromPixel >= kShortestCopy && fromPixel >= fromRow) {
            bits.put(codes.length[fromPixel]);
            bits.put(pixelDistance);
            at += fromPixel;
        } else if (fromRow >= kShortestCopy) {
            bits.put(codes.length[fromRow]);
            bits.put(rowDistance);
            at += fromRow;
        } else {
            bits.put(codes.literal[row[at]]);
            ++at;
        }
    }
}

void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Length, type, data, then the CRC of type and data.
void appendChunk(Bytes& out, const char* type, const Bytes& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32_z(crc32(0, nullptr, 0), out.data() + typeAt, out.size() - typeAt);
    appendBigEndian(out, static_cast<std::uint32_t>(crc));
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
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, not interlaced
    appendChunk(png, "IHDR", header);

    // The image data chunk is written in place; its length is filled in last.
    const std::size_t dataChunkAt = png.size();
    appendBigEndian(png, 0);
    png.insert(png.end(), {'I', 'D', 'A', 'T'});
    png.push_back(0x78);  // deflate, 32 KB window
    png.push_back(0x01);  // no dictionary; check bits
    BitWriter bits(png);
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
        deflateRow(row, above, rowBytes, bits);
    }
    bits.put(fixedCodes().endOfBlock);
    bits.finish();
    appendBigEndian(png, static_cast<std::uint32_t>(check));
    const std::size_t dataBytes = png.size() - dataChunkAt - 8;
    for (int i = 0; i < 4; ++i) png[dataChunkAt + i] = static_cast<std::uint8_t>(dataBytes >> (24 - 8 * i));
    const uLong crc = crc32_z(crc32(0, nullptr, 0), png.data() + dataChunkAt + 4, png.size() - dataChunkAt - 4);
    appendBigEndian(png, static_cast<std::uint32_t>(crc));
    appendChunk(png, "IEND", {});
    return png;
}
