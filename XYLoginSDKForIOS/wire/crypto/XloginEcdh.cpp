/*
 * Derives a 16-byte key shared with a peer from elliptic-curve key pairs. initShareKey runs the
 * whole exchange: it generates a pair, encodes its public point, decodes the server's point and
 * hashes the derived secret. The pair is gone when it returns, so the share key and public point
 * in the result are all that remains. Peer points pass through xloginPeerKey, which turns the
 * bytes into a checked OpenSSL key. Failures come back as null, an empty buffer, none or a
 * negative code, not as exceptions.
 */
#include "crypto/XloginEcdh.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/obj_mac.h>
#include <openssl/param_build.h>

#include "crypto/XloginCodec.h"
#include "crypto/XloginPkeyPtr.h"
#include "packet/XloginByteCursor.h"
#include "util/XloginLog.h"

namespace {
constexpr const char* kXloginEcdhCurve = "secp192k1";

// A public key of the curve from an encoded point; null when not on it.
XloginPkeyPtr xloginPeerKey(const Bytes& point) {
    // An empty point is refused here, before its data pointer reaches OpenSSL.
    if (point.empty()) return nullptr;
    OSSL_PARAM_BLD* builder = OSSL_PARAM_BLD_new();
    if (!builder) return nullptr;
    OSSL_PARAM_BLD_push_utf8_string(builder, OSSL_PKEY_PARAM_GROUP_NAME, kXloginEcdhCurve, 0);
    OSSL_PARAM_BLD_push_octet_string(builder, OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size());
    OSSL_PARAM* params = OSSL_PARAM_BLD_to_param(builder);
    // The builder refers to the pushed data only until the parameters are built, so it can go now;
    // the parameters must live until the import is done.
    OSSL_PARAM_BLD_free(builder);
    if (!params) return nullptr;
    XloginPkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    EVP_PKEY* key = nullptr;
    if (ctx && EVP_PKEY_fromdata_init(ctx.get()) > 0)
        EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params);
    OSSL_PARAM_free(params);
    // `key` is still null when the import failed, and the null pointer is then returned as the
    // failure.
    XloginPkeyPtr peer(key);
    if (peer) {
        // Also refuses the point at infinity and points outside the curve's group, so derivation
        // starts from a valid public key.
        XloginPkeyCtxPtr check(EVP_PKEY_CTX_new(peer.get(), nullptr));
        if (!check || EVP_PKEY_public_check(check.get()) != 1) return nullptr;
    }
    return peer;
}
}  // namespace

struct XloginEcdh::Key {
    XloginPkeyPtr pkey;
};

XloginEcdh::XloginEcdh(std::unique_ptr<Key> key) : key_(std::move(key)) {}
XloginEcdh::~XloginEcdh() = default;

std::unique_ptr<XloginEcdh> XloginEcdh::generate() {
    EVP_PKEY* pkey = EVP_EC_gen(kXloginEcdhCurve);
    if (!pkey) {
        XLOGIN_LOG(Error, "ECDH:EC_KEY_new_by_curve_name failed.");
        return nullptr;
    }
    auto key = std::make_unique<Key>();
    key->pkey.reset(pkey);
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<XloginEcdh>(new XloginEcdh(std::move(key)));
}

// Rebuilds the pair from the big-endian scalar alone: the public point is computed as the scalar
// times the curve's generator, and both halves are then imported together.
std::unique_ptr<XloginEcdh> XloginEcdh::fromPrivateKey(const Bytes& privateKey) {
    if (privateKey.empty()) return nullptr;
    BIGNUM* priv = BN_bin2bn(privateKey.data(), static_cast<int>(privateKey.size()), nullptr);
    EC_GROUP* group = EC_GROUP_new_by_curve_name(NID_secp192k1);
    EC_POINT* pub = group ? EC_POINT_new(group) : nullptr;
    std::unique_ptr<XloginEcdh> result;
    // An uncompressed point takes 1 + 24 + 24 = 49 bytes, so 65 leave room.
    unsigned char point[65];
    std::size_t pointLength = 0;
    if (priv && pub && EC_POINT_mul(group, pub, priv, nullptr, nullptr, nullptr) == 1)
        pointLength = EC_POINT_point2oct(group, pub, POINT_CONVERSION_UNCOMPRESSED, point, sizeof point, nullptr);
    if (pointLength > 0) {
        OSSL_PARAM_BLD* builder = OSSL_PARAM_BLD_new();
        OSSL_PARAM_BLD_push_utf8_string(builder, OSSL_PKEY_PARAM_GROUP_NAME, kXloginEcdhCurve, 0);
        OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_PRIV_KEY, priv);
        OSSL_PARAM_BLD_push_octet_string(builder, OSSL_PKEY_PARAM_PUB_KEY, point, pointLength);
        OSSL_PARAM* params = OSSL_PARAM_BLD_to_param(builder);
        OSSL_PARAM_BLD_free(builder);
        XloginPkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
        EVP_PKEY* pkey = nullptr;
        if (params && ctx && EVP_PKEY_fromdata_init(ctx.get()) > 0)
            EVP_PKEY_fromdata(ctx.get(), &pkey, EVP_PKEY_KEYPAIR, params);
        OSSL_PARAM_free(params);
        if (pkey) {
            auto key = std::make_unique<Key>();
            key->pkey.reset(pkey);
            result.reset(new XloginEcdh(std::move(key)));
        }
    }
    // Failed steps also arrive here. These functions accept null, and BN_clear_free wipes the
    // scalar before releasing it.
    EC_POINT_free(pub);
    EC_GROUP_free(group);
    BN_clear_free(priv);
    return result;
}

