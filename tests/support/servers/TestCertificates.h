#pragma once
// Certificates made at test time: a certificate authority and a server
// certificate for 127.0.0.1 it signed, as PEM files in a folder, so that a
// test can serve TLS and trust it (HTTPOperationQueue::setTrustedCAFile).
#include <string>

namespace testsupport {

struct TestCertificates {
    std::string caFile;
    std::string certFile;
    std::string keyFile;

    // Writes ca.pem, server.pem and server-key.pem into `folder`; false when
    // OpenSSL refuses.
    static bool write(const std::string& folder, TestCertificates* out);
};

}  // namespace testsupport
