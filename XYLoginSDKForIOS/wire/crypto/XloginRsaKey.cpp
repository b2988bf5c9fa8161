/*
 * Wraps an OpenSSL RSA key: it is generated or parsed from PEM, exported again as PEM or DER, and
 * applied to single blocks. Both factories set hasPrivate next to the key, and the private
 * operations test that flag before they call OpenSSL. The raw pair, rawPublic and rawPrivate, undo
 * each other without padding; privateSignPkcs1 and publicRecoverPkcs1 do so with PKCS#1 padding.
 * Each operation makes its own context, and failures come back as none.
 */
#include "crypto/XloginRsaKey.h"

#include <openssl/bio.h>
#include <openssl/decoder.h>
#include <openssl/encoder.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "crypto/XloginPkeyPtr.h"

namespace {

std::optional<Bytes> xloginEncodeKey(EVP_PKEY* key, int selection, const char* format, const char* structure) {
    OSSL_ENCODER_CTX* ctx = OSSL_ENCODER_CTX_new_for_pkey(key, selection, format, structure, nullptr);
    if (!ctx) return std::nullopt;
    unsigned char* data = nullptr;
    std::size_t length = 0;
    std::optional<Bytes> out;
    // With `data` null on entry the encoder allocates the buffer, so it must be released with
    // OPENSSL_free after the copy.
    if (OSSL_ENCODER_to_data(ctx, &data, &length) == 1) out = Bytes(data, data + length);
    OPENSSL_free(data);
    OSSL_ENCODER_CTX_free(ctx);
    return out;
}

// Lengths below 128 take one byte. Longer ones take 0x80 plus the number of length bytes, then
// those bytes with the highest first: 140 becomes 81 8C, 270 becomes 82 01 0E.
void xloginAppendDerLength(Bytes& out, std::size_t length) {
    if (length < 128) {
        out.push_back(static_cast<std::uint8_t>(length));
        return;
    }
    Bytes digits;
    for (std::size_t n = length; n > 0; n >>= 8) digits.insert(digits.begin(), static_cast<std::uint8_t>(n & 0xff));
    out.push_back(static_cast<std::uint8_t>(0x80 + digits.size()));
    out.insert(out.end(), digits.begin(), digits.end());
}
}  // namespace

// hasPrivate records which half was generated or asked for, so the methods need not query OpenSSL.
struct XloginRsaKey::Impl {
    XloginPkeyPtr pkey;
    bool hasPrivate = false;
};

