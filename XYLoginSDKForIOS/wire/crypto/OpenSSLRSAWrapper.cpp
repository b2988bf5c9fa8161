/*
 * Holds two RSA pairs, rsa_ and defaultRsa_, and moves them between the keychain, PEM files and
 * memory, leaving the arithmetic to XloginRsaKey. Block operations on rsa_ need a prior generate
 * or import and return none without one, while the Base64 getters of that pair read the stored
 * text and ignore rsa_. The default pair is instead loaded and dropped again within each call that
 * uses it. The mutex guards the shared slot alone, so calls that replace a key must not overlap
 * with others on the same instance.
 */
#include "crypto/OpenSSLRSAWrapper.h"

#include <openssl/bio.h>
#include <openssl/decoder.h>
#include <openssl/encoder.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "core/Sandbox.h"
#include "crypto/XyBase64.h"
#include "crypto/XloginRsaKey.h"
#include "network/keychain/KeychainStore.h"

namespace {
// These names address keys already stored on a device; after a change the imports would no longer
// find the old keys.
constexpr const char* kXloginRsaService = "xylogin.rsa";
constexpr const char* kXloginRsaPairAccount = "quickLoginPrivateKey";
constexpr const char* kXloginRsaDefaultAccount = "defaultPrivateKey";

std::mutex gXloginRsaMutex;
std::unique_ptr<OpenSSLRSAWrapper>& xloginRsaSharedSlot() {
    static std::unique_ptr<OpenSSLRSAWrapper> slot;
    return slot;
}

bool xloginWriteText(const std::string& path, const std::string& text) {
    std::error_code ec;
    // The error code is not looked at: without the directory the open fails, the write is then
    // ignored and the last line returns false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// A file that cannot be opened gives none, an empty file gives an empty text.
std::optional<std::string> xloginReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}
}  // namespace

// Keeps XloginRsaKey out of the header. The destructor is defined below because unique_ptr<Key>
// needs the complete type to delete it.
struct OpenSSLRSAWrapper::Key {
    XloginRsaKey key;
};

// Builds the instance on first use and again after resetShared. The lock is held while the
// constructor runs, so the constructor must not call back here.
OpenSSLRSAWrapper& OpenSSLRSAWrapper::shareInstance() {
    std::lock_guard lock(gXloginRsaMutex);
    if (!xloginRsaSharedSlot()) xloginRsaSharedSlot() = std::make_unique<OpenSSLRSAWrapper>();
    return *xloginRsaSharedSlot();
}

// References obtained earlier from shareInstance dangle after this.
void OpenSSLRSAWrapper::resetShared() {
    std::lock_guard lock(gXloginRsaMutex);
    xloginRsaSharedSlot().reset();
}

OpenSSLRSAWrapper::OpenSSLRSAWrapper() {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(publicKeyPath()).parent_path(), ec);
}

OpenSSLRSAWrapper::~OpenSSLRSAWrapper() = default;

std::string OpenSSLRSAWrapper::publicKeyPath() { return (Sandbox::caches() / ".openssl_rsa" / "publicKey.pem").string(); }

std::string OpenSSLRSAWrapper::defaultPublicKeyPath() {
    return (Sandbox::library() / "XyloginConf" / ".defaultrsa" / "defaultpublicKey.pem").string();
}

// A stored pair wins over `bits`: asking for 2048 when a 1024-bit pair is stored loads the
// 1024-bit one.
bool OpenSSLRSAWrapper::generateRSAKeyPairWithKeySize(std::int64_t bits) {
    // The private key has to come last, since each import replaces rsa_; the other order would
    // leave only the public half loaded and private operations would return none.
    if (importRSAKeyWithType(PublicKey) && importRSAKeyWithType(PrivateKey)) {
        bRSAKeyFlag_ = true;
        return true;
    }
    rsa_.reset();
    auto generated = XloginRsaKey::generate(static_cast<int>(bits));
    if (!generated) return false;
    rsa_ = std::make_unique<Key>(Key{std::move(*generated)});
    exportRSAKeys();
    bRSAKeyFlag_ = true;
    return true;
}

// Both PEM texts are made before anything is stored, so a key with only its public half changes
// neither the keychain nor the file.
bool OpenSSLRSAWrapper::exportRSAKeys() {
    if (!rsa_) return false;
    auto privatePem = rsa_->key.privatePemPkcs1();
    auto publicPem = rsa_->key.publicPemPkcs1();
    if (!privatePem || !publicPem) return false;
    bool stored = KeychainStore::shared().setString(*privatePem, kXloginRsaService, kXloginRsaPairAccount);
    // The file write stands first in the condition, so it is tried even when the keychain refused
    // the private key.
    return xloginWriteText(publicKeyPath(), *publicPem) && stored;
}

bool OpenSSLRSAWrapper::importRSAKeyWithType(std::int32_t type) {
    rsa_.reset();
    // A type other than PrivateKey reads the public file.
    std::optional<std::string> pem = type == PrivateKey
                                         ? KeychainStore::shared().stringForAccount(kXloginRsaService, kXloginRsaPairAccount)
                                         : xloginReadText(publicKeyPath());
    if (!pem) return false;
    auto key = XloginRsaKey::fromPem(*pem, type == PrivateKey);
    if (!key) return false;
    rsa_ = std::make_unique<Key>(Key{std::move(*key)});
    return true;
}

