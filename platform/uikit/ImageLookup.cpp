#include "uikit/ImageLookup.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "foundation/StringUtil.h"
#include "storage/GeneratedResources.h"
#include "storage/NSBundle.h"
#include "uikit/ImageFolderIndex.h"

namespace fs = std::filesystem;

namespace {
// The folder of `root / relative` whose last '/' is at `slash`, as text.
std::string imageLookupFolderOf(const std::string& root, const std::string& relative, std::size_t slash) {
    std::string folder = root;
    if (slash == std::string::npos) return folder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    folder.append(relative, 0, slash);
    return folder;
}
}  // namespace

namespace {
// What a name asks for, apart from the folder it is looked up in: a pure
// function of the name, kept because screens ask for the same few names again
// and again.
struct ImageNameParts {
    bool valid = false;
    std::string stemText;                // "OrvynFrameworks.bundle/icon"
    std::size_t stemSlash = 0;           // its last '/', or npos
    std::vector<std::string> suffixes;   // "@3x.png", "@2x.png", ".png", ...
    std::vector<std::string> fileNames;  // "icon@3x.png", ... then the name's own last component
    std::size_t nameSlash = 0;
};

ImageNameParts parseImageName(const std::string& name) {
    ImageNameParts parts;
    fs::path relative(name);
    if (name.empty() || relative.is_absolute()) return parts;
    for (const auto& part : relative) {
        if (part == "..") return parts;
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
    parts.stemSlash = stemText.rfind('/');
    const std::string base = parts.stemSlash == std::string::npos ? stemText : stemText.substr(parts.stemSlash + 1);
    for (const auto& e : exts) {
        for (const char* scale : {"@3x", "@2x", ""}) {
            parts.suffixes.push_back(scale + e);
            parts.fileNames.push_back(base + parts.suffixes.back());
        }
    }
    parts.nameSlash = name.rfind('/');
    parts.fileNames.push_back(parts.nameSlash == std::string::npos ? name : name.substr(parts.nameSlash + 1));
    parts.stemText = std::move(stemText);
    parts.valid = true;
    return parts;
}

std::shared_ptr<const ImageNameParts> imageNameParts(const std::string& name) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const ImageNameParts>> known;
    constexpr std::size_t kKnownImageNamesLimit = 4096;  // names can come from content
    std::lock_guard lock(mutex);
    if (auto it = known.find(name); it != known.end()) return it->second;
    if (known.size() >= kKnownImageNamesLimit) known.clear();
    auto parts = std::make_shared<const ImageNameParts>(parseImageName(name));
    known.emplace(name, parts);
    return parts;
}
}  // namespace

namespace {
// `root / relative` as std::filesystem::path's `/` writes it (`relative` is
// never absolute here): no separator after an empty root or one ending in '/'.
std::string imageLookupJoined(const std::string& root, const std::string& relative) {
    if (root.empty()) return relative;
    std::string joined;
    joined.reserve(root.size() + 1 + relative.size());
    joined = root;
    if (joined.back() != '/') joined += '/';
    joined += relative;
    return joined;
}

// Text throughout: most roots are tried and missed, and the caller keys its
// cache by the text.
std::optional<std::string> imageLookupResolveIn(const std::string& root, const std::string& name) {
    const auto parts = imageNameParts(name);
    if (!parts->valid) return std::nullopt;
    const std::string folder = imageLookupFolderOf(root, parts->stemText, parts->stemSlash);
    // The name as given comes last; it is mostly in the same folder.
    const std::string exactFolder = imageLookupFolderOf(root, name, parts->nameSlash);
    const std::string& exactName = parts->fileNames.back();
    const std::size_t candidates = parts->suffixes.size();
    // Index `candidates` is the name as given; past it, nothing was found.
    std::size_t found;
    if (exactFolder == folder) {
        found = ImageFolderIndex::firstRegularFile(folder, parts->fileNames);
    } else {
        const std::vector<std::string> scaled(parts->fileNames.begin(), parts->fileNames.begin() + candidates);
        found = ImageFolderIndex::firstRegularFile(folder, scaled);
        if (found == candidates && !ImageFolderIndex::containsRegularFile(exactFolder, exactName)) ++found;
    }
    if (found < candidates) return imageLookupJoined(root, parts->stemText + parts->suffixes[found]);
    if (found == candidates) return imageLookupJoined(root, name);
    return std::nullopt;
}
}  // namespace

std::optional<fs::path> ImageLookup::resolveIn(const fs::path& root, const std::string& name) {
    if (auto found = imageLookupResolveIn(root.string(), name)) return fs::path(*found);
    return std::nullopt;
}

std::optional<fs::path> ImageLookup::resolve(const std::string& name) {
    if (auto found = resolvePath(name)) return fs::path(*found);
    return std::nullopt;
}

std::optional<std::string> ImageLookup::resolvePath(const std::string& name) {
    auto bundle = NSBundle::mainBundle();
    if (!bundle) return std::nullopt;
    // The main bundle's own folder, then the pictures the build drew.
    for (const auto& root : GeneratedResources::searchRoots(bundle->resourcePath())) {
        if (auto found = imageLookupResolveIn(root, name)) return found;
    }
    return std::nullopt;
}
