/*
 * Lays out a tile as a caption strip along the bottom, an icon above it and a badge right of
 * centre; didInit creates the subviews once and layoutSubviews derives their frames from the
 * bounds.
 */
#include "forum/OVModuleView.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVModuleView::didInit() {
    OVView::didInit();
    icon_ = New<UIImageView>();
    icon_->setBackgroundColor(UIColor::clearColor());
    icon_->setContentMode(UIViewContentMode::ScaleAspectFit);
    desc_ = New<UILabel>();
    desc_->setBackgroundColor(UIColor::clearColor());
    desc_->setTextAlignment(NSTextAlignment::Center);
    desc_->setFont(UIFont::systemFontOfSize(13));
    desc_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    isNew_ = New<UIImageView>();
    auto badge = UIImage_Orvyn::ovImageNamed("post_main_new.png");
    isNew_->setImage(badge);
    isNew_->setMissingImageName(badge ? "" : "post_main_new.png");
    // The badge goes in last so that it is drawn over the icon where the two overlap.
    for (const Ref<UIView>& view : {Ref<UIView>(icon_), Ref<UIView>(desc_), Ref<UIView>(isNew_)}) addSubview(view);
}

void OVModuleView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGRect b = bounds();
    desc_->setFrame(CGRect{0, b.height() - 40, b.width(), 40});
    // Clamped at zero for tiles lower than 60 points. A 120 by 120 tile gives a 60 by 60 icon at x
    // 30.
    const CGFloat iconHeight = std::max<CGFloat>(0, b.height() - 40 - 20);
    const CGFloat iconWidth = std::min(b.width(), iconHeight);
    icon_->setFrame(CGRect{(b.width() - iconWidth) / 2, 20, iconWidth, iconHeight});
    isNew_->setFrame(CGRect{b.width() / 2 + 40 - 14, 20, 28, 14});
}
