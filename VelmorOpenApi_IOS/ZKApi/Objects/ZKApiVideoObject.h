/*
 * Gives links the video content type by default and adds an optional second address, flashURL.
 */
#pragma once
// A video link.
#include "foundation/NSURL.h"
#include "ZKApi/Objects/ZKApiURLObject.h"

class ZKApiVideoObject : public ZKApiURLObject {
public:
    static constexpr std::int32_t kDefaultContentType = kVideo;
    std::optional<NSURL> flashURL{};
};
