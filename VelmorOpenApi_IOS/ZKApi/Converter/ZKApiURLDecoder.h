#pragma once
// Splits a URL into scheme, host, path (with its "/") and query items: the
// query as written, split at "&", each piece at its first "=" (pieces without
// one skipped, a later key replacing an earlier one), nothing percent-decoded.
#include <map>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "foundation/NSURL.h"

class ZKApiURLDecoder : public NSObject {
public:
    static Ref<ZKApiURLDecoder> decoderWithUrl(const std::optional<NSURL>& url);

    std::string scheme, host, path;
    std::map<std::string, std::string> queryItem;

    std::optional<std::string> item(const std::string& key) const;
};
