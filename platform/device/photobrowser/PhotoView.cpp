/*
 * Sets up a picture view that passes a long press on to the block it was given, if one was set.
 */
#include "device/photobrowser/PhotoView.h"

#include "uikit/UIColor.h"
#include "uikit/UILongPressGestureRecognizer.h"

PhotoView::PhotoView(const Ref<UIImage>& photo) : UIImageView(photo), photo_(photo) {}

void PhotoView::didInit() {
    UIImageView::didInit();
    setContentMode(UIViewContentMode::ScaleAspectFit);
    setBackgroundColor(UIColor::blackColor());
    setUserInteractionEnabled(true);
    Weak<PhotoView> weak = weakSelf<PhotoView>();
    addGestureRecognizer(New<UILongPressGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
        // A held press reports further states after Began, so this makes the block run once per
        // press.
        if (recognizer.state() != UIGestureRecognizerState::Began) return;
        auto self = weak.lock();
        if (self && self->longPress_) self->longPress_(*self);
    }));
}
