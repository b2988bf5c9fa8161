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
// ask for it. The salt is a deployment setting and is never logged.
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

    // Posts the envelope with `cls` (empty: raw JSON). When `dealResponseCode`
    // holds, the reply's code goes to processResponseCode before `success`.
    static void send(const std::string& version, const std::string& method, const Value& params, ModelClass cls,
                     bool dealResponseCode, Success success, Failure failure);

    // Renews the session (silently) for 10029, 10034 and 10093.
    static void processResponseCode(std::int64_t code);
    static bool isRenewalCode(std::int64_t code);

    // The code of a reply: a raw dictionary's "code" when it is a number or a
    // numeric text, a mapped model's code. None otherwise.
    static std::optional<std::int64_t> replyCode(const Ref<NSObject>& reply, const ModelClass& cls);
};
