#pragma once
// One RSA key (a pair, or a public key alone) over OpenSSL: PEM in and out,
// raw RSA on single blocks, and the public-key recovery of PKCS #1 v1.5
// signed blocks.
#include <memory>
#include <optional>
#include <string>

#include "core/Bytes.h"

class XloginRsaKey {
public:
    static std::optional<XloginRsaKey> generate(int bits);
    // PKCS#1 or SubjectPublicKeyInfo PEM; `privateKey` asks for a pair.
    static std::optional<XloginRsaKey> fromPem(const std::string& pem, bool privateKey);
    // A DER SEQUENCE of the rsaEncryption algorithm identifier and a BIT
    // STRING holding the PKCS#1 public key.
    static Bytes wrapPkcs1PublicKey(const Bytes& pkcs1Der);

    XloginRsaKey(XloginRsaKey&&) noexcept;
    XloginRsaKey& operator=(XloginRsaKey&&) noexcept;
    ~XloginRsaKey();

    std::optional<std::string> privatePemPkcs1() const;
    std::optional<std::string> publicPemPkcs1() const;
    std::optional<std::string> publicPemSpki() const;
    std::optional<Bytes> publicDerSpki() const;
    std::size_t blockSize() const;
    // The library's key consistency check (a public key alone passes).
    bool check() const;
    // Raw RSA on one block of the key size.
    std::optional<Bytes> rawPrivate(const Bytes& block) const;
    std::optional<Bytes> rawPublic(const Bytes& block) const;
    // The public-key operation with PKCS #1 v1.5 padding (a signed block).
    std::optional<Bytes> publicRecoverPkcs1(const Bytes& block) const;
    // The private-key operation with PKCS #1 v1.5 padding (signs a block that
    // publicRecoverPkcs1 gives back).
    std::optional<Bytes> privateSignPkcs1(const Bytes& data) const;

private:
    struct Impl;
    explicit XloginRsaKey(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
