/*
 * Extends the default user row with an invite button and passes its tap to a block that the owner
 * sets. setupLayout creates and pins the button, and setModel then ties the signature to it, so
 * the layout must have run before the first model arrives.
 */
#include "social/corps/OVCropsInviteJoinCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

const Ref<UIButton>& OVCropsInviteJoinCell::inviteBtn() {
    if (!inviteBtn_) {
        inviteBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
        inviteBtn_->setTitle("邀请组队", UIControlStateNormal);
        inviteBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        inviteBtn_->setTitleColor(UIColor_HexString::colorWithHexString("663300"), UIControlStateNormal);
        inviteBtn_->setBackgroundImage(UIImage_Orvyn::ovImageNamed("esport_guess_do_moew_icon"), UIControlStateNormal);
        const Weak<OVCropsInviteJoinCell> weak = weakSelf<OVCropsInviteJoinCell>();
        // The cell owns the button and the button keeps this closure, so a strong capture would
        // make a cycle that never frees the row.
        inviteBtn_->addTarget(
            weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->invite(); },
            UIControlEventTouchUpInside);
    }
    return inviteBtn_;
}

void OVCropsInviteJoinCell::setupLayout() {
    OVBaseDefaultCell::setupLayout();
    eachImg()->setHidden(true);
    const auto& content = contentView();
    content->addSubview(inviteBtn());
    makeConstraints(inviteBtn_, [&](ConstraintMaker& make) {
        make.trailing().equalTo(content).offset(-15);
        make.centerY().equalTo(content).offset(8);
        make.size().equalTo(CGSize{80, 27});
    });
    hidenBottomLine(false);
    setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
}

void OVCropsInviteJoinCell::setModel(const Ref<NSObject>& model, bool isOther) {
    OVBaseDefaultCell::setModel(model, isOther);
    // Hidden again after the base call, so that nothing the base does with the model leaves it
    // visible.
    eachImg()->setHidden(true);
    const auto& content = contentView();
    // Remaking replaces the constraints of earlier calls, so a reused row does not pile them up.
    // In a left-to-right layout the signature ends 15 + 80 + 10 = 105 points from the content's
    // right edge.
    remakeConstraints(detailMsg(), [&](ConstraintMaker& make) {
        make.top().equalTo(content->layoutCenterY());
        make.left().equalTo(imgView()->layoutRight()).offset(10);
        make.right().equalTo(inviteBtn_->layoutLeft()).offset(-10);
    });
}

void OVCropsInviteJoinCell::invite() {
    // The block receives null instead of the user, so it must already know whom to invite.
    if (inviteBlcok_) inviteBlcok_(nullptr);
}
