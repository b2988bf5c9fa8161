#pragma once
// The shim between the share core and the URL converter.
#include <optional>

#include "core/NSObject.h"
#include "foundation/NSURL.h"

class ZKApiMessage;

class ZKApiMessageUtil {
public:
    static std::optional<NSURL> URLWithMessage(const Ref<ZKApiMessage>& message);
    static Ref<ZKApiMessage> messageWithURL(const std::optional<NSURL>& url);
};
