/*
 * Turns the base's picture and text into a tappable prompt that calls tapLoadPostMain and sits in
 * the middle of the view.
 */
#include "forum/OVPostMainNoDataView.h"

#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

void OVPostMainNoDataView::didInit() {
    OVPersonalNoneReplyView::didInit();
    setTipText("点击加载数据~");
    Weak<OVPostMainNoDataView> weakSelf = std::static_pointer_cast<OVPostMainNoDataView>(selfRef());
    contentView()->setUserInteractionEnabled(true);
    // The recognizer belongs to a subview, so a strong reference to the view would form a cycle.
    contentView()->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
        auto self = weakSelf.lock();
        if (self && self->tapLoadPostMain) self->tapLoadPostMain();
    }));
}

void OVPostMainNoDataView::setTipText(const std::string& text) {
    tip1()->setText(text);
    setNeedsLayout();
}

void OVPostMainNoDataView::layoutSubviews() {
    OVPersonalNoneReplyView::layoutSubviews();
    // The picture and text as one block on the view's centre.
    const CGRect frame = contentView()->frame();
    // Moves the block without resizing it, after the base's layout: 100 by 120 points in a 320 by
    // 480 view starts at 110, 180.
    contentView()->setFrame(CGRect{(bounds().width() - frame.width()) / 2, (bounds().height() - frame.height()) / 2,
                                   frame.width(), frame.height()});
}
