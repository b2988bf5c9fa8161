#pragma once
// The last error of the sign-in path and of the app-to-app path, kept for
// the app to read. Each slot appears with its first record and is then
// overwritten; never cleared. Main thread.
#include <cstdint>
#include <optional>
#include <string>

class KWOError {
public:
    std::int64_t code = 0;
    std::string msg;

    static void setLastOAuthError(std::int64_t code, const std::string& msg);
    static void setLastZKApiError(std::int64_t code, const std::string& msg);
    static std::optional<std::string> getLastOAuthError();
    static std::optional<std::string> getLastZKApiError();
    static void resetForTesting();
};
