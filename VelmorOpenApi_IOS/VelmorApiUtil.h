#pragma once
// The app's own URL schemes of one URL type (CFBundleURLTypes entry with
// that CFBundleURLName).
#include <optional>
#include <string>
#include <vector>

class VelmorApiUtil {
public:
    static std::optional<std::vector<std::string>> scheme(const std::string& urlTypeName);
};
