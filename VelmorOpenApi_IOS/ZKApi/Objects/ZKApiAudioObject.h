/*
 * Gives links the audio content type by default and adds an optional second address, flashURL.
 */
#pragma once
// An audio link.
#include "foundation/NSURL.h"
#include "ZKApi/Objects/ZKApiURLObject.h"

class ZKApiAudioObject : public ZKApiURLObject {
public:
    static constexpr std::int32_t kDefaultContentType = kAudio;
    std::optional<NSURL> flashURL{};
};
