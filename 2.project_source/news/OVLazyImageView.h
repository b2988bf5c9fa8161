#pragma once
// An image view for a remote picture of an article: once it is in a view
// tree without a picture, it loads its `url` through the image downloader
// and reports the picture's size in points to its delegate (0 x 0 when the
// load failed). A view told not to load (a picture that failed before) waits
// without asking.
#include <string>

#include "news/OVLazyImageViewDelegate.h"
#include "uikit/UIImageView.h"

class OVLazyImageView : public UIImageView {
public:
    using UIImageView::UIImageView;

    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    Ref<OVLazyImageViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVLazyImageViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool loadsImage() const { return loadsImage_; }
    void setLoadsImage(bool loads) { loadsImage_ = loads; }
    CGFloat fullWidth() const { return fullWidth_; }
    CGFloat fullHeight() const { return fullHeight_; }

    void didMoveToSuperview() override;

private:
    void notifyDelegate();

    std::string url_;
    Weak<OVLazyImageViewDelegate> delegate_;
    CGFloat fullWidth_ = 0;
    CGFloat fullHeight_ = 0;
    bool loadsImage_ = true;
};
