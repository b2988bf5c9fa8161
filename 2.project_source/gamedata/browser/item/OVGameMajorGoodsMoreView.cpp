/*
 * A section footer filled by one button, which passes its tap on to a block set by the page. The
 * path is button, buttonClisk, then the stored block, so the footer knows nothing of what the tap
 * opens.
 */
#include "gamedata/browser/item/OVGameMajorGoodsMoreView.h"

#include "6_util/NSBundle+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVGameMajorGoodsMoreView::didInit() {
    UICollectionReusableView::didInit();
    button_ = New<UIButton>();
    button_->setTitle(NSBundle_Orvyn::ovLocalizedString("Item_footer_all"), UIControlStateNormal);
    button_->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    button_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    // The view holds the button and the button holds this action, so a strong capture would keep
    // the footer alive for good.
    Weak<OVGameMajorGoodsMoreView> weakSelf = selfRef<OVGameMajorGoodsMoreView>();
    button_->addTarget(weakSelf.lock(), [weakSelf](UIControl&, UIEvent*) {
        if (auto footer = weakSelf.lock()) footer->buttonClisk();
    }, UIControlEventTouchUpInside);
    addSubview(button_);
    auto self = selfRef<UIView>();
    makeConstraints(button_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
}

void OVGameMajorGoodsMoreView::buttonClisk() {
    // Without a block a tap does nothing. A new block replaces the former one, so a reused footer
    // fires once per tap.
    if (clickBlock_) clickBlock_();
}
