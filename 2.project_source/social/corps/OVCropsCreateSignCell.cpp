/*
 * Lays out a title, a text view and a placeholder label, and acts as the text view's delegate. The
 * placeholder goes away when editing starts and comes back at the end if the text is empty. Length
 * is checked on each change, but the text leaves the cell just once per edit, through endEditing_,
 * so a form that needs it earlier has to end the editing.
 */
#include "social/corps/OVCropsCreateSignCell.h"

#include "6_util/UIColor+HexString.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "social/corps/OVCorpsTextLimit.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"

void OVCropsCreateSignCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const auto& content = contentView();
    signLabel_ = New<UILabel>();
    signLabel_->setFont(UIFont::systemFontOfSize(15));
    signLabel_->setTextColor(UIColor_HexString::colorWithHexString("333333"));
    content->addSubview(signLabel_);
    makeConstraints(signLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(16);
        make.left().equalTo(content).offset(17);
    });
    textView_ = New<UITextView>();
    textView_->setFont(UIFont::systemFontOfSize(14));
    textView_->setTextColor(UIColor_HexString::colorWithHexString("666666"));
    textView_->setTextViewDelegate(Weak<UITextViewDelegate>(selfRef<OVCropsCreateSignCell>()));
    content->addSubview(textView_);
    makeConstraints(textView_, [&](ConstraintMaker& make) {
        make.left().equalTo(signLabel_);
        make.right().equalTo(content).offset(-17);
        make.top().equalTo(signLabel_->layoutBottom()).offset(3);
        make.height().equalTo(50);
    });
    placeLabel_ = New<UILabel>();
    placeLabel_->setFont(UIFont::systemFontOfSize(14));
    placeLabel_->setTextColor(UIColor_HexString::colorWithHexString("cccccc"));
    // The label lies on top of the text view; without interaction, a tap on it reaches the text
    // view and starts editing.
    placeLabel_->setUserInteractionEnabled(false);
    content->addSubview(placeLabel_);
    makeConstraints(placeLabel_, [&](ConstraintMaker& make) {
        // The offsets 5 and 8 match a text view's default inner margins, so the placeholder stands
        // where typed text begins.
        make.left().equalTo(textView_).offset(5);
        make.top().equalTo(textView_).offset(8);
    });
}

void OVCropsCreateSignCell::textViewDidBeginEditing(UITextView&) { placeLabel_->setHidden(true); }

void OVCropsCreateSignCell::textViewDidChange(UITextView& textView) {
    // Text still being composed is left alone, since replacing it would break off the input; the
    // check runs on the change that commits it.
    if (OVCorpsTextLimit::isComposing(textView.markedTextRange())) return;
    // cut yields a value just when the text has to be shortened, so text within the limit is not
    // rewritten and the cursor stays put.
    if (auto shorter = OVCorpsTextLimit::cut(textView.text(), OVCorpsTextLimit::kTextLimit)) {
        textView.setText(*shorter);
        ProgressHUD_OVAdd::showError(OVCorpsTextLimit::kTextLimitMessage, selfRef<UIView>());
    }
}

void OVCropsCreateSignCell::textViewDidEndEditing(UITextView& textView) {
    // Empty text is handed over too, so clearing the field also clears the value kept by the form.
    if (endEditing_) endEditing_(textView.text());
    placeLabel_->setHidden(!textView.text().empty());
}
