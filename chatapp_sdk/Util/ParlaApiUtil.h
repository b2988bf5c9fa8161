#pragma once
// Helpers of the chat-app library: the chat app's URLs, this app's URLs as the
// chat app opens them, the install probes, the system-version switch of the
// pasteboard layout, property lists and Base64. Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Bytes.h"
#include "core/ValueFwd.h"
#include "foundation/NSURL.h"

class ParlaApiUtil {
public:
    static constexpr const char* kChatAppScheme = "parlin";
    static constexpr const char* kSupportContentKey = "supportcontentfrompx";

    // "parlin://app/<id>/" + path, then "supportcontentfrompx=<flag>" when the
    // flag is not 0; nullopt without an app id or when the text is no URL.
    static std::optional<NSURL> getParlaUrl(const std::string& appId, std::uint64_t flag,
                                            const std::string& extraUrl = "");

    static bool isPXAppSupportApi();
    static std::optional<NSURL> getAppUrl(const std::optional<std::string>& scheme);
    static bool isAppOpenUrl(const NSURL& url, const std::optional<std::string>& appId);
    static bool isAppInstalledWithCatchException(const std::optional<std::string>& scheme);
    static bool isAppInstalledWithoutCatchException(const std::optional<std::string>& scheme);
    static bool launchApp(const std::optional<std::string>& scheme);
    // "<scheme>://platformId=parla", with "/<args>" after it when given.
    static std::optional<NSURL> getAppUrlWithPlatformId(const std::optional<std::string>& scheme,
                                                        const std::string& otherArgs = "");

    // The system version (its leading number) above 6.9: the newer pasteboard layout.
    static bool isiOS7plus();
    // Forgets the kept system version (tests switch the device's version).
    static void resetForTesting();
    static bool is2xScreen();

    // Any property-list format; nullopt for no data or a parse failure.
    static std::optional<Value> propertyListFromData(const std::optional<Bytes>& data);
    // Binary format; empty on failure.
    static Bytes dataFromPropertyList(const Value& plist);

    // The chat app's library version from the named board "parla_sdk_infomation",
    // else "1.0" when "parlin://" opens, else "".
    static std::string getSDKVersion();
    static std::optional<std::string> _internal_getSDKVersion();

    static std::optional<std::string> EncodeBase64(const std::optional<std::string>& text);
    static std::optional<std::string> NsDataEncodeBase64(const std::optional<Bytes>& data);
    static std::optional<Bytes> DecodeWithBase64(const std::optional<std::string>& text);
    static std::optional<std::string> DecodeBase64(const std::optional<std::string>& text);

    // Leading characters of `text` as a UTF-16 count (the limits of the format).
    static std::size_t characterCount(std::string_view text);
};