std::optional<std::string> OpenSSLRSAWrapper::publicKeyBase64() const {
    auto pem = xloginReadText(publicKeyPath());
    if (!pem) return std::nullopt;
    // Splitting at the five dashes gives an empty piece, the BEGIN label, the body, the END label
    // and the rest, so the body is pieces[2].
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at; (at = pem->find("-----", start)) != std::string::npos; start = at + 5)
        pieces.push_back(pem->substr(start, at - start));
    pieces.push_back(pem->substr(start));
    if (pieces.size() < 3) return std::nullopt;
    auto der = XyBase64::dataWithBase64EncodedString(pieces[2]);
    if (!der) return std::nullopt;
    // The file holds the bare PKCS#1 key, so the algorithm header is added here to make it a
    // SubjectPublicKeyInfo.
    Bytes spki = XloginRsaKey::wrapPkcs1PublicKey(*der);
    return XyBase64::base64EncodedDataToString(spki);
}

std::optional<std::string> OpenSSLRSAWrapper::privateKeyBase64() const {
    auto pem = KeychainStore::shared().stringForAccount(kXloginRsaService, kXloginRsaPairAccount);
    if (!pem) return std::nullopt;
    std::size_t first = pem->find("-----");
    // npos is handed on from search to search, so the one test of `third` covers a text with too
    // few dash marks. The body lies between the second and third marks.
    std::size_t second = first == std::string::npos ? first : pem->find("-----", first + 5);
    std::size_t third = second == std::string::npos ? second : pem->find("-----", second + 5);
    if (third == std::string::npos) return std::nullopt;
    return pem->substr(second + 5, third - second - 5);
}

Bytes OpenSSLRSAWrapper::publicKeyBitsWithString(const std::string& pkcs1Base64) {
    auto der = XyBase64::dataWithBase64EncodedString(pkcs1Base64);
    return der ? XloginRsaKey::wrapPkcs1PublicKey(*der) : Bytes{};
}

std::optional<Bytes> OpenSSLRSAWrapper::encryptRSAKeyWithType(std::int32_t type, const std::string& plainText) const {
    if (!rsa_ || plainText.empty() || !rsa_->key.check()) return std::nullopt;
    std::size_t size = rsa_->key.blockSize();
    Bytes block(size, 0);
    // The text fills the front and zeros the end: "abc" with a 128-byte key becomes 3 text bytes
    // and 125 zeros. OpenSSL refuses a block whose number is not below the modulus, which gives
    // none.
    for (std::size_t i = 0; i < plainText.size() && i < size; ++i) block[i] = static_cast<std::uint8_t>(plainText[i]);
    return type == PrivateKey ? rsa_->key.rawPrivate(block) : rsa_->key.rawPublic(block);
}

namespace {
// Undoes the zero padding. A zero inside the text cuts it there, and a block that starts with zero
// gives an empty text, not none.
std::optional<std::string> xloginTextUpToZero(const std::optional<Bytes>& plain) {
    if (!plain) return std::nullopt;
    std::string text;
    for (std::uint8_t b : *plain) {
        if (b == 0) break;
        text.push_back(static_cast<char>(b));
    }
    return text;
}
}  // namespace

std::optional<std::string> OpenSSLRSAWrapper::decryptRSAKeyWithType(std::int32_t type, const Bytes& block) const {
    if (!rsa_ || block.empty() || !rsa_->key.check() || block.size() != rsa_->key.blockSize()) return std::nullopt;
    return xloginTextUpToZero(type == PrivateKey ? rsa_->key.rawPrivate(block) : rsa_->key.rawPublic(block));
}

bool OpenSSLRSAWrapper::importDefaultPrivateKey() {
    defaultRsa_.reset();
    auto& keychain = KeychainStore::shared();
    auto pem = keychain.stringForAccount(kXloginRsaService, kXloginRsaDefaultAccount);
    if (!pem) {
        auto generated = XloginRsaKey::generate(1024);
        if (!generated) return false;
        pem = generated->privatePemPkcs1();
        // A new key is used only once the keychain has taken it; otherwise a later load could not
        // decrypt what was encrypted with its public half.
        if (!pem || !keychain.setString(*pem, kXloginRsaService, kXloginRsaDefaultAccount)) return false;
    }
    auto key = XloginRsaKey::fromPem(*pem, true);
    if (!key) return false;
    defaultRsa_ = std::make_unique<Key>(Key{std::move(*key)});
    // The public file is written only when absent, and a failed write does not fail the load.
    if (!std::filesystem::exists(defaultPublicKeyPath())) {
        if (auto spki = defaultRsa_->key.publicPemSpki()) xloginWriteText(defaultPublicKeyPath(), *spki);
    }
    return true;
}

// The key stays in memory for this call only and is dropped even when the block has the wrong
// size.
std::optional<std::string> OpenSSLRSAWrapper::decryptWithDefaultPrivateKey(const Bytes& block) {
    if (!importDefaultPrivateKey()) return std::nullopt;
    std::optional<std::string> text;
    if (block.size() == defaultRsa_->key.blockSize() && defaultRsa_->key.check())
        text = xloginTextUpToZero(defaultRsa_->key.rawPrivate(block));
    defaultRsa_.reset();
    return text;
}

// Through the import this call also puts a missing public PEM in place, which
// encryptWithDefaultPubKey relies on.
std::optional<std::string> OpenSSLRSAWrapper::defaultPublicKeyBase64() {
    if (!importDefaultPrivateKey()) return std::nullopt;
    auto der = defaultRsa_->key.publicDerSpki();
    defaultRsa_.reset();
    if (!der) return std::nullopt;
    return XyBase64::base64EncodedDataToString(*der);
}
