#pragma once
// A throw-away CA and a server certificate it signed for "localhost" and
// 127.0.0.1, made at start (EC P-256, valid for a day), for the collector
// fake's TLS. The CA's certificate goes to a PEM file that clients trust.
#include <filesystem>
#include <string>

namespace testsupport {

class CollectorTlsCertificates {
public:
    CollectorTlsCertificates();

    const std::string& caCertificatePem() const { return caPem_; }
    const std::string& serverCertificatePem() const { return serverPem_; }
    const std::string& serverKeyPem() const { return serverKeyPem_; }
    // Writes the CA certificate; false when the file cannot be written.
    bool writeCaFile(const std::filesystem::path& path) const;

private:
    std::string caPem_;
    std::string serverPem_;
    std::string serverKeyPem_;
};

}  // namespace testsupport
