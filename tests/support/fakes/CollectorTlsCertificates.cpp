/*
 * Builds a two-certificate chain with OpenSSL and keeps it as PEM text. The constructor makes two
 * keys, lets the first certificate sign itself, signs the second with the first one's key, and
 * turns the results into strings. The OpenSSL objects are freed once the text exists. The CA's key
 * is not among the strings, so no further certificate can be signed by this CA later.
 */
#include "support/fakes/CollectorTlsCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <stdexcept>

namespace testsupport {
namespace {
EVP_PKEY* collectorTlsKey() { return EVP_EC_gen("P-256"); }

void collectorTlsExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) throw std::runtime_error("certificate extension");
    // X509_add_ext stores a copy, so the extension made here is still ours to free; -1 appends it.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

X509* collectorTlsCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial) {
    X509* cert = X509_new();
    // Versions count from zero: 2 means X.509 v3, which extensions need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Starting an hour back keeps the certificate valid for a clock that runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                               0);
    // The issuer name must equal the CA's subject name, or a client cannot link the two
    // certificates; a self-signed one names itself.
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert;
    if (!issuer) {
        collectorTlsExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        collectorTlsExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        collectorTlsExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        collectorTlsExtension(cert, signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        collectorTlsExtension(cert, signer, NID_ext_key_usage, "serverAuth");
    }
    // Signed last, because the signature covers every field and extension set above.
    X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
    return cert;
}

std::string collectorTlsPem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so the text is copied out before BIO_free.
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

std::string collectorTlsKeyPem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}
}  // namespace

CollectorTlsCertificates::CollectorTlsCertificates() {
    EVP_PKEY* caKey = collectorTlsKey();
    EVP_PKEY* serverKey = collectorTlsKey();
    if (!caKey || !serverKey) throw std::runtime_error("key generation");
    X509* ca = collectorTlsCertificate(caKey, "Orvyn Test Collector CA", nullptr, nullptr, 1);
    X509* server = collectorTlsCertificate(serverKey, "localhost", ca, caKey, 2);
    caPem_ = collectorTlsPem(ca);
    serverPem_ = collectorTlsPem(server);
    serverKeyPem_ = collectorTlsKeyPem(serverKey);
    X509_free(server);
    X509_free(ca);
    EVP_PKEY_free(serverKey);
    EVP_PKEY_free(caKey);
}

bool CollectorTlsCertificates::writeCaFile(const std::filesystem::path& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << caPem_;
    return static_cast<bool>(file);
}

}  // namespace testsupport
