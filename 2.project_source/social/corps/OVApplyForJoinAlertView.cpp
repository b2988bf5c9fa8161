/*
 * Builds the inside of an alert from views that are created on first request, and reports the
 * outcome of its two buttons. didInit calls each getter once, then constrains the stored views and
 * moves the focus to the text field. Confirming passes the typed text and the view itself to the
 * owner's block, while cancelling looks up the view tree for the alert controller and dismisses
 * it.
 */
#include "social/corps/OVApplyForJoinAlertView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/CustomAlertController.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITextField.h"

OVApplyForJoinAlertView::OVApplyForJoinAlertView(const CGRect&)
    : OVView(CGRect{0, 0, kAlertWidth, kAlertHeight}) {}

void OVApplyForJoinAlertView::didInit() {
    OVView::didInit();
    const auto& content = contentView();
    addSubview(content);
    makeConstraints(content, [&](ConstraintMaker& make) { make.edges().equalTo(selfRef<UIView>()); });
    // These getter calls create the views. The constraints below read the fields directly, so they
    // have to come after them; a field is null until its getter has run.
    content->addSubview(tipLabel());
    content->addSubview(msgTextField());
    content->addSubview(cancelBtn());
    content->addSubview(confirmBtn());
    content->addSubview(lineView());
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(content);
        make.leading().equalTo(content).offset(15);
        make.height().equalTo(44);
    });
    // Prompt and field take 44 + 35 = 79 of the 130 points. The buttons start at 130 - 40 = 90 and
    // the hairline at 89.5, which leaves 10.5 points free under the field.
    makeConstraints(msgTextField_, [&](ConstraintMaker& make) {
        make.top().equalTo(tipLabel_->layoutBottom());
        make.leading().equalTo(content).offset(15);
        make.trailing().equalTo(content).offset(-15);
        make.height().equalTo(35);
    });
    makeConstraints(cancelBtn_, [&](ConstraintMaker& make) {
        make.leading().bottom().equalTo(content);
        // Cancel ends at the centre line and confirm starts there, so each button gets half the
        // width, 145 of 290 points.
        make.right().equalTo(content->layoutCenterX());
        make.height().equalTo(40);
    });
    makeConstraints(confirmBtn_, [&](ConstraintMaker& make) {
        make.right().bottom().equalTo(content);
        make.leading().equalTo(content->layoutCenterX());
        make.height().equalTo(40);
    });
    makeConstraints(lineView_, [&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(content);
        make.height().equalTo(0.5);
        make.bottom().equalTo(cancelBtn_->layoutTop());
    });
    // The keyboard is up as soon as the alert shows.
    msgTextField_->becomeFirstResponder();
}

// Creates the view on the first call and returns the same one afterwards, as the other getters
// here do; its look is therefore set up once.
const Ref<UIView>& OVApplyForJoinAlertView::contentView() {
    if (!contentView_) {
        contentView_ = New<UIView>();
        contentView_->setBackgroundColor(UIColor::whiteColor());
        contentView_->layer()->setCornerRadius(5);
    }
    return contentView_;
}

const Ref<UILabel>& OVApplyForJoinAlertView::tipLabel() {
    if (!tipLabel_) {
        tipLabel_ = New<UILabel>();
        tipLabel_->setText("请输入附加请求信息~");
        tipLabel_->setFont(UIFont::systemFontOfSize(14));
        tipLabel_->setTextColor(UIColor_HexString::colorWithHexString("ff7404"));
    }
    return tipLabel_;
}

const Ref<UITextField>& OVApplyForJoinAlertView::msgTextField() {
    if (!msgTextField_) {
        msgTextField_ = New<UITextField>();
        msgTextField_->setBackgroundColor(UIColor_HexString::colorWithHexString("edeef0"));
        msgTextField_->setFont(UIFont::systemFontOfSize(14));
        msgTextField_->setAccessibilityLabel("附加请求信息");
        // Routes the Return key to textFieldShouldReturn. The reference is weak because the field
        // already belongs to this view.
        msgTextField_->setDelegate(weakSelf<OVApplyForJoinAlertView>());
    }
    return msgTextField_;
}

const Ref<UIButton>& OVApplyForJoinAlertView::cancelBtn() {
    if (!cancelBtn_) {
        cancelBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
        cancelBtn_->setTitle("取消", UIControlStateNormal);
        cancelBtn_->setBackgroundColor(UIColor::clearColor());
        cancelBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        cancelBtn_->setTitleColor(UIColor_HexString::colorWithHexString("0x666666"), UIControlStateNormal);
        // The view owns the button and the button keeps the handler, so a strong reference in the
        // handler would be a cycle that keeps all three alive.
        const Weak<OVApplyForJoinAlertView> weak = weakSelf<OVApplyForJoinAlertView>();
        cancelBtn_->addTarget(
            weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->cancelAction(); },
            UIControlEventTouchUpInside);
    }
    return cancelBtn_;
}

const Ref<UIButton>& OVApplyForJoinAlertView::confirmBtn() {
    if (!confirmBtn_) {
        confirmBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
        confirmBtn_->setTitle("确认", UIControlStateNormal);
        confirmBtn_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x55a8f3"));
        confirmBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        confirmBtn_->setTitleColor(UIColor_HexString::colorWithHexString("0xffffff"), UIControlStateNormal);
        const Weak<OVApplyForJoinAlertView> weak = weakSelf<OVApplyForJoinAlertView>();
        confirmBtn_->addTarget(
            weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->confirmAction(); },
            UIControlEventTouchUpInside);
    }
    return confirmBtn_;
}

const Ref<UIView>& OVApplyForJoinAlertView::lineView() {
    if (!lineView_) {
        lineView_ = New<UIView>();
        lineView_->setBackgroundColor(UIColor_HexString::colorWithHexString("999999"));
    }
    return lineView_;
}

// The alert stays up after the block returns unless the block hides it, which lets the owner keep
// it open. The text is passed on even when it is empty, and without a block the tap does nothing.
void OVApplyForJoinAlertView::confirmAction() {
    // The owner sends the text and hides the alert.
    if (tapForConfrim_) tapForConfrim_(msgTextField()->text(), *this);
}

void OVApplyForJoinAlertView::cancelAction() { hide(); }

void OVApplyForJoinAlertView::hide() {
    // The view does not know its controller, so the search starts at the view itself and climbs
    // through its superviews. The first alert controller found is dismissed; outside an alert the
    // loop runs out and nothing happens.
    for (Ref<UIView> view = selfRef<UIView>(); view; view = view->superview()) {
        if (auto alert = std::dynamic_pointer_cast<CustomAlertController>(view->viewDelegateController())) {
            alert->dismissViewControllerAnimated(true);
            return;
        }
    }
}

// Return only puts the keyboard away; sending still takes a tap on the confirm button.
bool OVApplyForJoinAlertView::textFieldShouldReturn(UITextField& textField) {
    textField.resignFirstResponder();
    return true;
}
