#pragma once
// A team logo to object storage: an upload key of type "image" from the
// community server, the object key = the key's prefix followed by "0", the
// picture as JPEG at quality 0.5; the public address is the environment's
// object-storage base address followed by the stored key. The key and token
// never reach a log.
#include <functional>
#include <string>

#include "core/NSObject.h"

class OVClanLogoCell;
class UIImage;
class UIView;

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

    // The create forms' upload: "图片上传中" on `hudHost` until the end, then
    // "上传成功" with the thumbnail in the logo row and the address to
    // `stored`; "请检查网络" when the key request failed, "上传失败" and an
    // emptied logo row when the storage answered nothing, and nothing when
    // the key was refused.
    static void uploadForForm(const Ref<UIImage>& image, Weak<UIView> hudHost, Weak<OVClanLogoCell> logoCell,
                              std::function<void(const std::string& address)> stored);
};
