#include "uikit/ImageLookup.h"

#include <vector>

#include "foundation/StringUtil.h"
#include "storage/GeneratedResources.h"
#include "storage/NSBundle.h"
#include "uikit/ImageFolderIndex.h"

namespace fs = std::filesystem;

namespace {
// The folder of `root / relative` whose last '/' is at `slash`, as text.
std::string imageLookupFolderOf(const fs::path& root, const std::string& relative, std::size_t slash) {
    std::string folder = root.string();
    if (slash == std::string::npos) return folder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    folder.append(relative, 0, slash);
    return folder;
}
}  // namespace

std::optional<fs::path> ImageLookup::resolveIn(const fs::path& root, const std::string& name) {
    fs::path relative(name);
    if (name.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    std::string ext = str::lowercase(relative.extension().string());
    bool hasImageExt = ext == ".png" || ext == ".jpg" || ext == ".jpeg";
    fs::path stem = hasImageExt ? relative.parent_path() / relative.stem() : relative;
    std::string stemText = stem.string();
    for (const char* suffix : {"@3x", "@2x"}) {
        if (str::hasSuffix(stemText, suffix)) stemText.resize(stemText.size() - 3);
    }
    std::vector<std::string> exts = hasImageExt ? std::vector<std::string>{relative.extension().string()}
                                                : std::vector<std::string>{".png", ".jpg", ".jpeg"};
    // Every candidate differs from the others only at the end of its last
    // component, so all of them are in one folder.
    const std::size_t slash = stemText.rfind('/');
    const std::string folder = imageLookupFolderOf(root, stemText, slash);
    const std::string base = slash == std::string::npos ? stemText : stemText.substr(slash + 1);
    std::vector<std::string> names;
    std::vector<std::string> suffixes;
    for (const auto& e : exts) {
        for (const char* scale : {"@3x", "@2x", ""}) {
            suffixes.push_back(scale + e);
            names.push_back(base + suffixes.back());
        }
    }
    // The name as given comes last; it is mostly in the same folder.
    const std::size_t nameSlash = name.rfind('/');
    const std::string exactFolder = imageLookupFolderOf(root, name, nameSlash);
    const std::string exactName = nameSlash == std::string::npos ? name : name.substr(nameSlash + 1);
    const bool exactAlongside = exactFolder == folder;
    if (exactAlongside) names.push_back(exactName);
    const std::size_t found = ImageFolderIndex::firstRegularFile(folder, names);
    if (found < suffixes.size()) return root / (stemText + suffixes[found]);
    if (exactAlongside ? found < names.size() : ImageFolderIndex::containsRegularFile(exactFolder, exactName))
        return root / relative;
    return std::nullopt;
}

std::optional<fs::path> ImageLookup::resolve(const std::string& name) {
    auto bundle = NSBundle::mainBundle();
    if (!bundle) return std::nullopt;
    // The main bundle's own folder, then the pictures the build drew.
    for (const auto& root : GeneratedResources::searchRoots(bundle->resourcePath())) {
        if (auto found = resolveIn(root, name)) return found;
    }
    return std::nullopt;
}
