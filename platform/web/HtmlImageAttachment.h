#pragma once
// An inline image of HTML text: the attachment remembers where its picture
// comes from, so that a view can load it, and the link it sits in, if any.
// Its bounds are the width and height the markup gives (empty when it gives
// none).
#include <string>

#include "uikit/NSTextAttachment.h"

class HtmlImageAttachment : public NSTextAttachment {
public:
    const std::string& imageURL() const { return imageURL_; }
    void setImageURL(std::string url) { imageURL_ = std::move(url); }
    const std::string& alternativeText() const { return alternativeText_; }
    void setAlternativeText(std::string text) { alternativeText_ = std::move(text); }
    // The address of the enclosing link; empty outside links.
    const std::string& linkURL() const { return linkURL_; }
    void setLinkURL(std::string url) { linkURL_ = std::move(url); }

private:
    std::string imageURL_;
    std::string alternativeText_;
    std::string linkURL_;
};
