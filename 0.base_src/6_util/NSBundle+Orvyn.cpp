/*
 * Finds resource files and texts in the app's named bundles. Most look-ups go through the main
 * bundle; ovGameBundlePathForResource alone falls back to a folder on disk. That folder's path is
 * process-wide state behind a mutex, read and changed through generatedResourcesRoot and
 * setGeneratedResourcesRoot.
 */
#include "6_util/NSBundle+Orvyn.h"
#include "core/BuildPaths.h"

#include <filesystem>
#include <mutex>

#include "storage/NSBundle.h"

namespace NSBundle_Orvyn {
namespace {
constexpr const char* kBundleName = "OrvynFrameworks.bundle";
constexpr const char* kChatBundleName = "OrvynChat.bundle";
constexpr const char* kStringTable = "OVLocalizedString";

std::mutex& rootMutex() {
    static std::mutex m;
    return m;
}
// Returns a reference to the shared string, so callers must hold rootMutex for as long as they use
// it. The default is taken on first use.
std::string& rootPath() {
    static std::string root = buildpaths::generatedResourcesDir();
    return root;
}

Ref<NSBundle> bundleOfResource(const std::string& name) {
    const std::string path = NSBundle::mainBundle()->pathForResource(name, "bundle");
    return path.empty() ? nullptr : NSBundle::bundleWithPath(path);
}

// The bundle is addressed as a folder in the resource name, as in "OrvynChat.bundle/smile".
std::optional<std::string> pathInMainBundle(const char* bundle, const std::string& name, const std::string& type) {
    if (name.empty()) return std::nullopt;
    std::string path = NSBundle::mainBundle()->pathForResource(std::string(bundle) + "/" + name, type);
    if (path.empty()) return std::nullopt;
    return path;
}
}  // namespace

Ref<NSBundle> orvynFrameworksBundle() { return bundleOfResource("OrvynFrameworks"); }

Ref<NSBundle> ovBundle() { return bundleOfResource("OrvynFrameworkXib"); }

std::string ovLocalizedString(const std::string& key) {
    auto bundle = orvynFrameworksBundle();
    return bundle ? bundle->localizedString(key, "", kStringTable) : key;
}

std::optional<std::string> ovGameBundlePathForResource(const std::string& name, const std::string& type) {
    // The main bundle wins, so a shipped file hides a generated one of the same name.
    if (auto inMain = pathInMainBundle(kBundleName, name, type)) return inMain;
    if (name.empty()) return std::nullopt;
    std::string root = generatedResourcesRoot();
    if (root.empty()) return std::nullopt;
    std::filesystem::path generated = std::filesystem::path(root) / kBundleName / (type.empty() ? name : name + "." + type);
    // The error_code form reports a missing or unreadable path as false instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(generated, ec)) return generated.string();
    return std::nullopt;
}

std::optional<std::string> chatBundlePathForResource(const std::string& name, const std::string& type) {
    return pathInMainBundle(kChatBundleName, name, type);
}

void setGeneratedResourcesRoot(const std::string& path) {
    std::lock_guard<std::mutex> lock(rootMutex());
    rootPath() = path;
}

// Returns a copy made under the lock, which stays valid if another thread changes the root.
std::string generatedResourcesRoot() {
    std::lock_guard<std::mutex> lock(rootMutex());
    return rootPath();
}

}  // namespace NSBundle_Orvyn
