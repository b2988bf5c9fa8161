#pragma once
// The library's error codes, their texts, and the mapping of server "ret"
// values and transport (URL error) codes onto them. An error travels as a
// dictionary: "ret" (the code), "msg" (its text) and, when given,
// "KWOpenSDKErrorExtraInfoKey".
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class NSError;

inline constexpr const char* kKWOpenSDKErrorExtraInfoKey = "KWOpenSDKErrorExtraInfoKey";

class KWOpenSDKErrorUtil {
public:
    enum Code : std::int64_t {
        kUnsupported = -2,
        kSuccess = 0,
        kUnknown = 1,
        kUserCancel = 2,
        kLoginAgain = 3,
        kNoPermission = 4,
        kNetwork = 5,
        kBadURL = 6,
        kParseError = 7,
        kBadParameters = 8,
        kTimeout = 9,
        kSecurity = 10,
        kFileIO = 11,
        kServer = 12,
        kPage = 13,
        kAvatarTooLarge = 65536,
    };

    // The code's text; none for a code without one.
    static std::optional<std::string> openSDKErrorMsgForErrorCode(std::int64_t code);
    // A code without text becomes 1, "未知错误". Null extra info leaves the key out.
    static Value openSDKErrorWithCode(std::int64_t code, const Value& extraInfo);
    static Value openSDKErrorWithCommonServerCode(std::int64_t serverCode, const Value& extraInfo);
    // URL errors map through filterURLErrorCode, every other domain to 1.
    static Value openSDKErrorFromOSError(const Ref<NSError>& error);
    static std::int64_t serverCodeToSDKCode(std::int64_t serverCode);
    static std::int64_t filterURLErrorCode(long urlErrorCode);
};
