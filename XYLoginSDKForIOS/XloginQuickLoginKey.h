#pragma once
// The RSA key pair of one quick login: the requesting app sends the public
// half to the IM app, which encrypts its reply with it; only this process
// can read that reply. Blocks are 128 bytes of raw RSA (no padding); each
// decrypted block is a piece of text that ends at its first zero byte.
#include <memory>
#include <optional>
#include <string>

#include "core/Bytes.h"

class XloginQuickLoginKey {
public:
    static constexpr std::size_t kBlockSize = 128;

    // A fresh 1024-bit pair; null when the key cannot be made.
    static std::unique_ptr<XloginQuickLoginKey> generate();
    ~XloginQuickLoginKey();

    // The public key, DER (SubjectPublicKeyInfo) in Base64.
    std::string publicKeyBase64() const;
    // Decrypts the blocks and joins their texts; none when a block fails.
    std::optional<std::string> decryptText(const Bytes& data) const;

    // The granting side: the text cut into pieces of at most 127 bytes, each
    // zero-filled to a block and encrypted with the Base64 public key; none
    // on a bad key.
    static std::optional<Bytes> encryptText(const std::string& publicKeyBase64, const std::string& text);

private:
    struct Impl;
    explicit XloginQuickLoginKey(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
