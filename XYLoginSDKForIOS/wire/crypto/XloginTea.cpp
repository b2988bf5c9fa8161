/*
 * Enciphers and deciphers byte buffers with TEA in a two-way chain: each plain block is XORed with
 * the previous cipher block before the block transform and with the previous chained input after
 * it, and decryption undoes both. The buffer functions check sizes and allocate, then call the
 * pointer functions, which build or walk the padded stream through the single-block transforms.
 * Nothing is kept between calls here except the state of std::rand, which supplies the fill when
 * the caller gives no source.
 */
#include "crypto/XloginTea.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr std::uint32_t kXloginTeaDelta = 0x9E3779B9u;
constexpr int kXloginTeaRounds = 16;

// Shifts build the word most significant byte first, so the cipher text does not depend on the
// host's byte order.
std::uint32_t xloginTeaWord(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void xloginTeaPutWord(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}
}  // namespace

// Input and key are loaded before anything is stored, so in and out may be the same buffer.
void teaEncryptBlock(const std::uint8_t* in, const std::uint8_t* key, std::uint8_t* out) {
    std::uint32_t y = xloginTeaWord(in), z = xloginTeaWord(in + 4);
    const std::uint32_t k0 = xloginTeaWord(key), k1 = xloginTeaWord(key + 4), k2 = xloginTeaWord(key + 8),
                        k3 = xloginTeaWord(key + 12);
    std::uint32_t sum = 0;
    for (int round = 0; round < kXloginTeaRounds; ++round) {
        sum += kXloginTeaDelta;
        // z is mixed with the y just updated, so these two lines must keep their order. The
        // unsigned arithmetic wraps modulo 2^32, which decryption relies on.
        y += ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
        z += ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
    }
    xloginTeaPutWord(out, y);
    xloginTeaPutWord(out + 4, z);
}

void teaDecryptBlock(const std::uint8_t* in, const std::uint8_t* key, std::uint8_t* out) {
    std::uint32_t y = xloginTeaWord(in), z = xloginTeaWord(in + 4);
    const std::uint32_t k0 = xloginTeaWord(key), k1 = xloginTeaWord(key + 4), k2 = xloginTeaWord(key + 8),
                        k3 = xloginTeaWord(key + 12);
    // Begins with the sum that encryption ends with: 16 times the delta modulo 2^32, which is
    // 0xE3779B90. The rounds then run backwards, z before y, with the sum lowered last.
    std::uint32_t sum = kXloginTeaDelta * kXloginTeaRounds;
    for (int round = 0; round < kXloginTeaRounds; ++round) {
        z -= ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
        y -= ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
        sum -= kXloginTeaDelta;
    }
    xloginTeaPutWord(out, y);
    xloginTeaPutWord(out + 4, z);
}

void teaEncryptWithFill(const std::uint8_t* in, std::int32_t length, const std::uint8_t* key, std::uint8_t* out,
                        std::int32_t* outLength, const std::function<std::uint8_t()>& fillByte) {
    if (outLength) *outLength = 0;
    if (length < 0 || !key || !out) return;
    // The 10 counts the head, salt and zero bytes. A length of 5 gives 15 % 8 = 7, so pad is 1 and
    // the cipher has 16 bytes; a length of 7 gives pad 7 and 24 bytes.
    int pad = (length + 10) % 8;
    if (pad != 0) pad = 8 - pad;

    std::uint8_t plain[8];
    std::uint8_t prevPlain[8] = {};   // X(i-1)
    std::uint8_t prevCipher[8] = {};  // C(i-1)
    int fill = 0;
    std::int32_t written = 0;
    // X(i) = P(i) ^ C(i-1) and C(i) = E(X(i)) ^ X(i-1). Both previous blocks start as zeros, so
    // the first block is plain TEA. The old prevPlain must be used before it is replaced.
    auto flushBlock = [&]() {
        std::uint8_t mixed[8], crypt[8];
        for (int j = 0; j < 8; ++j) mixed[j] = plain[j] ^ prevCipher[j];
        teaEncryptBlock(mixed, key, crypt);
        for (int j = 0; j < 8; ++j) crypt[j] ^= prevPlain[j];
        std::memcpy(out + written, crypt, 8);
        written += 8;
        if (outLength) *outLength = written;
        std::memcpy(prevPlain, mixed, 8);
        std::memcpy(prevCipher, crypt, 8);
        fill = 0;
    };
    auto push = [&](std::uint8_t b) {
        plain[fill++] = b;
        if (fill == 8) flushBlock();
    };
    // Only the upper five bits of the head are random. A fixed source is asked for pad + 3 bytes
    // in all.
    push(static_cast<std::uint8_t>((fillByte() & 0xF8) | pad));
    for (int i = 0; i < pad; ++i) push(fillByte());
    push(fillByte());
    push(fillByte());
    for (std::int32_t i = 0; i < length; ++i) push(in[i]);
    // The last zero completes a block, so the final flush happens here and no partial block is
    // left behind.
    for (int i = 0; i < 7; ++i) push(0);
}

