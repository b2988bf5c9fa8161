#include "6_util/NSBundle+Orvyn.h"

#include <filesystem>
#include <mutex>

#include "storage/NSBundle.h"

namespace NSBundle_Orvyn {
namespace {
constexpr const char* kBundleName = "OrvynFrameworks.bundle";

std::mutex& rootMutex() {
    static std::mutex m;
    return m;
}
std::string& rootPath() {
#ifdef OV_GENERATED_RESOURCES_DIR
    static std::string root = OV_GENERATED_RESOURCES_DIR;
#else
    static std::string root;
#endif
    return root;
}
}  // namespace

std::optional<std::string> ovGameBundlePathForResource(const std::string& name, const std::string& type) {
    if (name.empty()) return std::nullopt;
    std::string inMain = NSBundle::mainBundle()->pathForResource(std::string(kBundleName) + "/" + name, type);
    if (!inMain.empty()) return inMain;
    std::string root = generatedResourcesRoot();
    if (root.empty()) return std::nullopt;
    std::filesystem::path generated = std::filesystem::path(root) / kBundleName / (type.empty() ? name : name + "." + type);
    std::error_code ec;
    if (std::filesystem::is_regular_file(generated, ec)) return generated.string();
    return std::nullopt;
}

void setGeneratedResourcesRoot(const std::string& path) {
    std::lock_guard<std::mutex> lock(rootMutex());
    rootPath() = path;
}

std::string generatedResourcesRoot() {
    std::lock_guard<std::mutex> lock(rootMutex());
    return rootPath();
}

}  // namespace NSBundle_Orvyn
