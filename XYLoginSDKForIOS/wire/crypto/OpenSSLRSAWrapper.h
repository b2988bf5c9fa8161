#pragma once
// The RSA key pair of the quick-login exchange and the default pair of the
// provider side, with raw RSA (no padding) on blocks of the key size.
//
// Private keys live in the keychain stand-in, never in plain files: the
// quick-login pair is made once per install (PEM, PKCS#1, no passphrase),
// and so is the default pair, which takes the place of a key built into the
// library. Only the public halves are written as PEM files. When a key
// cannot be generated the operations fail; there is no fallback key.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Bytes.h"

class OpenSSLRSAWrapper {
public:
    enum KeyType : std::int32_t { PublicKey = 0, PrivateKey = 1 };

    static OpenSSLRSAWrapper& shareInstance();
    OpenSSLRSAWrapper();
    ~OpenSSLRSAWrapper();

    // Loads the pair, else generates one of `bits` (exponent 65537) and
    // stores it; false when no pair can be had.
    bool generateRSAKeyPairWithKeySize(std::int64_t bits);
    // Writes the private key to the keychain and the public key (PKCS#1 PEM)
    // to Library/Caches/.openssl_rsa/publicKey.pem.
    bool exportRSAKeys();
    // Replaces the pair by the stored public key (type 0) or private key
    // (type 1); false (and no pair) when missing or unparsable.
    bool importRSAKeyWithType(std::int32_t type);

    // One line of Base64 of a DER SubjectPublicKeyInfo of the pair.
    std::optional<std::string> publicKeyBase64() const;
    // The body of the stored private-key PEM (line breaks kept).
    std::optional<std::string> privateKeyBase64() const;
    // SubjectPublicKeyInfo bytes wrapping a PKCS#1 public key given in Base64.
    static Bytes publicKeyBitsWithString(const std::string& pkcs1Base64);

    // One block: the text's bytes (cut to the key size) padded with zeros,
    // raw RSA with the private key (type 1) or the public key.
    std::optional<Bytes> encryptRSAKeyWithType(std::int32_t type, const std::string& plainText) const;
    // One block of exactly the key size; the bytes up to the first zero.
    std::optional<std::string> decryptRSAKeyWithType(std::int32_t type, const Bytes& block) const;
    std::optional<std::string> decryptWithDefaultPrivateKey(const Bytes& block);
    // Makes (once per install) and loads the default private key.
    bool importDefaultPrivateKey();
    // The public half of the default pair as one line of Base64 (SPKI DER).
    std::optional<std::string> defaultPublicKeyBase64();

    bool bRSAKeyFlag() const { return bRSAKeyFlag_; }
    void setBRSAKeyFlag(bool flag) { bRSAKeyFlag_ = flag; }

    static std::string publicKeyPath();
    static std::string defaultPublicKeyPath();
    // Tests start from an empty store.
    static void resetShared();

    struct Key;

private:
    std::unique_ptr<Key> rsa_;
    std::unique_ptr<Key> defaultRsa_;
    bool bRSAKeyFlag_ = false;
};
