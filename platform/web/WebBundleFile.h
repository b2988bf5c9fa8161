#pragma once
// Pages and pictures a web view names by "file://" address. Only files inside
// the app's bundle folders (the main bundle and its generated resources) are
// read: the path is resolved (links followed) and must stay inside one of
// them, and a path with a ".." segment is refused outright, so a page cannot
// show or probe arbitrary files.
#include <optional>
#include <string>

#include "core/NSObject.h"

class NSError;

class WebBundleFile {
public:
    WebBundleFile() = delete;

    static bool isFileURL(const std::string& url);
    // The file a "file://" address names, when it is a regular file inside
    // one of the bundle folders; none otherwise (also for other schemes), with
    // `error` (when given) telling why: NSURLErrorFileDoesNotExist for a
    // missing file, NSURLErrorNoPermissionsToReadFile for an address the
    // rules above refuse, NSURLErrorUnsupportedURL for another scheme.
    static std::optional<std::string> bundlePathOfURL(const std::string& url, Ref<NSError>* error = nullptr);
};
