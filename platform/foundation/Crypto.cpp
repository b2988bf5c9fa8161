/*
 * Computes digests, a keyed hash and random values, as bytes or as hexadecimal text. SHA-1 and
 * SHA-256 share one helper on OpenSSL's EVP interface, while MD5 goes to the separate Md5 class.
 * The hex forms encode the byte forms, and the random texts are drawn from randomBytes(). A
 * failing OpenSSL call surfaces as std::runtime_error, not as a short or empty result.
 */
#include "foundation/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

#include "foundation/Base64.h"
#include "foundation/Md5.h"

namespace {

Bytes digest(const char* algorithm, std::string_view data) {
    // Large enough for any EVP digest; cut below to the length really written, 20 bytes for SHA-1
    // and 32 for SHA-256.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    EVP_MD* md = EVP_MD_fetch(nullptr, algorithm, nullptr);
    const bool ok = md && EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) == 1;
    // Released before the throw, so the failing path does not leak the digest; a null pointer is
    // accepted.
    EVP_MD_free(md);
    // The default provider always has these digests: a failure is a broken installation.
    if (!ok) throw std::runtime_error(std::string("digest unavailable: ") + algorithm);
    out.resize(length);
    return out;
}

}  // namespace

Bytes Crypto::md5(std::string_view data) {
    const auto digest = Md5::digest(data);
    return Bytes(digest.begin(), digest.end());
}
Bytes Crypto::sha1(std::string_view data) { return digest("SHA1", data); }
Bytes Crypto::sha256(std::string_view data) { return digest("SHA256", data); }

std::string Crypto::md5Hex(std::string_view data) { return hexEncode(asStringView(md5(data))); }
std::string Crypto::sha1Hex(std::string_view data) { return hexEncode(asStringView(sha1(data))); }
std::string Crypto::sha256Hex(std::string_view data) { return hexEncode(asStringView(sha256(data))); }

Bytes Crypto::hmacSha256(std::string_view key, std::string_view data) {
    Bytes out(EVP_MAX_MD_SIZE);
    std::size_t length = 0;
    const bool ok = EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key.data(), key.size(),
                              reinterpret_cast<const unsigned char*>(data.data()), data.size(), out.data(),
                              out.size(), &length) != nullptr;
    if (!ok) throw std::runtime_error("HMAC-SHA256 unavailable");
    out.resize(length);
    return out;
}

Bytes Crypto::randomBytes(std::size_t count) {
    Bytes out(count);
    // The kernel's generator first: the library's own generator costs
    // milliseconds to set up on first use, which a launch would pay for one
    // identifier. The library's serves where the kernel call is missing.
    std::size_t filled = 0;
    // getrandom() may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // goes on after the bytes already filled. A count of zero skips it.
    while (filled < count) {
        const ssize_t got = getrandom(out.data() + filled, count - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got < 0 && errno != EINTR) {
            break;
        }
    }
    // Starts over from the first byte, not from where the kernel stopped.
    if (filled < count && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("random generator failed");
    }
    return out;
}

std::string Crypto::randomHex(std::size_t byteCount, bool upper) {
    return hexEncode(asStringView(randomBytes(byteCount)), upper);
}

std::string Crypto::uuidString() {
    Bytes b = randomBytes(16);
    // 0xB7 becomes 0x47, so the third group starts with 4.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    // 0xD3 becomes 0x93: the fourth group starts with 8, 9, A or B.
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    const std::string hex = hexEncode(asStringView(b), true);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}
