#include "support/servers/TestCertificates.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/fakes/CollectorTlsCertificates.h"

namespace testsupport {

namespace {

bool writeTestPem(const std::filesystem::path& path, const std::string& pem) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << pem;
    return static_cast<bool>(file);
}

}  // namespace

bool TestCertificates::write(const std::string& folder, TestCertificates* out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    try {
        // The same throw-away CA and server certificate the collector fake uses.
        const CollectorTlsCertificates made;
        TestCertificates files;
        files.caFile = (fs::path(folder) / "ca.pem").string();
        files.certFile = (fs::path(folder) / "server.pem").string();
        files.keyFile = (fs::path(folder) / "server-key.pem").string();
        if (!writeTestPem(files.caFile, made.caCertificatePem()) ||
            !writeTestPem(files.certFile, made.serverCertificatePem()) ||
            !writeTestPem(files.keyFile, made.serverKeyPem())) {
            return false;
        }
        *out = files;
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace testsupport
