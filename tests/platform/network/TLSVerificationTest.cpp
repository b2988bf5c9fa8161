/*
 * Checks how the HTTP client reports TLS failures against loopback servers. One test writes a
 * throwaway certificate and key into the sandbox, serves them from an httplib TLS server on its
 * own thread, and expects the client to reject the certificate before the route handler runs. The
 * other speaks https to a plain HTTP server and expects a different error code, so the two causes
 * stay distinguishable.
 */
#include <gtest/gtest.h>

#include <httplib.h>
// <arpa/nameser_compat.h>, which httplib pulls in, defines DELETE; the HTTP client
// has a DELETE method, and other tests of this executable may share the unit.
#undef DELETE
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <thread>

#include "network/http/NSURLError.h"
#include "NetworkTestSupport.h"

namespace {

// Writes a fresh self-signed certificate for 127.0.0.1 and its key.
bool writeSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        // X.509 counts versions from zero, so 2 means version 3.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        // Valid from now for 3600 seconds, so expiry cannot be what the client objects to.
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer equal to subject, signed with its own key: no authority vouches for it.
        X509_set_issuer_name(cert, name);
        ok = X509_sign(cert, key, EVP_sha256()) > 0;
    }
    if (ok) {
        BIO* certFile = BIO_new_file(certPath.c_str(), "w");
        BIO* keyFile = BIO_new_file(keyPath.c_str(), "w");
        ok = certFile && keyFile && PEM_write_bio_X509(certFile, cert) &&
             PEM_write_bio_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
        // Closing flushes the files, which the server opens by path later; BIO_free accepts null
        // if an open failed.
        BIO_free(certFile);
        BIO_free(keyFile);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

TEST(TLSVerificationTest, AServerWithAnUntrustedCertificateIsRefused) {
    const std::string cert = (testenv::sandboxRoot() / "tmp" / "cert.pem").string();
    const std::string key = (testenv::sandboxRoot() / "tmp" / "key.pem").string();
    ASSERT_TRUE(writeSelfSignedCertificate(cert, key));
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    bool served = false;
    server.Get("/secret", [&](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("{}", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });

    auto client = New<HTTPRequestOperationManager>();
    nettest::Callbacks cb;
    client->GET("https://127.0.0.1:" + std::to_string(port) + "/secret", Value(), cb.success(), cb.failure());
    auto& outcome = cb.wait();
    // Stop and join come before the assertions: a failed ASSERT returns at once, and destroying a
    // joinable std::thread terminates the process. After the join, served can also be read without
    // a race.
    server.stop();
    thread.join();

    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.domain(), NSURLErrorDomain);
    EXPECT_EQ(outcome.code(), NSURLErrorServerCertificateUntrusted);
    EXPECT_FALSE(served);
}

TEST(TLSVerificationTest, APlainServerOnAnHttpsURLIsASecureConnectionFailure) {
    testsupport::HttpTestServer plain;
    auto client = New<HTTPRequestOperationManager>();
    nettest::Callbacks cb;
    client->GET("https://127.0.0.1:" + std::to_string(plain.port()) + "/", Value(), cb.success(), cb.failure());
    EXPECT_EQ(cb.wait().code(), NSURLErrorSecureConnectionFailed);
}

}  // namespace
