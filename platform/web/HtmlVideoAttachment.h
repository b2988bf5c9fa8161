#pragma once
// A <video> of HTML text: the attachment remembers the video's address and
// the element's attributes ("controls", "loop", "autoplay", ...), so that a
// view can put a player there. Its bounds are the markup's width and height,
// else the HTML default of 300 × 150.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "uikit/NSTextAttachment.h"

class HtmlVideoAttachment : public NSTextAttachment {
public:
    static constexpr CGFloat kDefaultWidth = 300;
    static constexpr CGFloat kDefaultHeight = 150;

    const std::string& videoURL() const { return videoURL_; }
    void setVideoURL(std::string url) { videoURL_ = std::move(url); }
    const std::vector<std::pair<std::string, std::string>>& attributes() const { return attributes_; }
    void setAttributes(std::vector<std::pair<std::string, std::string>> attributes) {
        attributes_ = std::move(attributes);
    }
    // The value of an attribute ("" for one given without a value); none when absent.
    std::optional<std::string> attribute(std::string_view name) const {
        for (const auto& [key, value] : attributes_) {
            if (key == name) return value;
        }
        return std::nullopt;
    }

private:
    std::string videoURL_;
    std::vector<std::pair<std::string, std::string>> attributes_;
};
