/*
 * Provides hashing, random data and Base64 conversion on caller-owned buffers. Secure draws go
 * through one replaceable source, and the callers differ in what they do when it fails:
 * randomBytes and randomAlnumString fall back to std::rand, while secureRandomBytes and
 * secureRandomText report the failure. The two Base64 routines do not mirror each other, since the
 * encoder writes the standard alphabet and the decoder reads a URL variant. The buffer routines do
 * not allocate, so the caller must supply the room.
 */
#include "crypto/XloginCodec.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <atomic>
#include <climits>
#include <cstdlib>

namespace {
// 62 characters followed by the terminating zero at index 62, which randomAlnumString can reach.
constexpr char kXloginAlnumAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
constexpr char kXloginDigitAlphabet[] = "1234567890";

// RAND_bytes takes an int, hence the upper bound; a count of 0 succeeds without a draw.
bool xloginSystemRandom(std::uint8_t* buffer, std::size_t count) {
    return count == 0 || (count <= INT_MAX && RAND_bytes(buffer, static_cast<int>(count)) == 1);
}

std::atomic<XloginSecureRandomSource> gXloginRandomSource{nullptr};

bool xloginSecureRandom(std::uint8_t* buffer, std::size_t count) {
    // Loaded once, so the pointer tested is the pointer called even if another thread replaces the
    // source meanwhile.
    auto source = gXloginRandomSource.load();
    return source ? source(buffer, count) : xloginSystemRandom(buffer, count);
}

// index = floor(n * r / 2^31) for a fresh rand() draw, in single precision.
std::size_t xloginRandIndex(std::size_t n) {
    float r = static_cast<float>(std::rand());
    auto index = static_cast<std::size_t>(static_cast<float>(n) * r / 2147483648.0f);
    // The clamp is needed because floats round: a draw of 2147483647 becomes 2^31, which would
    // give index n, one past the end.
    return index < n ? index : n - 1;
}
}  // namespace

void setXloginSecureRandomSource(XloginSecureRandomSource source) { gXloginRandomSource.store(source); }

bool secureRandomBytes(std::uint8_t* buffer, std::size_t count) { return xloginSecureRandom(buffer, count); }

std::optional<std::string> secureRandomText(std::size_t count, std::string_view alphabet) {
    // One byte selects one character, so more than 256 could not be reached, and an empty alphabet
    // would divide by zero below.
    if (alphabet.empty() || alphabet.size() > 256) return std::nullopt;
    // Bytes at or above the largest multiple of the alphabet's size are
    // drawn again, so every character is equally likely.
    const std::size_t limit = 256 - 256 % alphabet.size();
    std::string text;
    std::uint8_t byte = 0;
    while (text.size() < count) {
        if (!xloginSecureRandom(&byte, 1)) return std::nullopt;
        // With 10 characters the limit is 250: byte 137 picks index 7, byte 253 is drawn again.
        if (byte < limit) text.push_back(alphabet[byte % alphabet.size()]);
    }
    return text;
}

void md5Digest(std::uint8_t* out16, const std::uint8_t* in, std::size_t length) {
    unsigned int size = 0;
    // Stands in for a null input so that EVP_Digest gets a valid pointer; a null input must come
    // with length 0.
    static const std::uint8_t kEmpty = 0;
    EVP_Digest(in ? in : &kEmpty, length, out16, &size, EVP_md5(), nullptr);
}

std::uint8_t* randomBytes(std::uint8_t* buffer, std::size_t count) {
    if (!xloginSecureRandom(buffer, count)) {
        for (std::size_t i = 0; i < count; ++i) buffer[i] = static_cast<std::uint8_t>(kXloginAlnumAlphabet[xloginRandIndex(62)]);
    }
    return buffer;
}

