/*
 * Builds the row once in didInit: the two labels and the arrow are created, added as subviews and
 * then laid out, with no text or picture set here.
 */
#include "gamedata/record/wealth/OVPersonalHasView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVPersonalHasView::didInit() {
    OVView::didInit();
    infoLabel_ = New<UILabel>();
    infoLabel_->setFont(UIFont::systemFontOfSize(11));
    countLabel_ = New<UILabel>();
    countLabel_->setFont(UIFont::systemFontOfSize(11));
    countLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x5b7b9c"));
    arrowImg_ = New<UIImageView>();
    // The parts are added before the constraints below are made, since those tie them to this view
    // and to each other.
    for (const Ref<UIView>& part : {Ref<UIView>(infoLabel_), Ref<UIView>(countLabel_), Ref<UIView>(arrowImg_)}) {
        addSubview(part);
    }
    const auto self = selfRef<UIView>();
    makeConstraints(infoLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(5);
        make.top().bottom().equalTo(self);
    });
    makeConstraints(arrowImg_, [&](ConstraintMaker& make) {
        make.right().equalTo(self).offset(-5);
        make.centerY().equalTo(self);
    });
    // The count hangs on the arrow's left edge, so a wider arrow picture pushes it further left.
    makeConstraints(countLabel_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.right().equalTo(arrowImg_->layoutLeft()).offset(-5);
    });
}
