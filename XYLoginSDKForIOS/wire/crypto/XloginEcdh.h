#pragma once
// Key agreement with the login server on curve secp192k1: a fresh client key
// pair per set-up, its public point in compressed form (25 bytes), and the
// share key, the MD5 of the raw shared secret (16 bytes), which protects the
// request bodies. There is no fixed fallback pair: when a key cannot be made
// the agreement fails.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Bytes.h"

struct XloginEcdhResult {
    Bytes shareKey;   // 16 bytes
    Bytes publicKey;  // compressed client point, 25 bytes
};

class XloginEcdh {
public:
    // A fresh key pair on secp192k1; null when the curve key cannot be made.
    static std::unique_ptr<XloginEcdh> generate();
    // From a stored private key (the server side of the tests).
    static std::unique_ptr<XloginEcdh> fromPrivateKey(const Bytes& privateKey);
    ~XloginEcdh();

    // The public point, compressed (25 bytes) or uncompressed (49 bytes).
    Bytes publicKey(bool compressed = true) const;
    Bytes privateKey() const;
    // MD5 of the raw shared secret with the peer's point (either form);
    // nullopt for a point that is not on the curve.
    std::optional<Bytes> shareKeyWith(const Bytes& peerPoint) const;

    // initECDHShareKey: a fresh pair against the server's public point given
    // as hex text. Negative codes as the failing step: -1 no curve key, -3 no
    // encoded point, -10 no shared secret.
    static int initShareKey(const std::string& serverPublicKeyHex, XloginEcdhResult& result);

private:
    struct Key;
    explicit XloginEcdh(std::unique_ptr<Key> key);
    std::unique_ptr<Key> key_;
};
