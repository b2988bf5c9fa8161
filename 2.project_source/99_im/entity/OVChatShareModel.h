#pragma once
// The content of a share card (message type 7): image, title, link, source.
#include <optional>
#include <string>

#include "core/NSObject.h"

class OVChatShareModel : public NSObject {
public:
    OVChatShareModel() = default;
    OVChatShareModel(std::optional<std::string> title, std::optional<std::string> imageUrl,
                     std::optional<std::string> src_link, std::optional<std::string> from);

    std::optional<std::string> title;
    std::optional<std::string> imageUrl;
    std::optional<std::string> src_link;  // usually an in-app link
    std::optional<std::string> from;  // source label
};
