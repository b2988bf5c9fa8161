/*
 * Shows one text view filled with the starting text, shortens the input while the user types, and
 * passes the result to the opener's callback on confirmation. The starting text is read once, in
 * viewDidLoad, so it has to be set before the view loads. Leaving by the back button calls nothing
 * and so drops the edit.
 */
#include "social/corps/OVCropsInfoEditVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "hud/OVHudUtil.h"
#include "social/corps/OVCorpsTextLimit.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIFont.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "widgets/OVTextView.h"

void OVCropsInfoEditVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    Weak<OVCropsInfoEditVC> weak = weakSelf<OVCropsInfoEditVC>();
    navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(
        NSBundle_Orvyn::ovLocalizedString("confirm"), UIBarButtonItemStyle::Plain, weak, [weak](UIBarButtonItem&) {
            if (auto self = weak.lock()) self->saveClick();
        }));
    textView_ = New<OVTextView>();
    textView_->setFont(UIFont::systemFontOfSize(15));
    textView_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    textView_->setTextViewDelegate(Weak<UITextViewDelegate>(selfRef<OVCropsInfoEditVC>()));
    textView_->setPlaceholder("请输入文字...");
    view()->addSubview(textView_);
    makeConstraints(textView_, [&](ConstraintMaker& make) {
        make.top().equalTo(view()).offset(15);
        make.left().equalTo(view()).offset(15);
        make.right().equalTo(view()).offset(-15);
        make.height().equalTo(100);
    });
    textView_->setText(infotext_);
    // Comes after the view is in the hierarchy and filled, so the keyboard opens on the finished
    // text.
    textView_->becomeFirstResponder();
}

void OVCropsInfoEditVC::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    view()->endEditing(true);
}

void OVCropsInfoEditVC::textViewDidChange(UITextView& textView) {
    // While an input method is still composing, for example pinyin not yet turned into characters,
    // the text is provisional; cutting it then would break the composition.
    if (OVCorpsTextLimit::isComposing(textView.markedTextRange())) return;
    // A value comes back when the text is over the limit, so shorter input is left untouched and
    // shows no message.
    if (auto shorter = OVCorpsTextLimit::cut(textView.text(), OVCorpsTextLimit::kTextLimit)) {
        textView.setText(*shorter);
        OVHudUtil::showText(OVCorpsTextLimit::kTextLimitMessage);
    }
}

void OVCropsInfoEditVC::saveClick() {
    // Kept before the pop, which may release the text view with the screen.
    const std::string text = textView_ ? textView_->text() : infotext_;
    // The pop may drop the navigation stack's reference to this screen; this one keeps the
    // callback member valid until it has run.
    auto keep = selfRef<OVCropsInfoEditVC>();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    if (modifyInfoTotext_) modifyInfoTotext_(text);
}
