/*
 * Builds the message panel with its two buttons and turns a tap into one dismissal plus one
 * callback. Both actions go through dismissThen, which finds the presenting alert by walking up
 * the view tree, so the view stores no reference to its controller. The callbacks are read at the
 * time of the tap and can be set after the view is built.
 */
#include "widgets/OVNormalConfirmAlertView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/CustomAlertController.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OVNormalConfirmAlertView::OVNormalConfirmAlertView(const CGRect&) : OVView(CGRect{0, 0, kWidth, kHeight}) {}

void OVNormalConfirmAlertView::didInit() {
    OVView::didInit();
    contentView_ = New<UIView>();
    contentView_->setBackgroundColor(UIColor::whiteColor());
    contentView_->layer()->setCornerRadius(5);

    infoLabel_ = New<UILabel>();
    infoLabel_->setFont(UIFont::systemFontOfSize(15));
    infoLabel_->setTextAlignment(NSTextAlignment::Center);
    infoLabel_->setNumberOfLines(0);

    // The buttons belong to this view, so handlers that held it strongly would form a cycle and
    // keep it alive.
    Weak<OVNormalConfirmAlertView> weak = weakSelf<OVNormalConfirmAlertView>();
    cancelBtn_ = New<UIButton>();
    cancelBtn_->setBackgroundColor(UIColor::clearColor());
    cancelBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    cancelBtn_->setTitleColor(UIColor_HexString::colorWithHexString("0x666666"), UIControlStateNormal);
    cancelBtn_->setTitle("取消", UIControlStateNormal);
    cancelBtn_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->cancelAction();
    }, UIControlEventTouchUpInside);

    confirmBtn_ = New<UIButton>();
    confirmBtn_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x55a8f3"));
    confirmBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    confirmBtn_->setTitleColor(UIColor_HexString::colorWithHexString("0xffffff"), UIControlStateNormal);
    confirmBtn_->setTitle("确认", UIControlStateNormal);
    confirmBtn_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->confirmAction();
    }, UIControlEventTouchUpInside);

    line_ = New<UIView>();
    line_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));

    auto self = selfRef<UIView>();
    auto content = contentView_;
    addSubview(content);
    content->addSubview(infoLabel_);
    content->addSubview(cancelBtn_);
    content->addSubview(confirmBtn_);
    content->addSubview(line_);
    // No height is given: it follows from the label's constraints, at least 20 + 50 + 61 = 131,
    // and the panel sits centred in the view.
    makeConstraints(content, [&](ConstraintMaker& make) {
        make.left().right().equalTo(self);
        make.centerX().centerY().equalTo(self);
    });
    makeConstraints(infoLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(content->layoutTop()).offset(20);
        make.left().equalTo(content->layoutLeft()).offset(30);
        make.right().equalTo(content->layoutRight()).offset(-30);
        make.bottom().equalTo(content->layoutBottom()).offset(-61);
        make.height().greaterThanOrEqualTo(50);
    });
    auto cancel = cancelBtn_;
    makeConstraints(line_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(content);
        make.height().equalTo(0.5);
        make.bottom().equalTo(cancel->layoutTop());
    });
    makeConstraints(cancel, [&](ConstraintMaker& make) {
        make.height().equalTo(40);
        make.left().bottom().equalTo(content);
        // Both buttons end at the centre line, so each gets half of the 290, or 145.
        make.right().equalTo(content->layoutCenterX());
    });
    makeConstraints(confirmBtn_, [&](ConstraintMaker& make) {
        make.height().equalTo(40);
        make.right().bottom().equalTo(content);
        make.left().equalTo(content->layoutCenterX());
    });
}

void OVNormalConfirmAlertView::dismissThen(const Block& block) {
    // One answer per showing: a second tap while the alert leaves does nothing.
    if (answered_) return;
    // Set before the dismissal and the block, so that a call back into either action from there
    // returns at once.
    answered_ = true;
    for (Ref<UIView> view = selfRef<UIView>(); view; view = view->superview()) {
        // The first matching controller on the way up is dismissed and the walk ends. If none
        // matches, the block still runs.
        if (auto alert = std::dynamic_pointer_cast<CustomAlertController>(view->viewDelegateController())) {
            alert->dismissViewControllerAnimated(true);
            break;
        }
    }
    if (block) block();
}

void OVNormalConfirmAlertView::cancelAction() { dismissThen(cancelBlcock_); }

void OVNormalConfirmAlertView::confirmAction() { dismissThen(confirmBlcock_); }
