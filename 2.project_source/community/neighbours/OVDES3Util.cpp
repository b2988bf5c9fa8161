/*
 * Encrypts a text with the configured key and vector and returns it as Base64. Every failure gives
 * "", while even an empty text encrypts to one padded block, so "" can only mean failure.
 */
#include "community/neighbours/OVDES3Util.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <vector>

#include "foundation/Base64.h"
#include "network/settings/DeploymentSettings.h"

namespace {
// DES lives in the legacy provider of OpenSSL 3.
bool loadProviders() {
    // Loading a provider explicitly stops OpenSSL from loading the default one by itself, so both
    // are requested. The result is cached, and a failed load isn't retried.
    static const bool loaded = OSSL_PROVIDER_load(nullptr, "legacy") != nullptr &&
                               OSSL_PROVIDER_load(nullptr, "default") != nullptr;
    return loaded;
}
}  // namespace

std::string OVDES3Util::encrypt(const std::string& plainText) {
    const std::string key = DeploymentSettings::shared().string("esportsTokenDesKey");
    const std::string iv = DeploymentSettings::shared().string("esportsTokenDesIv");
    // DES takes an 8-byte key and block; OpenSSL reads these through bare pointers, so the lengths
    // are checked here.
    if (key.size() != 8 || iv.size() != 8 || !loadProviders()) return "";
    std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> cipher(EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr),
                                                                 EVP_CIPHER_free);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!cipher || !ctx) return "";
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_EncryptInit_ex(ctx.get(), cipher.get(), nullptr, k, v) != 1) return "";
    // Padding adds 1 to 8 bytes: 8 bytes of text become 16, then 24 Base64 characters.
    std::vector<unsigned char> out(plainText.size() + 16);
    int written = 0;
    int tail = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(plainText.data()),
                          static_cast<int>(plainText.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        return "";
    }
    out.resize(static_cast<std::size_t>(written + tail));
    return base64Encode(std::string_view(reinterpret_cast<const char*>(out.data()), out.size()));
}
