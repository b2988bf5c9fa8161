/*
 * Encrypts short texts with DES in CBC mode and writes the result as hexadecimal digits, or
 * reverses this. Both public functions check sizes and leave the cipher work to runDesCbc, which
 * works on raw bytes in either direction. The cipher is fetched once and shared. Failures at any
 * step come back as an empty optional, with no reason given.
 */
#include "6_util/OVDES3Util.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <vector>

#include "foundation/Base64.h"

namespace {

// Counts cipher bytes, not hex digits; the text handed out can be 2048 digits long.
constexpr std::size_t kDesOutputLimit = 1024;

// OpenSSL 3 keeps DES in its legacy provider. It is loaded into a library
// context of our own, so the rest of the process keeps the default set. The
// context and cipher live for the whole process.
struct DesCipherSource {
    OSSL_LIB_CTX* context = nullptr;
    EVP_CIPHER* cipher = nullptr;
};

EVP_CIPHER* desCbcCipher() {
    // The static is initialised once, even with several threads calling. A failed load is kept
    // too: the cipher stays null and later calls return none.
    static const DesCipherSource source = [] {
        DesCipherSource made;
        made.context = OSSL_LIB_CTX_new();
        // Loading a provider explicitly stops OpenSSL from adding the default one by itself, so
        // both are named.
        if (made.context && OSSL_PROVIDER_load(made.context, "legacy") && OSSL_PROVIDER_load(made.context, "default")) {
            made.cipher = EVP_CIPHER_fetch(made.context, "DES-CBC", nullptr);
        }
        return made;
    }();
    return source.cipher;
}

std::optional<std::string> runDesCbc(bool encrypting, std::string_view input, std::string_view key,
                                     std::string_view iv) {
    // OpenSSL receives bare pointers without lengths and reads 8 bytes from each, so shorter input
    // would be read past its end.
    if (key.size() != 8 || iv.size() != 8) return std::nullopt;
    EVP_CIPHER* cipher = desCbcCipher();
    if (!cipher) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypting ? 1 : 0) != 1) return std::nullopt;
    // Padding adds at most one 8-byte block, so 16 spare bytes are enough.
    std::vector<unsigned char> out(input.size() + 16);
    int written = 0;
    int tail = 0;
    // Final writes behind what Update produced. Encrypting 10 bytes gives 8 and then 8 more;
    // decrypting those 16 gives 8 and then 2. When decrypting, Final also checks the padding and
    // fails if it is malformed.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written + tail));
}

}  // namespace

// Padding is added even to full blocks, so 8 bytes of text become 16. The longest accepted text is
// 1023 bytes; 1024 would need 1032.
std::optional<std::string> OVDES3Util::encryptUseDES(std::string_view plainText, std::string_view key,
                                                     std::string_view iv) {
    // Cipher texts are limited to 1024 bytes, as tokens always were.
    if ((plainText.size() / 8 + 1) * 8 > kDesOutputLimit) return std::nullopt;
    const auto cipherBytes = runDesCbc(true, plainText, key, iv);
    if (!cipherBytes) return std::nullopt;
    return hexEncode(*cipherBytes);
}

std::optional<std::string> OVDES3Util::decryptUseDES(std::string_view cipherHex, std::string_view key,
                                                     std::string_view iv) {
    const auto cipherBytes = hexDecode(cipherHex);
    // Even an empty text encrypts to one full block, so an empty or partial block cannot come from
    // encryptUseDES.
    if (!cipherBytes || cipherBytes->empty() || cipherBytes->size() % 8 != 0 ||
        cipherBytes->size() > kDesOutputLimit) {
        return std::nullopt;
    }
    return runDesCbc(false, asStringView(*cipherBytes), key, iv);
}
