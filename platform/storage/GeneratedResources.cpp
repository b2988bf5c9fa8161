/*
 * Holds one process-wide folder path behind a mutex, chosen on the first path() call unless
 * setPath came earlier, and adds it to the search list of the main bundle.
 */
#include "storage/GeneratedResources.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#include "core/BuildPaths.h"
#include "storage/NSBundle.h"

namespace {

struct GeneratedFolder {
    std::mutex mutex;
    std::optional<std::string> path;  // none: not chosen yet
};

GeneratedFolder& generatedFolder() {
    static GeneratedFolder instance;
    return instance;
}

std::string normalizedFolder(const std::string& path) {
    if (path.empty()) return path;
    std::filesystem::path p = std::filesystem::path(path).lexically_normal();
    // "/a/b/" has no file name after its last separator and becomes "/a/b"; the root "/" has no
    // relative part and stays.
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p.string();
}

}  // namespace

std::string GeneratedResources::path() {
    auto& folder = generatedFolder();
    std::lock_guard<std::mutex> lock(folder.mutex);
    // An empty path set through setPath counts as chosen too, so the environment is not consulted
    // afterwards.
    if (!folder.path) {
        const char* env = std::getenv("OV_GENERATED_RESOURCES_DIR");
        folder.path = normalizedFolder(env && *env ? env : buildpaths::generatedResourcesDir());
    }
    return *folder.path;
}

void GeneratedResources::setPath(const std::string& path) {
    auto& folder = generatedFolder();
    std::lock_guard<std::mutex> lock(folder.mutex);
    folder.path = normalizedFolder(path);
}

std::vector<std::string> GeneratedResources::searchRoots(const std::string& bundlePath) {
    std::vector<std::string> roots{bundlePath};
    // path() has released its lock before mainBundle() takes the bundles' lock, so the two are not
    // held together.
    const std::string generated = path();
    if (!generated.empty() && generated != bundlePath && bundlePath == NSBundle::mainBundle()->bundlePath()) {
        roots.push_back(generated);
    }
    return roots;
}
