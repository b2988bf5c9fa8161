#pragma once
// URL probing and opening for the share library (every opened URL carries
// the library's "sdkv" item), Base64, and the two helpers of the online-state
// query.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bytes.h"

class ZKOpenApiUtility {
public:
    static bool canOpenURL(const std::optional<std::string>& url);
    // Adds "?sdkv=3.1" (or "&sdkv=3.1" after a query) and asks the system to
    // open it; false when the text does not parse.
    static bool openURL(const std::string& url);

    static std::string base64EncodedStringWithData(const Bytes& data);
    static std::optional<std::string> base64EncodedStringWithUTF8String(const std::optional<std::string>& text);
    // Skips bytes outside the alphabet; "=" counts as a zero character. Null
    // unless the counted characters are a positive multiple of four.
    static std::optional<Bytes> dataWithBase64EncodedString(std::string_view text);
    static std::optional<std::string> UTF8StringWithBase64String(std::string_view text);

    // Number -> "YES"/"NO" from the reply's pieces before the last ";".
    static std::map<std::string, std::string> dictionaryWithReturnString(const std::string& reply,
                                                                       const std::vector<std::string>& uins);
    static std::string urlStringWithZKUinsArray(const std::vector<std::string>& uins);
};