void teaEncrypt(const std::uint8_t* in, std::int32_t length, const std::uint8_t* key, std::uint8_t* out,
                std::int32_t* outLength) {
    teaEncryptWithFill(in, length, key, out, outLength,
                       [] { return static_cast<std::uint8_t>(std::rand() & 0xff); });
}

bool teaDecrypt(const std::uint8_t* in, std::int32_t length, const std::uint8_t* key, std::uint8_t* out,
                std::int32_t* inOutLength) {
    if (!in || !key || !inOutLength || length < 16 || length % 8 != 0) return false;
    std::uint8_t block[8];  // X(i)
    teaDecryptBlock(in, key, block);
    int pad = block[0] & 7;
    std::int32_t plainLength = length - pad - 10;
    // A 16-byte cipher whose head gives pad 7 would mean -1 data bytes, hence the test for a
    // negative length.
    if (plainLength < 0 || plainLength > *inOutLength) return false;
    *inOutLength = plainLength;

    const std::uint8_t* prevCipher = nullptr;  // C(i-1); none for the first block
    const std::uint8_t* cipher = in;           // C(i)
    std::int32_t offset = 8;                   // start of the next block
    // With pad 7 this is 8, one past the block, and the next take loads the second block first.
    int pos = 1 + pad;
    auto nextBlock = [&]() -> bool {
        if (offset + 8 > length) return false;
        std::uint8_t mixed[8];
        // Undoes the outer XOR: block still holds X(i-1) here and becomes X(i).
        for (int j = 0; j < 8; ++j) mixed[j] = in[offset + j] ^ block[j];
        teaDecryptBlock(mixed, key, block);
        prevCipher = cipher;
        cipher = in + offset;
        offset += 8;
        pos = 0;
        return true;
    };
    auto take = [&](std::uint8_t& b) -> bool {
        if (pos == 8 && !nextBlock()) return false;
        b = block[pos] ^ (prevCipher ? prevCipher[pos] : 0);
        ++pos;
        return true;
    };
    std::uint8_t b = 0;
    for (int i = 0; i < 2; ++i)
        if (!take(b)) return false;
    for (std::int32_t i = 0; i < plainLength; ++i) {
        if (!take(b)) return false;
        if (out) out[i] = b;
    }
    // The tail is checked after the data has been written, so out and the length may have changed
    // even when the result is false. A null out checks the cipher without storing data.
    for (int i = 0; i < 7; ++i) {
        if (!take(b) || b != 0) return false;
    }
    return true;
}

Bytes teaEncryptBytes(const Bytes& plain, const Bytes& key) {
    // The size cap keeps the length plus 17 within a signed 32-bit integer.
    if (key.size() != kXloginTeaKeySize || plain.size() > 0x7fffff00u) return {};
    Bytes cipher(plain.size() + kXloginTeaOverhead);
    std::int32_t length = 0;
    teaEncrypt(plain.data(), static_cast<std::int32_t>(plain.size()), key.data(), cipher.data(), &length);
    cipher.resize(static_cast<std::size_t>(length));
    return cipher;
}

bool teaDecryptBytes(const Bytes& cipher, const Bytes& key, Bytes& plain) {
    if (key.size() != kXloginTeaKeySize || cipher.size() > 0x7fffff00u) return false;
    Bytes out(cipher.size());
    std::int32_t room = static_cast<std::int32_t>(out.size());
    if (!teaDecrypt(cipher.data(), static_cast<std::int32_t>(cipher.size()), key.data(), out.data(), &room))
        return false;
    out.resize(static_cast<std::size_t>(room));
    // Assigned only after success, so a failed call leaves the caller's plain untouched.
    plain = std::move(out);
    return true;
}
