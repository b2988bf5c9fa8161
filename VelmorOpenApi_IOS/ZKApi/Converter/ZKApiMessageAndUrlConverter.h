#pragma once
// Turns a share message into the IM app's URL, writing its large parts (file
// and image bytes, previews, image lists) to the large-data board on the
// way, and turns the IM app's URLs back into messages. A builder writes the
// board only after all its checks passed.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/Value.h"
#include "foundation/NSURL.h"

class ZKApiMessage;
class ZKApiObject;
class ZKApiURLDecoder;
class ZKApiURLObject;

class ZKApiMessageAndUrlConverter {
public:
    static std::optional<NSURL> urlWithMessage(const Ref<ZKApiMessage>& message);
    // A reply or request URL of the IM app ("request_from_zk" "/pick" or
    // "/view", "response_from_zk"); null for anything else.
    static Ref<ZKApiMessage> messageWithUrl(const std::optional<NSURL>& url);

    // The object being shared on this thread, whose flags go into the URL
    // (the share core sets and clears it around the conversion).
    static void setCurrentShareObject(const Ref<ZKApiObject>& object);

    // The title and description limits of the message's type (the object
    // must be there), with their log lines.
    static bool checkTitleAndDescription(const ZKApiMessage& message);
    // A link's preview size, title (unless a favourite) and address.
    static bool checkURLObject(const ZKApiURLObject& object);

    // The large-data dictionary of the present values.
    static void setPasteBoardPrevImageData(const std::optional<Bytes>& preview, const std::optional<Bytes>& fileData,
                                           const std::optional<std::vector<Bytes>>& images);

private:
    static std::optional<NSURL> urlWithQueryItem(Value items, std::uint64_t type);
    static Ref<ZKApiMessage> messageWithRequestFromZK(const Ref<ZKApiURLDecoder>& decoder);
    static Ref<ZKApiMessage> messageWithResponseFromZK(const Ref<ZKApiURLDecoder>& decoder);
    static Ref<ZKApiObject> getObjectByUrl(const Ref<ZKApiURLDecoder>& decoder);
};
