/*
 * Makes an image view tappable. One recogniser stays attached and looks up the stored block at
 * each tap, so a new block takes effect without another recogniser.
 */
#include "99_im/chat/OVTapImageView.h"

#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/UITapGestureRecognizer.h"

OVTapImageView::OVTapImageView(const CGRect& frame) : UIImageView(frame) {}

void OVTapImageView::addTapBlock(TapAction block) {
    // Stored before the early return, so later calls replace the block too; an empty one makes
    // taps do nothing.
    tapAction_ = std::move(block);
    if (hasRecognizer_) return;
    hasRecognizer_ = true;
    setUserInteractionEnabled(true);
    const Weak<OVTapImageView> weak = weakSelf<OVTapImageView>();
    addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        auto self = weak.lock();
        if (!self || !self->tapAction_) return;
        // The block may replace itself.
        auto action = self->tapAction_;
        action(*self);
    }));
}

void OVTapImageView::setImageWithUrl(const std::string& url, const Ref<UIImage>& placeholder, TapAction block) {
    UIImageView_WebCache::setImageWithURL(selfRef<UIImageView>(), url, placeholder);
    addTapBlock(std::move(block));
}
