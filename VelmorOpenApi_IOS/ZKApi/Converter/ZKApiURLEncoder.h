#pragma once
// Assembles a URL from scheme, host, path and query items (in the items'
// order). Each value is escaped on its own: the Base64 alphabet, "=" and ":"
// stay, while "&", "?", "#", "%", blanks and non-ASCII become %XX, so no
// value can add an item.
#include <optional>
#include <string>

#include "core/Value.h"
#include "foundation/NSURL.h"

class ZKApiURLEncoder {
public:
    static std::optional<NSURL> urlWithScheme(const std::optional<std::string>& scheme, const std::string& host,
                                              const std::string& path, const Value& queryItems);
};