XloginRsaKey::XloginRsaKey(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// A moved-from key has no Impl and may only be destroyed or assigned to; its other methods would
// dereference null.
XloginRsaKey::XloginRsaKey(XloginRsaKey&&) noexcept = default;
XloginRsaKey& XloginRsaKey::operator=(XloginRsaKey&&) noexcept = default;
XloginRsaKey::~XloginRsaKey() = default;

std::optional<XloginRsaKey> XloginRsaKey::generate(int bits) {
    // The range is checked before the cast to unsigned, so a negative size cannot turn into a huge
    // one.
    if (bits < 512 || bits > 8192) return std::nullopt;
    EVP_PKEY* pkey = EVP_RSA_gen(static_cast<unsigned int>(bits));
    if (!pkey) return std::nullopt;
    auto impl = std::make_unique<Impl>();
    impl->pkey.reset(pkey);
    impl->hasPrivate = true;
    return XloginRsaKey(std::move(impl));
}

std::optional<XloginRsaKey> XloginRsaKey::fromPem(const std::string& pem, bool privateKey) {
    EVP_PKEY* pkey = nullptr;
    int selection = privateKey ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY;
    // The structure is left open, so the PKCS#1 text of the quick-login pair and the
    // SubjectPublicKeyInfo text of RSAPublicKeyWrapper both parse here.
    OSSL_DECODER_CTX* ctx = OSSL_DECODER_CTX_new_for_pkey(&pkey, "PEM", nullptr, "RSA", selection, nullptr, nullptr);
    if (!ctx) return std::nullopt;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(pem.data());
    std::size_t length = pem.size();
    bool ok = OSSL_DECODER_from_data(ctx, &data, &length) == 1 && pkey;
    OSSL_DECODER_CTX_free(ctx);
    if (!ok) {
        EVP_PKEY_free(pkey);
        return std::nullopt;
    }
    auto impl = std::make_unique<Impl>();
    impl->pkey.reset(pkey);
    impl->hasPrivate = privateKey;
    return XloginRsaKey(std::move(impl));
}

// Puts a PKCS#1 key into a BIT STRING behind a fixed 15-byte algorithm header, all inside one
// SEQUENCE. The 140 bytes of a 1024-bit key make a bit string of 144 bytes, a content of 159 and
// 162 bytes in total. The input is not parsed, so the caller must pass a valid key.
Bytes XloginRsaKey::wrapPkcs1PublicKey(const Bytes& pkcs1Der) {
    static const Bytes kAlgorithm = {0x30, 0x0D, 0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01, 0x05, 0x00};
    Bytes bitString = {0x03};
    // One more than the key, for the byte after the length that states how many bits are unused.
    xloginAppendDerLength(bitString, pkcs1Der.size() + 1);
    bitString.push_back(0x00);
    bitString.insert(bitString.end(), pkcs1Der.begin(), pkcs1Der.end());
    Bytes out = {0x30};
    xloginAppendDerLength(out, kAlgorithm.size() + bitString.size());
    out.insert(out.end(), kAlgorithm.begin(), kAlgorithm.end());
    out.insert(out.end(), bitString.begin(), bitString.end());
    return out;
}

std::optional<std::string> XloginRsaKey::privatePemPkcs1() const {
    if (!impl_->hasPrivate) return std::nullopt;
    // For RSA the type-specific structure is PKCS#1.
    auto pem = xloginEncodeKey(impl_->pkey.get(), EVP_PKEY_KEYPAIR, "PEM", "type-specific");
    return pem ? std::optional<std::string>(toString(*pem)) : std::nullopt;
}

std::optional<std::string> XloginRsaKey::publicPemPkcs1() const {
    auto pem = xloginEncodeKey(impl_->pkey.get(), EVP_PKEY_PUBLIC_KEY, "PEM", "type-specific");
    return pem ? std::optional<std::string>(toString(*pem)) : std::nullopt;
}

std::optional<std::string> XloginRsaKey::publicPemSpki() const {
    auto pem = xloginEncodeKey(impl_->pkey.get(), EVP_PKEY_PUBLIC_KEY, "PEM", "SubjectPublicKeyInfo");
    return pem ? std::optional<std::string>(toString(*pem)) : std::nullopt;
}

std::optional<Bytes> XloginRsaKey::publicDerSpki() const {
    return xloginEncodeKey(impl_->pkey.get(), EVP_PKEY_PUBLIC_KEY, "DER", "SubjectPublicKeyInfo");
}

// The modulus size in whole bytes, 128 for 1024 bits; the raw operations demand blocks of exactly
// this length.
std::size_t XloginRsaKey::blockSize() const { return static_cast<std::size_t>(EVP_PKEY_get_size(impl_->pkey.get())); }

bool XloginRsaKey::check() const {
    XloginPkeyCtxPtr ctx(EVP_PKEY_CTX_new(impl_->pkey.get(), nullptr));
    if (!ctx) return false;
    // The pairwise check needs both halves, so a key loaded as public gets the public check
    // instead.
    return impl_->hasPrivate ? EVP_PKEY_pairwise_check(ctx.get()) == 1 : EVP_PKEY_public_check(ctx.get()) == 1;
}

// Without padding, decrypting and signing are the same exponentiation, so this serves
// OpenSSLRSAWrapper for both directions of a private key. The result keeps its leading zeros and
// has the full block size.
std::optional<Bytes> XloginRsaKey::rawPrivate(const Bytes& block) const {
    if (!impl_->hasPrivate || block.size() != blockSize()) return std::nullopt;
    XloginPkeyCtxPtr ctx(EVP_PKEY_CTX_new(impl_->pkey.get(), nullptr));
    std::size_t length = blockSize();
    Bytes out(length);
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_NO_PADDING) <= 0 ||
        EVP_PKEY_decrypt(ctx.get(), out.data(), &length, block.data(), block.size()) <= 0)
        return std::nullopt;
    out.resize(length);
    return out;
}

// A block of the right length still fails when its number is not below the modulus, and the result
// is then none.
std::optional<Bytes> XloginRsaKey::rawPublic(const Bytes& block) const {
    if (block.size() != blockSize()) return std::nullopt;
    XloginPkeyCtxPtr ctx(EVP_PKEY_CTX_new(impl_->pkey.get(), nullptr));
    std::size_t length = blockSize();
    Bytes out(length);
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_NO_PADDING) <= 0 ||
        EVP_PKEY_encrypt(ctx.get(), out.data(), &length, block.data(), block.size()) <= 0)
        return std::nullopt;
    // `length` went in as the room and came back as the bytes written.
    out.resize(length);
    return out;
}

// Applies the public key and strips the padding, so the result is shorter than the block. A block
// whose padding does not fit gives none.
std::optional<Bytes> XloginRsaKey::publicRecoverPkcs1(const Bytes& block) const {
    if (block.empty() || block.size() > blockSize()) return std::nullopt;
    XloginPkeyCtxPtr ctx(EVP_PKEY_CTX_new(impl_->pkey.get(), nullptr));
    std::size_t length = blockSize();
    Bytes out(length);
    if (!ctx || EVP_PKEY_verify_recover_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_verify_recover(ctx.get(), out.data(), &length, block.data(), block.size()) <= 0)
        return std::nullopt;
    out.resize(length);
    return out;
}

std::optional<Bytes> XloginRsaKey::privateSignPkcs1(const Bytes& data) const {
    // PKCS#1 padding takes at least 11 bytes, so a 128-byte key signs at most 117.
    if (!impl_->hasPrivate || data.empty() || data.size() + 11 > blockSize()) return std::nullopt;
    XloginPkeyCtxPtr ctx(EVP_PKEY_CTX_new(impl_->pkey.get(), nullptr));
    std::size_t length = blockSize();
    Bytes out(length);
    // No digest is set, so the data is padded and signed as it stands; a caller that wants a hash
    // signed must pass the hash.
    if (!ctx || EVP_PKEY_sign_init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_sign(ctx.get(), out.data(), &length, data.data(), data.size()) <= 0)
        return std::nullopt;
    out.resize(length);
    return out;
}
