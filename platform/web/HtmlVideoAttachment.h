#pragma once
// A <video> of HTML text: the attachment remembers the video's address and
// the element's attributes ("controls", "loop", "autoplay", ...), so that a
// view can put a player there.
#include <string>

#include "web/HtmlElementAttachment.h"

class HtmlVideoAttachment : public HtmlElementAttachment {
public:
    const std::string& videoURL() const { return videoURL_; }
    void setVideoURL(std::string url) { videoURL_ = std::move(url); }

private:
    std::string videoURL_;
};
