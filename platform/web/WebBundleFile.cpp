#include "web/WebBundleFile.h"

#include <filesystem>
#include <system_error>

#include "foundation/StringUtil.h"
#include "network/http/NSURLError.h"
#include "storage/GeneratedResources.h"
#include "storage/NSBundle.h"
#include "storage/NSError.h"

namespace {

constexpr const char* kWebFileScheme = "file://";

// The path's real place (links and ".." resolved); none when it cannot be read.
std::optional<std::filesystem::path> webRealPath(const std::filesystem::path& path) {
    std::error_code error;
    auto real = std::filesystem::canonical(path, error);
    if (error) return std::nullopt;
    return real;
}

bool webPathIsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto at = path.begin();
    for (auto part = folder.begin(); part != folder.end(); ++part, ++at) {
        if (at == path.end() || *at != *part) return false;
    }
    return at != path.end();
}

bool webPathClimbs(const std::string& path) {
    for (const auto& segment : std::filesystem::path(path)) {
        if (segment == "..") return true;
    }
    return false;
}

std::nullopt_t webFileRefused(Ref<NSError>* error, long code, const std::string& message, const std::string& url) {
    if (error) *error = makeURLError(code, message, url);
    return std::nullopt;
}

}  // namespace

bool WebBundleFile::isFileURL(const std::string& url) {
    return str::lowercase(url.substr(0, std::char_traits<char>::length(kWebFileScheme))) == kWebFileScheme;
}

std::optional<std::string> WebBundleFile::bundlePathOfURL(const std::string& url, Ref<NSError>* error) {
    if (!isFileURL(url)) return webFileRefused(error, NSURLErrorUnsupportedURL, "not a file address", url);
    constexpr const char* kOutside = "only files inside the app's bundle are read";
    std::string rest = url.substr(std::char_traits<char>::length(kWebFileScheme));
    rest = rest.substr(0, rest.find_first_of("?#"));
    // "file:///path" or "file://localhost/path"; any other host is not this device.
    if (str::hasPrefix(rest, "localhost/")) rest = rest.substr(std::char_traits<char>::length("localhost"));
    if (!str::hasPrefix(rest, "/")) return webFileRefused(error, NSURLErrorNoPermissionsToReadFile, kOutside, url);
    const auto decoded = str::percentDecode(rest);
    if (!decoded || decoded->find('\0') != std::string::npos || webPathClimbs(*decoded)) {
        return webFileRefused(error, NSURLErrorNoPermissionsToReadFile, kOutside, url);
    }
    // A file missing inside the bundle is "not there"; any address outside it
    // is refused alike, whether something is there or not. The place is the
    // real one as far as the path exists (links resolved), so a link inside
    // the bundle leads nowhere else.
    std::error_code failure;
    const auto place = std::filesystem::weakly_canonical(std::filesystem::path(*decoded), failure);
    if (failure) return webFileRefused(error, NSURLErrorNoPermissionsToReadFile, kOutside, url);
    bool inside = false;
    for (const auto& root : GeneratedResources::searchRoots(NSBundle::mainBundle()->bundlePath())) {
        if (root.empty()) continue;
        const auto folder = webRealPath(root);
        if (folder && webPathIsInside(place, *folder)) {
            inside = true;
            break;
        }
    }
    if (!inside) return webFileRefused(error, NSURLErrorNoPermissionsToReadFile, kOutside, url);
    if (!std::filesystem::is_regular_file(place, failure)) {
        return webFileRefused(error, NSURLErrorFileDoesNotExist, "the file does not exist", url);
    }
    return place.string();
}
