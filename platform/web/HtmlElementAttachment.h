#pragma once
// An attachment of HTML text that stands for an element a view must show
// (a video, an embedded frame, an object): it keeps the element's attributes,
// so that the view can read them. Its bounds are the markup's width and
// height, else the HTML default of 300 × 150.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "uikit/NSTextAttachment.h"

class HtmlElementAttachment : public NSTextAttachment {
public:
    static constexpr CGFloat kDefaultWidth = 300;
    static constexpr CGFloat kDefaultHeight = 150;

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
    std::vector<std::pair<std::string, std::string>> attributes_;
};
