#pragma once
// A team logo to object storage: an upload key of type "image" from the
// community server, the object key = the key's prefix followed by "0", the
// picture as JPEG at quality 0.5; the public address is the environment's
// object-storage base address followed by the stored key. The key and token
// never reach a log.
#include <functional>
#include <string>

#include "core/NSObject.h"

class UIImage;

class OVCorpsLogoUploader {
public:
    enum class Outcome {
        Uploaded,      // address holds the public address
        KeyRefused,    // the key reply's code was not 0
        KeyFailed,     // the key request failed (no network, no signed-in user)
        UploadFailed,  // the storage answered nothing
    };
    using Completion = std::function<void(Outcome outcome, const std::string& address)>;

    static constexpr double kJpegQuality = 0.5;

    static void upload(const Ref<UIImage>& image, Completion completion);
};
