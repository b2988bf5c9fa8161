#pragma once
// What the app hears of version-1 messages. Both operations are optional:
// the defaults answer "not implemented" (nullopt).
#include <optional>

#include "core/NSObject.h"

class VelmorApiReq;
class VelmorApiResp;

class VelmorApiInterfaceDelegate {
public:
    virtual ~VelmorApiInterfaceDelegate() = default;
    // True when the app takes care of the request.
    virtual std::optional<bool> onVelmorReq(const Ref<VelmorApiReq>&) { return std::nullopt; }
    virtual std::optional<bool> onVelmorResp(const Ref<VelmorApiResp>&) { return std::nullopt; }
};
