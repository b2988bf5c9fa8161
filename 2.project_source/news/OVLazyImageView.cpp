/*
 * Starts the picture's download when the view enters a view tree and passes the resulting size on
 * to the delegate. The url and the loadsImage flag are read at that moment, so they have to be set
 * before the view is added.
 */
#include "news/OVLazyImageView.h"

#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/UIImage.h"

void OVLazyImageView::didMoveToSuperview() {
    UIImageView::didMoveToSuperview();
    // The hook also runs on removal, when superview() is null, hence that test.
    if (image() || !superview() || url_.empty() || !loadsImage_) return;
    // Held weakly, so a download still running does not keep a discarded view alive.
    Weak<OVLazyImageView> weak = weakSelf<OVLazyImageView>();
    UIImageView_WebCache::setImageWithURL(selfRef<UIImageView>(), url_, nullptr,
                                          [weak](const Ref<UIImage>& image, const Ref<NSError>&) {
                                              auto self = weak.lock();
                                              if (!self) return;
                                              const CGSize size = image ? image->size() : CGSize{0, 0};
                                              self->fullWidth_ = size.width;
                                              self->fullHeight_ = size.height;
                                              self->notifyDelegate();
                                          });
}

void OVLazyImageView::notifyDelegate() {
    if (auto delegate = delegate_.lock()) delegate->ovLazyImageViewDidChangeImageSize(*this, {fullWidth_, fullHeight_});
}
