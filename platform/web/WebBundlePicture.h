#pragma once
// Pictures a page names by "file://" address. Only files inside the app's
// bundle folders (the main bundle and its generated resources) are read; an
// address that resolves elsewhere (through "..", a link or an absolute path
// outside) is refused, so a page cannot show or probe arbitrary files.
#include <optional>
#include <string>

class WebBundlePicture {
public:
    WebBundlePicture() = delete;

    static bool isFileURL(const std::string& url);
    // The file a "file://" address names, when it is a regular file inside
    // one of the bundle folders; none otherwise (also for other schemes).
    static std::optional<std::string> bundlePathOfURL(const std::string& url);
};
