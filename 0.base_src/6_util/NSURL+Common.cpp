/*
 * Marks files for exclusion from the backup and splits URL queries into a map. Marking passes
 * three gates in turn: the file exists, the system version is above 5.0, and the attribute can be
 * written.
 */
#include "6_util/NSURL+Common.h"

#include <sys/xattr.h>

#include <vector>

#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "storage/NSFileManager.h"
#include "uikit/UIDevice.h"

namespace {

// The platform's backup exclusion is a user extended attribute of the file.
constexpr const char* kOVBackupExclusionAttribute = "user.ov.excludedFromBackup";

// Compares dotted version texts numerically ("5.0.1" < "5.1" < "10.0").
int compareBackupSystemVersions(const std::string& a, const std::string& b) {
    const auto pa = str::components(a, ".");
    const auto pb = str::components(b, ".");
    for (std::size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        // A missing part counts as 0, so "5" equals "5.0".
        const auto va = i < pa.size() ? str::integerValue(pa[i]) : 0;
        const auto vb = i < pb.size() ? str::integerValue(pb[i]) : 0;
        if (va != vb) return va < vb ? -1 : 1;
    }
    return 0;
}

}  // namespace

namespace NSURL_Common {

bool addSkipBackupAttributeToItemAtURL(const NSURL& fileUrl) {
    const std::string path = fileUrl.path();
    if (path.empty() || !NSFileManager::defaultManager().fileExists(path)) return false;
    const std::string& version = UIDevice::currentDevice()->systemVersion();
    // Version 5.0 itself is refused; "5.0.1" passes because its third part, 1, is compared with an
    // absent 0.
    if (compareBackupSystemVersions(version, "5.0") <= 0) return false;
    const char marker = 1;
    // With flags 0 the call creates or replaces the attribute, so marking a file twice succeeds.
    return ::setxattr(path.c_str(), kOVBackupExclusionAttribute, &marker, 1, 0) == 0;
}

std::map<std::string, std::string> queryParams(const NSURL& url) {
    std::map<std::string, std::string> params;
    if (!url.hasQuery()) return params;
    for (const auto& piece : str::components(url.query(), "&")) {
        const auto equals = piece.find('=');
        if (equals == std::string::npos) continue;
        // "a=1&b&a=2" gives just a = "2", and "a=" gives an empty value.
        params[piece.substr(0, equals)] = piece.substr(equals + 1);
    }
    return params;
}

}  // namespace NSURL_Common
