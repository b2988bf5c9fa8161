/*
 * Holds the process's one root path and derives the folder paths from it. Each folder getter goes
 * through root(), which picks a default and creates the folders if setRoot() has not run, so even
 * asking for a path can write to disk. gMutex guards the path and its flag.
 */
#include "core/Sandbox.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::mutex gMutex;
bool gRootSet = false;
// Made on first use: no static initialiser at start.
fs::path& sandboxRootPath() {
    static fs::path root;
    return root;
}

void createFolders(const fs::path& root) {
    std::error_code ignored;
    for (const char* sub : {"Documents", "Library/Caches", "Library/Preferences", "tmp"}) {
        // A failure is dropped: the remaining folders are still tried, and the caller is not told.
        fs::create_directories(root / sub, ignored);
    }
}
}  // namespace

void Sandbox::setRoot(const fs::path& root) {
    std::lock_guard<std::mutex> lock(gMutex);
    sandboxRootPath() = root;
    gRootSet = true;
    createFolders(sandboxRootPath());
}

fs::path Sandbox::root() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gRootSet) {
        const char* env = std::getenv("OV_SANDBOX_ROOT");
        sandboxRootPath() = env && *env ? fs::path(env) : fs::temp_directory_path() / "orvyn-sandbox";
        gRootSet = true;
        createFolders(sandboxRootPath());
    }
    return sandboxRootPath();
}

fs::path Sandbox::documents() { return root() / "Documents"; }
fs::path Sandbox::library() { return root() / "Library"; }
fs::path Sandbox::caches() { return root() / "Library" / "Caches"; }
fs::path Sandbox::preferences() { return root() / "Library" / "Preferences"; }
fs::path Sandbox::temporary() { return root() / "tmp"; }
