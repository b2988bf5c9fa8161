/*
 * Holds a link with its preview, and makes page, audio, video and news links through one factory
 * template. The template argument picks both the class and the default content type. A caller may
 * still pass another type, so targetContentType need not agree with the class.
 */
#pragma once
// A link: 0 page, 1 audio, 2 video, 3 news.
#include "core/Bytes.h"
#include "foundation/NSURL.h"
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiURLObject : public ZKApiObject {
public:
    static constexpr std::int32_t kLink = 0, kAudio = 1, kVideo = 2, kNews = 3;

    // Audio, video and news objects come from the same factories with their
    // own content type.
    template <class T = ZKApiURLObject>
    static Ref<T> objectWithURL(std::optional<NSURL> url, std::optional<std::string> title = std::nullopt,
                                std::optional<std::string> description = std::nullopt,
                                std::optional<Bytes> previewImageData = std::nullopt,
                                std::optional<NSURL> previewImageURL = std::nullopt,
                                std::int32_t targetContentType = T::kDefaultContentType) {
        auto object = New<T>();
        object->url = std::move(url);
        object->title = std::move(title);
        object->description = std::move(description);
        object->previewImageData = std::move(previewImageData);
        object->previewImageURL = std::move(previewImageURL);
        object->targetContentType = targetContentType;
        return object;
    }
    // Subclasses hide this with a constant of their own, and objectWithURL reads it through T:
    // objectWithURL<ZKApiVideoObject> stores 2, while the plain form stores 0.
    static constexpr std::int32_t kDefaultContentType = kLink;
    // Starts at 0 whatever the class, so a ZKApiAudioObject made with New alone says page until
    // this is set to 1.
    std::int32_t targetContentType{};
    std::optional<NSURL> url{};
    std::optional<Bytes> previewImageData{};
    std::optional<NSURL> previewImageURL{};
};
