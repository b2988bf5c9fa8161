/*
 * Lays out a picture and a tip inside a container view, which takes its size from the two. didInit
 * builds this side-by-side form; stackTipUnderImage can later turn it into a vertical one by
 * replacing the constraints of picture and tip, while both stay subviews of the container.
 */
#include "widgets/OVPersonalNoneReplyView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "widgets/OVBundleImage.h"

OVPersonalNoneReplyView::OVPersonalNoneReplyView(const CGRect& frame) : OVView(frame) {}

void OVPersonalNoneReplyView::didInit() {
    OVView::didInit();
    contentView_ = New<UIView>();
    img_ = New<UIImageView>();
    OVBundleImage::show(img_, "personal_none_comment");
    tip1_ = New<UILabel>();
    tip1_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    tip1_->setFont(UIFont::systemFontOfSize(14));
    tip1_->setTextAlignment(NSTextAlignment::Left);
    tip1_->setText("亲,您还没有收到回复哟");
    addSubview(contentView_);
    contentView_->addSubview(img_);
    contentView_->addSubview(tip1_);

    auto self = selfRef<UIView>();
    auto content = contentView_;
    auto img = img_;
    makeConstraints(content, [&](ConstraintMaker& make) {
        make.top().equalTo(self->layoutTop()).offset(120);
        make.centerX().equalTo(self);
        make.width().lessThanOrEqualTo(self->layoutWidth()).offset(-20);
    });
    // Pinning top and bottom to the container makes it 80 points high, as nothing else sets its
    // height.
    makeConstraints(img, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{76, 80});
        make.top().bottom().left().equalTo(content);
    });
    // The right pin sets the container's width: a text 150 wide gives 76 + 5 + 150 = 231, and that
    // whole group is centred.
    makeConstraints(tip1_, [&](ConstraintMaker& make) {
        make.left().equalTo(img->layoutRight()).offset(5);
        make.centerY().equalTo(img);
        make.right().equalTo(content->layoutRight());
    });
}

void OVPersonalNoneReplyView::stackTipUnderImage(const std::string& text, CGFloat imageTop) {
    tip1_->setText(text);
    tip1_->setNumberOfLines(0);
    tip1_->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    auto root = selfRef<UIView>();
    auto image = img_;
    // Remade rather than added to, since the old ties to the container would conflict with the
    // centring. The fixed 76 × 80 size goes too, so the picture's own size applies.
    remakeConstraints(image, [&](ConstraintMaker& make) {
        make.centerX().equalTo(root);
        make.top().equalTo(root).offset(imageTop);
    });
    // The fixed width gives the unlimited line count a column to wrap in.
    remakeConstraints(tip1_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(root);
        make.top().equalTo(image->layoutBottom()).offset(10);
        make.width().equalTo(200);
    });
}
