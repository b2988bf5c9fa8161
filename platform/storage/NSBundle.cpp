/*
 * Keeps one NSBundle per normalised folder path in a process-wide table and resolves resources,
 * Info.plist values and localised texts from it. pathForResource builds candidate paths over the
 * search roots and localisation folders and returns the first that exists; localizedString finds
 * its tables through it. The process-wide table has its own mutex, and each bundle guards its
 * cached Info.plist and string tables with mutex_. Where both are needed, mutex_ is taken first.
 */
#include "storage/NSBundle.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "core/BuildPaths.h"
#include "core/Log.h"
#include "core/Value.h"
#include "storage/GeneratedResources.h"
#include "storage/NSFileManager.h"
#include "storage/PropertyList.h"
#include "storage/StringsTable.h"


namespace fs = std::filesystem;

namespace {

// Made on first use: no static initialiser at start.
const std::string& baseLocalizationFolder() {
    static const std::string folder = "Base.lproj";
    return folder;
}

// The mutex guards the three other fields. Keys of byPath are normalised paths, and entries are
// not removed, so a bundle once made lives as long as the process.
struct Bundles {
    std::mutex mutex;
    std::string mainPath;  // empty: not chosen yet
    std::string localization = "zh-Hans";
    std::map<std::string, Ref<NSBundle>> byPath;
};
Bundles& bundles() {
    static Bundles instance;
    return instance;
}

// True when `path` is absolute and made of plain names only (no empty, "."
// or ".." part, no trailing separator): lexically_normal() leaves it as it
// is, so the common case skips splitting it into parts.
bool isPlainAbsolutePath(const std::string& path) {
    if (path.size() < 2 || path[0] != '/') return false;
    std::size_t start = 1;
    // `<=` lets the loop see the empty part behind a trailing separator: for "/a/" the second
    // round starts at 3, the size, and refuses the path.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view part(path.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// `folder` / `sub` / `relative`, lexically normal (`sub` may be empty).
std::string joinedNormal(const std::string& folder, const std::string& sub, const fs::path& relative) {
    if (!folder.empty() && folder.back() != '/') {
        std::string joined = folder;
        joined += '/';
        if (!sub.empty()) {
            joined += sub;
            joined += '/';
        }
        joined += relative.native();
        // "/r", "Base.lproj" and "a.png" give "/r/Base.lproj/a.png" here. A relative folder, or a
        // part such as "..", takes the slower route through fs::path below.
        if (isPlainAbsolutePath(joined)) return joined;
    }
    const fs::path base = sub.empty() ? fs::path(folder) : fs::path(folder) / sub;
    return (base / relative).lexically_normal().string();
}

// One spelling per folder ("a/./b/" and "a/b" are the same bundle).
std::string normalized(const std::string& path) {
    if (isPlainAbsolutePath(path)) return path;
    fs::path p = fs::path(path).lexically_normal();
    // Drops a trailing separator: "a/b/" becomes "a/b", while "/" stays as it is.
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p.string();
}

// A relative path that stays inside the folder it is joined to.
bool staysInside(const fs::path& relative) {
    // Joining an absolute path with fs::path's `/` would discard the folder on the left.
    if (relative.is_absolute()) return false;
    for (const auto& part : relative) {
        // Refuses every "..", even in "a/../b", which would end up inside.
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

Ref<NSBundle> NSBundle::mainBundle() {
    auto& b = bundles();
    std::lock_guard<std::mutex> lock(b.mutex);
    if (b.mainPath.empty()) {
        const char* env = std::getenv("OV_RESOURCES_DIR");
        // Chosen once and then kept: later changes of the environment have no effect, but
        // setMainBundlePath does.
        b.mainPath = normalized(env && *env ? env : buildpaths::resourcesDir());
    }
    // The main bundle exists even when its folder is missing: lookups then find nothing.
    auto& slot = b.byPath[b.mainPath];
    if (!slot) slot = New<NSBundle>(b.mainPath);
    return slot;
}

void NSBundle::setMainBundlePath(const std::string& path) {
    {
        auto& b = bundles();
        std::lock_guard<std::mutex> lock(b.mutex);
        b.mainPath = normalized(path);
    }
    // Called after the block above has released the bundles' lock. A bundle handed out earlier
    // keeps its old path; the next mainBundle() call gives the one for the new path.
    GeneratedResources::setPath("");
}

Ref<NSBundle> NSBundle::bundleWithPath(const std::string& path) {
    bool isDirectory = false;
    // Unlike mainBundle(), a missing folder or a plain file gives null here. The disk is asked
    // before the lock is taken, so other threads do not wait for it.
    if (!NSFileManager::defaultManager().fileExists(path, isDirectory) || !isDirectory) return nullptr;
    const std::string key = normalized(path);
    auto& b = bundles();
    std::lock_guard<std::mutex> lock(b.mutex);
    auto& slot = b.byPath[key];
    if (!slot) slot = New<NSBundle>(key);
    return slot;
}

Ref<NSBundle> NSBundle::bundleNamed(const std::string& name) {
    auto main = mainBundle();
    if (name.empty() || !staysInside(name)) return nullptr;
    // `main` was fetched before this call, which takes the same non-recursive lock.
    return bundleWithPath((fs::path(main->bundlePath()) / name).string());
}

std::string NSBundle::preferredLocalization() {
    auto& b = bundles();
    std::lock_guard<std::mutex> lock(b.mutex);
    return b.localization;
}

void NSBundle::setPreferredLocalization(const std::string& localization) {
    auto& b = bundles();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.localization = localization;
}

NSBundle::NSBundle(std::string path) : path_(std::move(path)) {}

NSBundle::~NSBundle() = default;

std::string NSBundle::pathForResource(const std::string& name, const std::string& type) const {
    return pathForResource(name, type, "");
}

std::string NSBundle::pathForResource(const std::string& name, const std::string& type,
                                      const std::string& directory) const {
    if (name.empty()) return "";
    std::string file = name;
    std::string extension = type.starts_with('.') ? type.substr(1) : type;
    // "a" and "a.png" with type "png" or ".png" both give "a.png", so the extension is not
    // doubled.
    if (!extension.empty() && !file.ends_with("." + extension)) file += "." + extension;
    const fs::path relative = directory.empty() ? fs::path(file) : fs::path(directory) / file;
    if (!staysInside(relative)) return "";

    // The main bundle's generated resources come after its own folder.
    for (const std::string& root : GeneratedResources::searchRoots(path_)) {
        const std::string localized = preferredLocalization() + ".lproj";
        // A file directly in the root wins over the preferred language, and that over the base
        // folder. All three are tried in one root before the next, so a base file of the bundle's
        // own folder wins over a generated one in the preferred language.
        const std::string* subs[] = {nullptr, &localized, &baseLocalizationFolder()};
        for (const std::string* sub : subs) {
            std::string candidate = joinedNormal(root, sub ? *sub : std::string(), relative);
            if (NSFileManager::defaultManager().fileExists(candidate)) return candidate;
        }
    }
    return "";
}

const Value& NSBundle::infoDictionary() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!info_) {
        const std::string path = (fs::path(path_) / "Info.plist").string();
        std::optional<Value> info;
        if (NSFileManager::defaultManager().fileExists(path)) {
            Ref<NSError> error;
            info = PropertyList::read(path, &error);
            if (!info) Log::warning("NSBundle", "unreadable " + path + ": " + error->localizedDescription());
        }
        // A missing or unreadable file, or one whose top is not a dictionary, is cached as an
        // empty object, so it is neither read nor logged again.
        info_ = std::make_unique<Value>(info && info->is_object() ? std::move(*info) : Value::object());
    }
    // The reference is used after the lock is released; that works because info_ is filled while
    // null and then left in place. It is valid as long as the bundle is.
    return *info_;
}

Value NSBundle::objectForInfoDictionaryKey(const std::string& key) const {
    const Value& info = infoDictionary();
    auto it = info.find(key);
    // Gives a copy, or a default Value when the key is missing.
    return it == info.end() ? Value() : *it;
}

std::string NSBundle::bundleIdentifier() const {
    Value identifier = objectForInfoDictionaryKey("CFBundleIdentifier");
    return identifier.is_string() ? identifier.get<std::string>() : std::string();
}

std::string NSBundle::localizedString(const std::string& key, const std::string& value,
                                      const std::string& table) const {
    const std::string tableName = table.empty() ? "Localizable" : table;
    // Keyed by localisation too: another preferred language finds other files.
    const std::string cacheKey = preferredLocalization() + "/" + tableName;
    // Held while the table is loaded, so two threads do not load it twice. pathForResource below
    // takes the bundles' lock, so code holding that lock must not wait for mutex_; the
    // constructor, which runs under it, does not.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = tables_.find(cacheKey);
    if (it == tables_.end()) {
        std::map<std::string, std::string> entries;
        const std::string path = pathForResource(tableName, "strings");
        if (!path.empty()) {
            Ref<NSError> error;
            auto bytes = NSFileManager::defaultManager().contentsAtPath(path, &error);
            auto parsed = bytes ? StringsTable::parse(*bytes, &error) : std::nullopt;
            if (parsed) {
                entries = std::move(*parsed);
            } else {
                Log::warning("NSBundle", "unreadable " + path + ": " + error->localizedDescription());
            }
        }
        // A table that was not found or could not be parsed is stored empty, so the search and the
        // warning happen once per language and table; a file added later goes unnoticed.
        it = tables_.emplace(cacheKey, std::move(entries)).first;
    }
    auto found = it->second.find(key);
    if (found != it->second.end()) return found->second;
    // For a missing key "Done", an empty `value` gives "Done" itself and a `value` of "Finish"
    // gives "Finish".
    return value.empty() ? key : value;
}
