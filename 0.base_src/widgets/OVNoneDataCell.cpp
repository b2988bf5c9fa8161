/*
 * Builds an empty-state row from nested views and lets the icon and label decide the width of the
 * group around them. didInit creates and constrains the whole tree, so the setters only replace
 * content, except that setTipImage also rebuilds the icon's constraints.
 */
#include "widgets/OVNoneDataCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVNoneDataCell::didInit() {
    OVBaseCell::didInit();
    contentBackView_ = New<UIView>();
    contentBackView_->setBackgroundColor(UIColor::clearColor());
    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor::clearColor());
    tipIcon_ = New<UIImageView>();
    tipIcon_->setBackgroundColor(UIColor::clearColor());
    tipLabel_ = New<UILabel>();
    tipLabel_->setBackgroundColor(UIColor::clearColor());
    tipLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    tipLabel_->setFont(UIFont::systemFontOfSize(14));

    auto content = contentView();
    content->addSubview(contentBackView_);
    contentBackView_->addSubview(backView_);
    backView_->addSubview(tipIcon_);
    backView_->addSubview(tipLabel_);
    auto back = backView_;
    auto icon = tipIcon_;
    makeConstraints(contentBackView_, [&](ConstraintMaker& make) { make.edges().equalTo(content); });
    makeConstraints(back, [&](ConstraintMaker& make) {
        // The width is left open here and follows from the icon pinned to the left edge and the
        // label pinned to the right: an icon of 30 and a label of 100 give 30 + 10 + 100 = 140.
        make.center().equalTo(content);
        make.top().bottom().equalTo(content);
    });
    makeConstraints(icon, [&](ConstraintMaker& make) {
        make.left().equalTo(back->layoutLeft());
        make.width().equalTo(kEmptyIconWidth);
        make.centerY().equalTo(back);
    });
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(icon->layoutRight()).offset(10);
        make.centerY().equalTo(content);
        make.right().equalTo(back->layoutRight());
    });
}

void OVNoneDataCell::setTipImage(const Ref<UIImage>& image) {
    tipIcon_->setImage(image);
    // Without an image the icon has height 0 but keeps the width of 30 from didInit, so the text
    // stays where it was.
    const CGSize size = image ? image->size() : CGSize{kEmptyIconWidth, 0};
    auto back = backView_;
    remakeConstraints(tipIcon_, [&](ConstraintMaker& make) {
        make.left().equalTo(back->layoutLeft());
        make.centerY().equalTo(back);
        make.width().equalTo(size.width);
        make.height().equalTo(size.height);
    });
}

void OVNoneDataCell::setTipText(const std::string& text) { tipLabel_->setText(text); }
