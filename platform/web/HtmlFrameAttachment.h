#pragma once
// An <iframe> of HTML text: the page a view embeds there, resolved against
// the text's base, with the element's attributes.
#include <string>

#include "web/HtmlElementAttachment.h"

class HtmlFrameAttachment : public HtmlElementAttachment {
public:
    const std::string& frameURL() const { return frameURL_; }
    void setFrameURL(std::string url) { frameURL_ = std::move(url); }

private:
    std::string frameURL_;
};