Bytes XloginEcdh::publicKey(bool compressed) const {
    unsigned char point[65];
    std::size_t length = 0;
    if (EVP_PKEY_get_octet_string_param(key_->pkey.get(), OSSL_PKEY_PARAM_PUB_KEY, point, sizeof point, &length) != 1)
        return {};
    // The uncompressed form is returned as OpenSSL hands it out. For the compressed form the point
    // is decoded and encoded again as one byte for the parity of y and 24 bytes of x.
    if (!compressed) return Bytes(point, point + length);
    EC_GROUP* group = EC_GROUP_new_by_curve_name(NID_secp192k1);
    EC_POINT* ecPoint = group ? EC_POINT_new(group) : nullptr;
    Bytes out;
    if (ecPoint && EC_POINT_oct2point(group, ecPoint, point, length, nullptr) == 1) {
        unsigned char packed[65];
        std::size_t packedLength =
            EC_POINT_point2oct(group, ecPoint, POINT_CONVERSION_COMPRESSED, packed, sizeof packed, nullptr);
        out.assign(packed, packed + packedLength);
    }
    EC_POINT_free(ecPoint);
    EC_GROUP_free(group);
    return out;
}

Bytes XloginEcdh::privateKey() const {
    BIGNUM* priv = nullptr;
    if (EVP_PKEY_get_bn_param(key_->pkey.get(), OSSL_PKEY_PARAM_PRIV_KEY, &priv) != 1) return {};
    // Fixed width: a scalar that needs only 23 bytes gets a leading zero, so the result has 24
    // bytes whatever the value.
    Bytes out(24);
    BN_bn2binpad(priv, out.data(), static_cast<int>(out.size()));
    BN_clear_free(priv);
    return out;
}

std::optional<Bytes> XloginEcdh::shareKeyWith(const Bytes& peerPoint) const {
    auto peer = xloginPeerKey(peerPoint);
    if (!peer) return std::nullopt;
    XloginPkeyCtxPtr ctx(EVP_PKEY_CTX_new(key_->pkey.get(), nullptr));
    std::size_t length = 0;
    // The first derive call has no output buffer and only reports the length; the second computes
    // the secret.
    if (!ctx || EVP_PKEY_derive_init(ctx.get()) <= 0 || EVP_PKEY_derive_set_peer(ctx.get(), peer.get()) <= 0 ||
        EVP_PKEY_derive(ctx.get(), nullptr, &length) <= 0 || length == 0)
        return std::nullopt;
    Bytes secret(length);
    if (EVP_PKEY_derive(ctx.get(), secret.data(), &length) <= 0) return std::nullopt;
    secret.resize(length);
    Bytes shareKey(16);
    md5Digest(shareKey.data(), secret.data(), secret.size());
    // The raw secret is wiped before the vector gives its memory back; only the digest leaves the
    // method.
    OPENSSL_cleanse(secret.data(), secret.size());
    return shareKey;
}

int XloginEcdh::initShareKey(const std::string& serverPublicKeyHex, XloginEcdhResult& result) {
    auto pair = generate();
    if (!pair) return -1;
    Bytes publicKey = pair->publicKey(true);
    if (publicKey.empty()) {
        XLOGIN_LOG(Error, "ECDH:EC_POINT_point2oct failed, pubkey_len:%d.", 0);
        return -3;
    }
    Bytes serverPoint(128);
    // Cut to the count the conversion returns: 50 hex digits make a 25-byte compressed point, 98 a
    // 49-byte one. An empty point fails in shareKeyWith and ends as -10.
    serverPoint.resize(hexStringToBytes(serverPublicKeyHex, serverPoint.data(), serverPoint.size()));
    auto shareKey = pair->shareKeyWith(serverPoint);
    if (!shareKey) {
        XLOGIN_LOG(Info, "ECDH:Gene ShareKey failed: %d", 0);
        return -10;
    }
    // The result is filled only after the last step that can fail, so a negative code leaves it as
    // it was.
    result.shareKey = std::move(*shareKey);
    result.publicKey = std::move(publicKey);
    return 0;
}
