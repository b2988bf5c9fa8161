/*
 * Carries short texts under RSA without padding: generate makes a key pair, publicKeyBase64
 * exports its public half, encryptText encrypts under such an export and decryptText reverses it
 * with the private half. Both directions work block by block through rawRsa and give none as soon
 * as one block fails. Zero bytes mark where a block's text ends, so the text itself must hold
 * none.
 */
#include "XloginQuickLoginKey.h"

#include <algorithm>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "crypto/XloginPkeyPtr.h"
#include "foundation/Base64.h"

namespace {

// One raw RSA operation on a block; none on failure.
std::optional<Bytes> rawRsa(EVP_PKEY* key, bool encrypt, const std::uint8_t* data, std::size_t length) {
    XloginPkeyCtxPtr ctx(EVP_PKEY_CTX_new(key, nullptr));
    if (!ctx) return std::nullopt;
    if ((encrypt ? EVP_PKEY_encrypt_init(ctx.get()) : EVP_PKEY_decrypt_init(ctx.get())) <= 0) return std::nullopt;
    if (EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_NO_PADDING) <= 0) return std::nullopt;
    std::size_t outLength = 0;
    auto run = [&](std::uint8_t* out) {
        return encrypt ? EVP_PKEY_encrypt(ctx.get(), out, &outLength, data, length)
                       : EVP_PKEY_decrypt(ctx.get(), out, &outLength, data, length);
    };
    // With a null output OpenSSL only reports the size needed; the second call does the work and
    // sets the real length, to which the buffer is then cut.
    if (run(nullptr) <= 0) return std::nullopt;
    Bytes out(outLength);
    if (run(out.data()) <= 0) return std::nullopt;
    out.resize(outLength);
    return out;
}
}  // namespace

struct XloginQuickLoginKey::Impl {
    XloginPkeyPtr key;
};

XloginQuickLoginKey::XloginQuickLoginKey(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
XloginQuickLoginKey::~XloginQuickLoginKey() = default;

std::unique_ptr<XloginQuickLoginKey> XloginQuickLoginKey::generate() {
    XloginPkeyPtr key(EVP_RSA_gen(1024));
    if (!key) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->key = std::move(key);
    return std::unique_ptr<XloginQuickLoginKey>(new XloginQuickLoginKey(std::move(impl)));
}

std::string XloginQuickLoginKey::publicKeyBase64() const {
    // A null pointer makes i2d_PUBKEY allocate the buffer, which must be released with
    // OPENSSL_free.
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(impl_->key.get(), &der);
    if (length <= 0) return "";
    std::string text = base64Encode(std::string_view(reinterpret_cast<const char*>(der), length));
    OPENSSL_free(der);
    return text;
}

std::optional<std::string> XloginQuickLoginKey::decryptText(const Bytes& data) const {
    std::string text;
    for (std::size_t offset = 0; offset < data.size(); offset += kBlockSize) {
        const std::size_t length = std::min(kBlockSize, data.size() - offset);
        auto block = rawRsa(impl_->key.get(), false, data.data() + offset, length);
        if (!block) return std::nullopt;
        // A short value comes back left-filled with zeros: the text starts
        // at the first non-zero byte and ends at the next zero.
        auto begin = block->begin();
        while (begin != block->end() && *begin == 0) ++begin;
        // For example, a block of 00 00 41 42 00 7F yields "AB".
        auto end = std::find(begin, block->end(), std::uint8_t{0});
        text.append(begin, end);
    }
    return text;
}

std::optional<Bytes> XloginQuickLoginKey::encryptText(const std::string& publicKeyBase64, const std::string& text) {
    auto der = base64Decode(publicKeyBase64);
    if (!der) return std::nullopt;
    const unsigned char* cursor = der->data();
    XloginPkeyPtr key(d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size())));
    // The chunking below relies on kBlockSize, so a key of another size is refused.
    if (!key || EVP_PKEY_get_size(key.get()) != static_cast<int>(kBlockSize)) return std::nullopt;
    Bytes out;
    // One byte per block stays zero as the end mark. With 128-byte blocks, 200 characters go out
    // as 127 and 73, giving 256 bytes; an empty text gives empty output.
    for (std::size_t offset = 0; offset < text.size(); offset += kBlockSize - 1) {
        // Unpadded RSA encryption needs a full-size block, so a short chunk is followed by zeros.
        Bytes block(kBlockSize, 0);
        const std::size_t length = std::min(kBlockSize - 1, text.size() - offset);
        std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(offset), length, block.begin());
        auto encrypted = rawRsa(key.get(), true, block.data(), block.size());
        if (!encrypted) return std::nullopt;
        out.insert(out.end(), encrypted->begin(), encrypted->end());
    }
    return out;
}
