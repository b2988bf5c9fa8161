/*
 * Makes one random key on first use, writes it to a file in a fresh temporary folder and signs
 * with that same key, so the file and the signatures agree.
 */
#include "support/servers/ServerTokenKey.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ServerToken.h"
#include "foundation/Crypto.h"

namespace testsupport {
namespace fs = std::filesystem;

namespace {

struct ServerTokenKeyFile {
    std::string key;
    std::string path;
};

const ServerTokenKeyFile& serverTokenKeyFile() {
    static const ServerTokenKeyFile made = [] {
        ServerTokenKeyFile out;
        const Bytes secret = Crypto::randomBytes(32);
        out.key = Crypto::sha256Hex(std::string(secret.begin(), secret.end()));
        std::string pattern = (fs::temp_directory_path() / "ovtokenkey-XXXXXX").string();
        // mkdtemp() fills in the X's in place, so pattern then names the real folder. If it fails,
        // path stays empty while the key can still sign.
        if (::mkdtemp(pattern.data())) {
            out.path = (fs::path(pattern) / "token-key").string();
            std::ofstream(out.path) << out.key << "\n";
            fs::permissions(out.path, fs::perms::owner_read | fs::perms::owner_write);
            // std::atexit() takes a plain function, which cannot capture, so the folder's name
            // lives in a static.
            static std::string folder;
            folder = pattern;
            std::atexit([] {
                std::error_code ignored;
                fs::remove_all(folder, ignored);
            });
        }
        return out;
    }();
    return made;
}

}  // namespace

const std::string& ServerTokenKey::key() { return serverTokenKeyFile().key; }

const std::string& ServerTokenKey::file() { return serverTokenKeyFile().path; }

std::string ServerTokenKey::sign(std::int64_t uid, std::int64_t expiry) {
    return ServerToken::sign(uid, expiry, key()).value_or("");
}

}  // namespace testsupport
