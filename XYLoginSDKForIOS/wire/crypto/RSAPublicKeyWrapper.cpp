/*
 * Encrypts text of arbitrary length by cutting it into pieces and joining the raw RSA blocks. Both
 * entry points end in encrypt(), which reads its key from a PEM file, so a key passed as Base64 is
 * first written to a temporary file that the next such call overwrites. The default key's file
 * comes from OpenSSLRSAWrapper.
 */
#include "crypto/RSAPublicKeyWrapper.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Sandbox.h"
#include "crypto/OpenSSLRSAWrapper.h"
#include "crypto/XloginRsaKey.h"

namespace {
// Counted in bytes. The key's block must be at least this long to hold a whole piece; the 128-byte
// block of a 1024-bit key leaves 11 zeros.
constexpr std::size_t kXloginRsaPieceChars = 117;
}

std::optional<Bytes> RSAPublicKeyWrapper::encryptWithPubKey(const std::string& base64Key, const std::string& plainText) {
    if (base64Key.empty() || plainText.empty()) return std::nullopt;
    std::string path = (Sandbox::temporary() / "pub.key").string();
    if (!writePublickeyToFile(path, base64Key)) return std::nullopt;
    return encrypt(path, plainText);
}

std::optional<Bytes> RSAPublicKeyWrapper::encryptWithDefaultPubKey(const std::string& plainText) {
    std::string path = OpenSSLRSAWrapper::defaultPublicKeyPath();
    // Called for its side effect of writing the PEM file; the returned text is not used.
    if (!std::filesystem::exists(path) && !OpenSSLRSAWrapper::shareInstance().defaultPublicKeyBase64())
        return std::nullopt;
    return encrypt(path, plainText);
}

bool RSAPublicKeyWrapper::writePublickeyToFile(const std::string& path, const std::string& base64Key) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << "-----BEGIN PUBLIC KEY-----\n";
    std::size_t at = 0;
    // A key text of 216 characters gives three lines of 64 and a last one of 24.
    for (; at + 64 <= base64Key.size(); at += 64) out << base64Key.substr(at, 64) << "\n";
    out << base64Key.substr(at) << "\n";
    out << "-----END PUBLIC KEY-----\n";
    return static_cast<bool>(out);
}

std::optional<Bytes> RSAPublicKeyWrapper::encrypt(const std::string& pemPath, const std::string& plainText) {
    std::ifstream in(pemPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto key = XloginRsaKey::fromPem(buffer.str(), false);
    if (!key) return std::nullopt;
    std::size_t size = key->blockSize();
    Bytes result;
    // With a 128-byte block, 250 bytes of text become pieces of 117, 117 and 16 and 384 bytes of
    // output. One failing piece discards the whole result, and an empty text ends as none.
    for (std::size_t at = 0; at < plainText.size(); at += kXloginRsaPieceChars) {
        std::string piece = plainText.substr(at, kXloginRsaPieceChars);
        Bytes block(size, 0);
        for (std::size_t i = 0; i < piece.size() && i < size; ++i) block[i] = static_cast<std::uint8_t>(piece[i]);
        auto cipher = key->rawPublic(block);
        if (!cipher) return std::nullopt;
        result.insert(result.end(), cipher->begin(), cipher->end());
    }
    if (result.empty()) return std::nullopt;
    return result;
}
