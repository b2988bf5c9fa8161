#pragma once
// A message to share or to show: texts, a thumbnail and one media object.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "Objects/PXMediaObject.h"

class UIImage;

class PXMediaMessage : public NSObject {
public:
    // The most thumbnail bytes the chat app takes.
    static constexpr std::size_t kThumbnailLimit = 32768;

    static Ref<PXMediaMessage> message() { return New<PXMediaMessage>(); }

    std::optional<std::string> title{};
    std::optional<std::string> description{};
    std::optional<Bytes> thumbData{};
    std::optional<std::string> mediaTagName{};
    std::optional<std::string> messageExt{};
    std::optional<std::string> messageAction{};
    Ref<PXMediaObject> mediaObject{};

    // A JPEG of the image small enough for the chat app: quality 0.6, then
    // 0.1 lower while it is too large, the last try at about 0; the last
    // encoding stays even when still too large (sending then refuses it). No
    // image leaves the thumbnail as it was.
    void setThumbImage(const Ref<UIImage>& image);
    // The qualities setThumbImage tries, in order.
    static const std::vector<double>& thumbnailQualities();
};
