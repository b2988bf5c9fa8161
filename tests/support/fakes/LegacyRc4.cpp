/*
 * Runs RC4 through OpenSSL's EVP interface, with the cipher fetched from a library context that
 * loads the legacy provider.
 */
#include "support/fakes/LegacyRc4.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <mutex>

namespace testsupport {
namespace {
OSSL_LIB_CTX* legacyRc4Context() {
    // Built once, on the first call, and kept for the life of the process. A context of its own
    // leaves the default context's providers as they are.
    static OSSL_LIB_CTX* context = [] {
        OSSL_LIB_CTX* created = OSSL_LIB_CTX_new();
        OSSL_PROVIDER_load(created, "legacy");
        OSSL_PROVIDER_load(created, "default");
        return created;
    }();
    return context;
}
}  // namespace

std::string legacyRc4(std::string_view key, std::string_view data, bool* ok) {
    if (ok) *ok = false;
    if (key.empty()) return {};
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(legacyRc4Context(), "RC4", nullptr);
    if (!cipher) return {};
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    std::string out(data.size(), '\0');
    int written = 0;
    // The length has to be set between choosing the cipher and giving the key: a 5-byte key would
    // otherwise be read as RC4's default 16 bytes. Empty data skips the update and still succeeds,
    // so only ok tells it from a failure.
    const bool done =
        EVP_CipherInit_ex2(context, cipher, nullptr, nullptr, 1, nullptr) == 1 &&
        EVP_CIPHER_CTX_set_key_length(context, static_cast<int>(key.size())) == 1 &&
        EVP_CipherInit_ex2(context, nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr, 1,
                           nullptr) == 1 &&
        (data.empty() || EVP_CipherUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                                          reinterpret_cast<const unsigned char*>(data.data()),
                                          static_cast<int>(data.size())) == 1);
    EVP_CIPHER_CTX_free(context);
    EVP_CIPHER_free(cipher);
    if (!done) return {};
    if (ok) *ok = true;
    return out;
}

}  // namespace testsupport