// A byte of 62 or 125 leaves remainder 62 and so picks the zero, which the last loop turns into
// '1'. The fallback draws from 62 positions and does not hit it.
std::uint8_t* randomAlnumString(std::uint8_t* buffer, std::size_t count) {
    if (xloginSecureRandom(buffer, count)) {
        // Position 62 is the end of the alphabet: a zero byte, replaced below.
        for (std::size_t i = 0; i < count; ++i) buffer[i] = static_cast<std::uint8_t>(kXloginAlnumAlphabet[buffer[i] % 63]);
    } else {
        for (std::size_t i = 0; i < count; ++i) buffer[i] = static_cast<std::uint8_t>(kXloginAlnumAlphabet[xloginRandIndex(62)]);
    }
    for (std::size_t i = 0; i < count; ++i)
        if (buffer[i] == 0) buffer[i] = '1';
    return buffer;
}

// Draws from std::rand alone, so the digits follow its seed and setXloginSecureRandomSource has no
// effect here.
std::uint8_t* randomDigitString(std::uint8_t* buffer, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) buffer[i] = static_cast<std::uint8_t>(kXloginDigitAlphabet[xloginRandIndex(10)]);
    return buffer;
}

void base64EncodeBytes(const std::uint8_t* in, std::size_t length, char* out, std::size_t* inOutLength) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (!inOutLength) return;
    // Five input bytes need 4 * 2 + 1 = 9 places: eight characters and the zero. A null `out`
    // reports 0, not this size.
    std::size_t need = 4 * ((length + 2) / 3) + 1;
    if (!out || *inOutLength < need) {
        *inOutLength = 0;
        return;
    }
    std::size_t o = 0;
    for (std::size_t i = 0; i < length; i += 3) {
        // Missing bytes count as zero bits: the single byte 0x4D gives the indexes 19 and 16 and
        // then two pads, "TQ==".
        std::uint32_t group = std::uint32_t(in[i]) << 16;
        if (i + 1 < length) group |= std::uint32_t(in[i + 1]) << 8;
        if (i + 2 < length) group |= in[i + 2];
        out[o++] = kAlphabet[(group >> 18) & 63];
        out[o++] = kAlphabet[(group >> 12) & 63];
        out[o++] = i + 1 < length ? kAlphabet[(group >> 6) & 63] : '=';
        out[o++] = i + 2 < length ? kAlphabet[group & 63] : '=';
    }
    out[o] = '\0';
    *inOutLength = o;
}

int base64UrlDecodeBytes(const char* in, std::size_t length, std::uint8_t* out, std::size_t* inOutLength) {
    if (!inOutLength || !out || (in == nullptr && length > 0)) return -1;
    // More room than the at most three bytes per four characters require, so the writes below need
    // no check of their own.
    if (*inOutLength < length + 1) return -1;
    std::size_t written = 0;
    std::size_t accepted = 0;
    std::uint32_t group = 0;
    bool stoppedAtUnderscore = false;
    for (std::size_t i = 0; i < length; ++i) {
        char c = in[i];
        if (c == '\0') break;
        if (c == '_') {
            stoppedAtUnderscore = true;
            break;
        }
        if (c == ' ') c = '*';
        int value;
        if (c >= 'A' && c <= 'Z') value = c - 'A';
        else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
        else if (c >= '0' && c <= '9') value = c - '0' + 52;
        else if (c == '*') value = 62;
        else if (c == '-') value = 63;
        else continue;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        ++accepted;
        // Each character after the first of a group completes one byte, and the cast drops the
        // bits already written. "TWFu" has the values 19, 22, 5 and 46: after two the group is
        // 1238, and 1238 >> 4 is 77 ('M'); 'a' and 'n' follow.
        switch (accepted % 4) {
        case 2: out[written++] = static_cast<std::uint8_t>(group >> 4); break;
        case 3: out[written++] = static_cast<std::uint8_t>(group >> 2); break;
        case 0: out[written++] = static_cast<std::uint8_t>(group); group = 0; break;
        default: break;
        }
    }
    // "_" may only close a group of two or three characters. Text that ends without it passes with
    // any count, and a lone last character adds no byte. On -1 the caller's length stays
    // unchanged.
    if (stoppedAtUnderscore && (accepted % 4 == 0 || accepted % 4 == 1)) return -1;
    out[written] = 0;
    *inOutLength = written;
    return 0;
}
