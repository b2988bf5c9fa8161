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

    // Writes ca.pem and server.pem (0644) and server-key.pem (the owner's
    // alone, 0600) into `folder`, which becomes the owner's alone (0700);
    // false when OpenSSL refuses or the files cannot be written.
    static bool write(const std::string& folder, TestCertificates* out);
};

}  // namespace testsupport
