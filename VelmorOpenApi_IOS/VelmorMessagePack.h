#pragma once
// Archiving, checking and packing version-1 messages onto the general
// pasteboard (under the MD5 of the app's bundle id as type).
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "foundation/NSURL.h"

class VelmorMessagePack {
public:
    // Requests and responses only; anything else gives none.
    static std::optional<Bytes> dataWithVelmorReqMessage(const Ref<NSObject>& message);
    // Base message objects (of exactly that class) must pass their check.
    static bool messageVaild(const Ref<NSObject>& message);
    // Puts the archive on the general board; the URL for platform 1 only.
    static std::optional<NSURL> packVelmorRespMessage(const Bytes& archive, std::int64_t platform);
    // Puts the data on the general board; no URL.
    static std::optional<NSURL> packVelmorReqMessage(const Bytes& data, const std::string& appId);
    static std::string pasteboardType();
};
