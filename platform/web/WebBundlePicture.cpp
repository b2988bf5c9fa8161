/*
 * Turns a file address into the real path of a regular file inside one of the bundle folders, or
 * into nothing. The address loses its scheme, query and fragment, is percent-decoded and resolved
 * on disk, and the result is compared with each resolved search root until one contains it.
 */
#include "web/WebBundlePicture.h"

#include <filesystem>
#include <system_error>

#include "foundation/StringUtil.h"
#include "storage/GeneratedResources.h"
#include "storage/NSBundle.h"

namespace {

constexpr const char* kWebFileScheme = "file://";

// The path's real place (links and ".." resolved); none when it cannot be read.
std::optional<std::filesystem::path> webRealPath(const std::filesystem::path& path) {
    std::error_code error;
    auto real = std::filesystem::canonical(path, error);
    if (error) return std::nullopt;
    return real;
}

// Compares whole path components, so /app/data2 is not inside /app/data, as a plain text prefix
// would claim. The folder itself does not count as inside either.
bool webPathIsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto at = path.begin();
    for (auto part = folder.begin(); part != folder.end(); ++part, ++at) {
        if (at == path.end() || *at != *part) return false;
    }
    return at != path.end();
}

}  // namespace

bool WebBundlePicture::isFileURL(const std::string& url) {
    return str::lowercase(url.substr(0, std::char_traits<char>::length(kWebFileScheme))) == kWebFileScheme;
}

std::optional<std::string> WebBundlePicture::bundlePathOfURL(const std::string& url) {
    if (!isFileURL(url)) return std::nullopt;
    std::string rest = url.substr(std::char_traits<char>::length(kWebFileScheme));
    // Cut before decoding, so an encoded %3F stays part of the file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    // "file:///path" or "file://localhost/path"; any other host is not this device.
    if (str::hasPrefix(rest, "localhost/")) rest = rest.substr(std::char_traits<char>::length("localhost"));
    if (!str::hasPrefix(rest, "/")) return std::nullopt;
    const auto decoded = str::percentDecode(rest);
    if (!decoded || decoded->find('\0') != std::string::npos) return std::nullopt;
    // Resolving comes before the folder check, so ".." and links are already gone when components
    // are compared.
    const auto file = webRealPath(*decoded);
    if (!file) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_regular_file(*file, error)) return std::nullopt;
    for (const auto& root : GeneratedResources::searchRoots(NSBundle::mainBundle()->bundlePath())) {
        if (root.empty()) continue;
        const auto folder = webRealPath(root);
        if (folder && webPathIsInside(*file, *folder)) return file->string();
    }
    return std::nullopt;
}
