#pragma once
// Finds the file of a named image in the app's bundles.
#include <filesystem>
#include <optional>
#include <string>

class ImageLookup {
public:
    // "icon" → <main bundle>/icon@3x.png, icon@2x.png, icon.png, icon.jpg,
    // icon.jpeg (first that exists); "OrvynFrameworks.bundle/icon" looks in
    // that bundle inside the main bundle; a name with an extension tries the
    // scaled variants of that file, then the file itself. Names that leave
    // the bundle ("..", absolute paths) find nothing.
    static std::optional<std::filesystem::path> resolve(const std::string& name);
    // The same file's path as text (resolve(name)->string()).
    static std::optional<std::string> resolvePath(const std::string& name);
    static std::optional<std::filesystem::path> resolveIn(const std::filesystem::path& root, const std::string& name);
};
