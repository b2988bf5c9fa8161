/*
 * Reuses the views of the reply empty state and replaces only what differs after the base class
 * has built them.
 */
#include "widgets/OVPersonalNoneTweetView.h"

#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "widgets/OVBundleImage.h"

OVPersonalNoneTweetView::OVPersonalNoneTweetView(const CGRect& frame) : OVPersonalNoneReplyView(frame) {}

void OVPersonalNoneTweetView::didInit() {
    // Must run first: it creates the views used below.
    OVPersonalNoneReplyView::didInit();
    auto self = selfRef<UIView>();
    auto content = contentView();
    OVBundleImage::show(img(), "personal_none_tweet");
    tip1()->setText("还没有发表过任何动态~");
    // Drops the base's top offset and width limit. The tip keeps its base constraints and so
    // follows the resized picture.
    remakeConstraints(content, [&](ConstraintMaker& make) { make.center().equalTo(self); });
    remakeConstraints(img(), [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{55, 73});
        make.left().top().bottom().equalTo(content);
    });
}
