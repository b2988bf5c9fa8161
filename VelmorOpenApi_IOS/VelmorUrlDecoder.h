#pragma once
// A version-1 URL split into scheme, host, path (without its leading "/";
// empty for "/" or none) and query items (split at "&" and the first "=",
// pieces without "=" skipped, later keys winning, nothing percent-decoded).
#include <map>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "foundation/NSURL.h"

class VelmorUrlDecoder : public NSObject {
public:
    static Ref<VelmorUrlDecoder> decoderWithUrl(const std::optional<NSURL>& url);

    std::string scheme, host, path;
    std::map<std::string, std::string> queryItem;
};
