#pragma once
// The signed JSON envelope that every community request travels in, posted
// to the community endpoint of the environment table:
//
//     {"system": {"version", "from": "ios", "time": "%f" Unix time,
//                 "sign": md5(salt + time)},
//      "method": "4-4", "params": {...}}
//
// and what the forum (V1.2) and micro-blog (V2) clients share when a reply
// comes back: reading its code and renewing the session for the codes that
// ask for it (not when the request's session was replaced meanwhile). The
// salt is a deployment setting and is never logged.
#include <cstdint>
#include <optional>
#include <string>

#include "core/ValueFwd.h"
#include "network/OVBaseApiClient.h"
#include "network/mapping/ModelClass.h"

inline constexpr const char* kPostApiVersionForum = "V1.2";
inline constexpr const char* kPostApiVersionTweet = "V2";

class OVPostApiEnvelope {
public:
    using Success = OVBaseApiClient::Success;
    using Failure = OVBaseApiClient::Failure;

    // A fresh system block for `version`, timed and signed now.
    static Value systemDictionary(const std::string& version);
    static Value body(const std::string& version, const std::string& method, const Value& params);

    // Posts the envelope with `cls` (empty: raw JSON). A reply whose "code" is
    // not a number fails with the server's "msg" (domain "postApiDomain",
    // kReplyCodeNotANumber); otherwise, when `dealResponseCode` holds, an
    // integer code goes to processResponseCode before `success`.
    static void send(const std::string& version, const std::string& method, const Value& params, ModelClass cls,
                     bool dealResponseCode, Success success, Failure failure);

    // Renews the session (silently) for 10029, 10034 and 10093.
    static void processResponseCode(std::int64_t code);
    // The same for the reply to a request that carried `sentSid`, except
    // when the signed-in user's session is no longer that one.
    static void processResponseCode(std::int64_t code, const std::optional<std::string>& sentSid);
    static bool isRenewalCode(std::int64_t code);

    // The code of a reply: a raw dictionary's integer code (integerCode), a
    // mapped model's code. None otherwise.
    static std::optional<std::int64_t> replyCode(const Ref<NSObject>& reply, const ModelClass& cls);

    // The "code" of a reply dictionary when it is an integer: a JSON integer
    // (saturated to 64 bits) or a text made only of an optional sign and
    // digits. A fraction or exponent (10034.9, 1e300) is no integer code, so
    // it never starts a renewal.
    static std::optional<std::int64_t> integerCode(const Value& reply);
    // The reply has a "code" that is not a number at all ("10034abc", true, a
    // list); JSON null counts as absent.
    static bool hasNonNumericCode(const Value& reply);
    // The error of such a reply: the server's "msg" when it is a text.
    static Ref<NSError> nonNumericCodeError(const Value& reply);
    static constexpr long kReplyCodeNotANumber = 2;
    // The server's message of such an error; none for any other error.
    static std::optional<std::string> serverMessageOf(const Ref<NSError>& error);
};
