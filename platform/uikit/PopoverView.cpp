/*
 * Places a content view in a bubble with an arrow and puts both over a container, with a clear
 * cover in between. Showing works out the bubble's frame first, because the arrow's tip is then
 * derived from that frame. The cover also serves as the shown flag: dismissing clears it before
 * the handler runs, so a second dismissal does nothing.
 */
#include "uikit/PopoverView.h"

#include <algorithm>

#include "uikit/CAShapeLayer.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"
#include "uikit/UITapGestureRecognizer.h"

void PopoverView::showAtPoint(CGPoint point, Direction direction, const Ref<UIView>& content,
                              const Ref<UIView>& container) {
    if (!content || !container) return;
    // Showing again replaces the old cover without running didDismissHandler, since this counts as
    // a move.
    if (cover_) {
        cover_->removeFromSuperview();
        removeFromSuperview();
    }
    content_ = content;
    direction_ = direction;
    arrowPoint_ = point;

    cover_ = New<UIView>(container->bounds());
    cover_->setBackgroundColor(UIColor::clearColor());
    cover_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    cover_->setAccessibilityLabel("关闭");
    // The cover belongs to this view, so a strong capture in its recognizer would form a cycle.
    const Weak<PopoverView> weak = weakSelf<PopoverView>();
    cover_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->dismiss();
    }));
    container->addSubview(cover_);

    const CGSize size = content->frame().size;
    const CGRect area = container->bounds();
    CGFloat x = point.x - size.width / 2;
    // In a container 320 wide, content 200 wide at x 300 would start at 200 and is pulled back to
    // 116. The left margin is applied last, so it wins when the content is too wide for both.
    x = std::min(x, area.maxX() - kEdgeMargin - size.width);
    x = std::max(x, area.minX() + kEdgeMargin);
    const CGFloat y = direction == Direction::Down ? point.y : point.y - size.height - kArrowHeight;
    setFrame(CGRect{x, y, size.width, size.height + kArrowHeight});
    setBackgroundColor(UIColor::clearColor());

    if (!box_) {
        box_ = New<UIView>();
        box_->setBackgroundColor(UIColor::whiteColor());
        box_->layer()->setCornerRadius(kCornerRadius);
        box_->setClipsToBounds(true);
        addSubview(box_);
        arrow_ = CAShapeLayer::layer();
        arrow_->setFillColor(UIColor::whiteColor());
        layer()->addSublayer(arrow_);
    }
    // The frame is kArrowHeight taller than the content; the box leaves that strip free at the top
    // for Down and at the bottom for Up.
    box_->setFrame(CGRect{0, direction == Direction::Down ? kArrowHeight : 0, size.width, size.height});
    content->removeFromSuperview();
    content->setFrame(CGRect{0, 0, size.width, size.height});
    box_->addSubview(content);
    placeArrow();
    // Added after the cover, so that the bubble lies above it and taps on the content do not reach
    // the cover.
    container->addSubview(selfRef<UIView>());
}

void PopoverView::placeArrow() {
    // The tip is converted to the bubble's own coordinates: point 300 with the frame at 116 gives
    // 184. The inner max keeps the upper bound from falling below the lower one in a very narrow
    // bubble, which std::clamp does not allow.
    const CGFloat tipX = std::clamp<CGFloat>(arrowPoint_.x - frame().origin.x, kArrowWidth / 2,
                                             std::max<CGFloat>(kArrowWidth / 2, frame().width() - kArrowWidth / 2));
    auto path = UIBezierPath::bezierPath();
    if (direction_ == Direction::Down) {
        path->moveToPoint(CGPoint{tipX, 0});
        path->addLineToPoint(CGPoint{tipX + kArrowWidth / 2, kArrowHeight});
        path->addLineToPoint(CGPoint{tipX - kArrowWidth / 2, kArrowHeight});
    } else {
        const CGFloat bottom = frame().height();
        path->moveToPoint(CGPoint{tipX, bottom});
        path->addLineToPoint(CGPoint{tipX + kArrowWidth / 2, bottom - kArrowHeight});
        path->addLineToPoint(CGPoint{tipX - kArrowWidth / 2, bottom - kArrowHeight});
    }
    path->closePath();
    arrow_->setFrame(bounds());
    arrow_->setPath(path);
}

void PopoverView::dismiss() {
    if (!cover_) return;
    // Leaving the superview may drop the last reference, and the handler is still read afterwards.
    auto keep = selfRef<PopoverView>();
    cover_->removeFromSuperview();
    cover_ = nullptr;
    removeFromSuperview();
    if (didDismissHandler) didDismissHandler();
}
