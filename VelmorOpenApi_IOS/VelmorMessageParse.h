#pragma once
// Reading version-1 messages: the URL names a type on the general pasteboard;
// the data there is read once (the type is cleared at once) and decoded
// admitting only the version-1 classes.
#include <optional>

#include "core/NSObject.h"
#include "foundation/NSURL.h"

class VelmorApiReq;
class VelmorApiResp;

class VelmorMessageParse {
public:
    // A version-1 URL for this app gives its request or response; else null.
    static Ref<NSObject> parseVelmorMessage(const std::optional<NSURL>& url);
    // Null unless the archive holds a request (respectively a response).
    static Ref<VelmorApiReq> getReqFromUrl(const NSURL& url);
    static Ref<VelmorApiResp> getRespFromUrl(const NSURL& url);
    // Whether the URL is a version-1 message for this app.
    static bool isVelmorMessageURL(const std::optional<NSURL>& url);
};
