#include "uikit/ImageLookup.h"

#include <vector>

#include "foundation/StringUtil.h"
#include "storage/GeneratedResources.h"
#include "storage/NSBundle.h"

namespace fs = std::filesystem;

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
    std::error_code ec;
    for (const auto& e : exts) {
        for (const char* scale : {"@3x", "@2x", ""}) {
            fs::path candidate = root / (stemText + scale + e);
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    fs::path exact = root / relative;
    if (fs::is_regular_file(exact, ec)) return exact;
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
