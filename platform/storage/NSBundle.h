#pragma once
// Bundles are folders of resources. The main bundle is the project's
// resources/ folder (settable; default $OV_RESOURCES_DIR, else the folder the
// build was configured with); other bundles are folders such as
// "OrvynFrameworks.bundle" inside it.
//
// Resource lookup searches the bundle's folder, then "<preferred>.lproj",
// then "Base.lproj". String tables are ".strings" files ("key" = "value";
// with comments and escapes, UTF-8 or UTF-16 with a byte-order mark), parsed
// once per bundle and table.
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class NSBundle : public NSObject {
public:
    static Ref<NSBundle> mainBundle();
    static void setMainBundlePath(const std::string& path);
    // A bundle of a folder; null when the folder does not exist.
    static Ref<NSBundle> bundleWithPath(const std::string& path);
    // A bundle folder inside the main bundle ("OrvynFrameworks.bundle"); null when missing.
    static Ref<NSBundle> bundleNamed(const std::string& name);

    // The localisation searched after the bundle's own folder ("zh-Hans").
    static std::string preferredLocalization();
    static void setPreferredLocalization(const std::string& localization);

    explicit NSBundle(std::string path);
    ~NSBundle() override;

    const std::string& bundlePath() const { return path_; }
    std::string resourcePath() const { return path_; }

    // Full path of the resource, "" when missing. `name` may hold a subfolder
    // ("OrvynFrameworks.bundle/game-info") and may already carry its extension
    // (then `type` is empty, or the same extension).
    std::string pathForResource(const std::string& name, const std::string& type) const;
    std::string pathForResource(const std::string& name, const std::string& type, const std::string& directory) const;

    // Info.plist of the bundle; an empty dictionary when it has none.
    const Value& infoDictionary() const;
    // Null when absent.
    Value objectForInfoDictionaryKey(const std::string& key) const;
    // "CFBundleIdentifier", "" when absent.
    std::string bundleIdentifier() const;

    // The text of `key` in the table (default "Localizable"). A missing table
    // or key gives `value`, or the key when `value` is empty.
    std::string localizedString(const std::string& key, const std::string& value = "",
                                const std::string& table = "") const;

private:
    std::string path_;
    mutable std::mutex mutex_;
    mutable std::unique_ptr<Value> info_;
    mutable std::map<std::string, std::map<std::string, std::string>, std::less<>> tables_;
};
