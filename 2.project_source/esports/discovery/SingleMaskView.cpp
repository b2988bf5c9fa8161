/*
 * Draws a dimming layer over a whole screen-sized view and cuts clear shapes out of it. Holes are
 * collected in a list, and refreshMask rebuilds the combined path from the view's bounds plus that
 * list, then hands path and colour to one shape layer. Adding a hole, changing the colour and a
 * layout pass all end in an updated layer. Showing fades the view in; a tap fades it out, runs the
 * dismissal callback and removes it.
 */
#include "esports/discovery/SingleMaskView.h"

#include "uikit/CAShapeLayer.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

SingleMaskView::SingleMaskView(const CGRect&) : UIView(UIScreen::mainScreen()->bounds()) {}

void SingleMaskView::didInit() {
    UIView::didInit();
    setBackgroundColor(UIColor::clearColor());
    // The colour must be set before refreshMask below, which copies it to the layer.
    maskColor_ = UIColor::colorWithWhite(0, 0.8);
    setAccessibilityLabel("关闭引导");
    Weak<SingleMaskView> weak = weakSelf<SingleMaskView>();
    addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->dismissMaskView();
    }));
    refreshMask();
}

void SingleMaskView::setMaskColor(const Ref<UIColor>& color) {
    maskColor_ = color;
    refreshMask();
}

Ref<CAShapeLayer> SingleMaskView::fillLayer() {
    // Held weakly because the view's layer owns it once added; if it has gone, the next call
    // builds a new one.
    if (auto existing = fillLayer_.lock()) return existing;
    auto shape = CAShapeLayer::layer();
    shape->setFrame(bounds());
    shape->setFillRule(kCAFillRuleEvenOdd);
    layer()->addSublayer(shape);
    fillLayer_ = shape;
    return shape;
}

void SingleMaskView::addTransparentOvalRect(const CGRect& rect) {
    addTransparentPath(UIBezierPath::bezierPathWithOvalInRect(rect));
}

void SingleMaskView::addTransparentRect(const CGRect& rect, double radius) {
    addTransparentPath(UIBezierPath::bezierPathWithRoundedRect(rect, radius));
}

void SingleMaskView::addTransparentPath(const Ref<UIBezierPath>& path) {
    if (!path) return;
    // Appending here updates the current mask at once, while the list entry lets refreshMask cut
    // the same hole again after a layout or colour change.
    if (overlayPath_) overlayPath_->appendPath(*path);
    transparentPaths_.push_back(path);
    fillLayer()->setPath(overlayPath_);
}

void SingleMaskView::addImage(const Ref<UIImage>& image, const CGRect& frame) {
    auto picture = New<UIImageView>(frame);
    picture->setBackgroundColor(UIColor::clearColor());
    picture->setImage(image);
    addSubview(picture);
}

void SingleMaskView::layoutSubviews() {
    UIView::layoutSubviews();
    refreshMask();
}

void SingleMaskView::refreshMask() {
    auto path = UIBezierPath::bezierPathWithRect(bounds());
    // A point under the rectangle alone is enclosed once and is filled; inside one hole it is
    // enclosed twice, an even count, and stays clear.
    path->setUsesEvenOddFillRule(true);
    for (const auto& hole : transparentPaths_) path->appendPath(*hole);
    overlayPath_ = path;
    auto shape = fillLayer();
    shape->setFrame(bounds());
    shape->setPath(overlayPath_);
    shape->setFillColor(maskColor_);
}

void SingleMaskView::showMaskViewInView(const Ref<UIView>& view) {
    if (!view) return;
    // Fully transparent before it joins the parent, so the fade starts from nothing.
    setAlpha(0);
    view->addSubview(selfRef<UIView>());
    Weak<SingleMaskView> weak = weakSelf<SingleMaskView>();
    UIView::animateWithDuration(kFadeDuration, [weak] {
        if (auto self = weak.lock()) self->setAlpha(1);
    });
}

void SingleMaskView::dismissMaskView() {
    // A strong reference on purpose: both blocks keep the mask alive until it has left its parent.
    // The callback runs before the removal, so it still finds the mask in the view tree.
    auto self = selfRef<SingleMaskView>();
    UIView::animateWithDuration(
        kFadeDuration, [self] { self->setAlpha(0); },
        [self](bool) {
            if (self->dismissed_) self->dismissed_();
            self->removeFromSuperview();
        });
}
