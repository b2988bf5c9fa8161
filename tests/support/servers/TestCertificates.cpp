#include "support/servers/TestCertificates.h"

#include <filesystem>
#include <stdexcept>

#include "core/Bytes.h"
#include "storage/AtomicFile.h"
#include "storage/NSError.h"
#include "support/fakes/CollectorTlsCertificates.h"

namespace testsupport {

namespace {

bool writeTestPem(const std::filesystem::path& path, const std::string& pem, unsigned mode) {
    Ref<NSError> failure;
    return storage::replaceFile(path.string(), toBytes(pem), false, &failure, mode);
}

}  // namespace

bool TestCertificates::write(const std::string& folder, TestCertificates* out) {
    namespace fs = std::filesystem;
    // A folder with a private key in it is its owner's alone, also when it was there before.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec) fs::permissions(folder, fs::perms::owner_all, ec);
    if (ec) return false;
    try {
        // The same throw-away CA and server certificate the collector fake uses.
        const CollectorTlsCertificates made;
        TestCertificates files;
        files.caFile = (fs::path(folder) / "ca.pem").string();
        files.certFile = (fs::path(folder) / "server.pem").string();
        files.keyFile = (fs::path(folder) / "server-key.pem").string();
        if (!writeTestPem(files.caFile, made.caCertificatePem(), 0644) ||
            !writeTestPem(files.certFile, made.serverCertificatePem(), 0644) ||
            !writeTestPem(files.keyFile, made.serverKeyPem(), 0600)) {
            return false;
        }
        *out = files;
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace testsupport
