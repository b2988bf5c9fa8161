#pragma once
// A transparent button over a link run (or a picture) of rich text, carrying
// the link's address; touches count within at least the minimum hit size
// around its centre, so a short link is still easy to hit.
#include <string>

#include "uikit/UIButton.h"

class RichTextLinkButton : public UIButton {
public:
    const std::string& url() const { return url_; }
    void setURL(std::string url) { url_ = std::move(url); }
    CGSize minimumHitSize() const { return minimumHitSize_; }
    void setMinimumHitSize(CGSize size) { minimumHitSize_ = size; }

    bool pointInside(CGPoint point, UIEvent* event) const override;

private:
    std::string url_;
    CGSize minimumHitSize_{25, 25};
};
