#include "support/servers/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <filesystem>
#include <memory>

namespace testsupport {

namespace {

using CertKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

bool addCertExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!extension) return false;
    const bool ok = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return ok;
}

Cert makeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial, bool isCA) {
    Cert cert(X509_new(), X509_free);
    if (!cert) return cert;
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert.get();
    bool ok = isCA ? addCertExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
                         addCertExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign")
                   : addCertExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
                         addCertExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    ok = ok && X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0;
    if (!ok) cert.reset();
    return cert;
}

bool writePem(const std::string& path, X509* cert, EVP_PKEY* key) {
    BIO* file = BIO_new_file(path.c_str(), "w");
    if (!file) return false;
    const bool ok = cert ? PEM_write_bio_X509(file, cert) == 1
                         : PEM_write_bio_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    BIO_free(file);
    return ok;
}

}  // namespace

bool TestCertificates::write(const std::string& folder, TestCertificates* out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    CertKey caKey(EVP_EC_gen("P-256"), EVP_PKEY_free);
    CertKey serverKey(EVP_EC_gen("P-256"), EVP_PKEY_free);
    if (!caKey || !serverKey) return false;
    Cert ca = makeCert(caKey.get(), "Orvyn Test CA", nullptr, nullptr, 1, true);
    if (!ca) return false;
    Cert server = makeCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), 2, false);
    if (!server) return false;
    TestCertificates files;
    files.caFile = (fs::path(folder) / "ca.pem").string();
    files.certFile = (fs::path(folder) / "server.pem").string();
    files.keyFile = (fs::path(folder) / "server-key.pem").string();
    if (!writePem(files.caFile, ca.get(), nullptr) || !writePem(files.certFile, server.get(), nullptr) ||
        !writePem(files.keyFile, nullptr, serverKey.get())) {
        return false;
    }
    *out = files;
    return true;
}

}  // namespace testsupport
