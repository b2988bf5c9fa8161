/*
 * Builds the poll's title field and holds it to the limit in two steps. The delegate method
 * refuses input once the field is full, and the editing-changed handler cuts what still got past,
 * such as a long paste. The row keeps no copy of the title.
 */
#include "editor/poll/OVVoteTextFieldCell.h"

#include "6_util/UIColor+HexString.h"
#include "editor/poll/OVVoteTextLimit.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/UIFont.h"
#include "uikit/UITextField.h"

void OVVoteTextFieldCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    hidenBottomLine(false);
    textField_ = New<UITextField>();
    textField_->setFont(UIFont::systemFontOfSize(18));
    auto placeholder = New<NSMutableAttributedString>();
    NSTextAttributes grey;
    grey.font = UIFont::systemFontOfSize(18);
    grey.foregroundColor = UIColor_HexString::colorWithHexString("0x999999");
    placeholder->append("投票标题 (必填)", grey);
    textField_->setAttributedPlaceholder(placeholder);
    textField_->setDelegate(Weak<UITextFieldDelegate>(std::static_pointer_cast<OVVoteTextFieldCell>(selfRef())));
    // Only the field is needed here; a strong capture would make the field own itself through its
    // handler.
    Weak<UITextField> weakField = textField_;
    textField_->addTarget(Weak<NSObject>(), [weakField](UIControl&, UIEvent*) {
        if (auto field = weakField.lock()) OVVoteTextLimit::applyAfterChange(*field, kTitleLimit);
    }, UIControlEventEditingChanged);
    contentView()->addSubview(textField_);
}

void OVVoteTextFieldCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    // Margins of 18 on both sides; a row narrower than 36 gives width 0, not a negative one.
    textField_->setFrame(CGRect{18, 0, std::max<CGFloat>(0, b.width() - 36), b.height()});
}

bool OVVoteTextFieldCell::textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange,
                                                                 const std::string& replacement) {
    // At 69 units a paste of 10 passes and is cut afterwards; at 70 only deletions pass.
    return OVVoteTextLimit::shouldChange(textField.text(), 0, replacement, kTitleLimit);
}
