#pragma once
// The reply URL that comes back when a share was made on the platform's web
// page instead of in the IM app: recognised on the app's own "velmor" scheme
// at the platform's callback host, and turned into a share-result message.
// The share URL converter asks here first. Class operations only.
#include <map>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class NSURL;
class ZKApiMessage;

class ZKWebViewKit {
public:
    ZKWebViewKit() = delete;

    static bool canHanleOpenUrlFromSafari(const std::optional<NSURL>& url);
    // A type-6 message for a "shareToZK" or "share" action; null otherwise.
    static Ref<ZKApiMessage> messageWithSafariUrl(const std::optional<NSURL>& url);
    // The JSON a text holds; null for none or broken JSON.
    static Value JSONValue(const std::optional<std::string>& text);
    static std::map<std::string, std::string> dictionaryByParseUrlFromSeparator(const std::string& text,
                                                                               const std::string& separator);
};
