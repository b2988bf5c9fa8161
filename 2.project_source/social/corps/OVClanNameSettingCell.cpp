/*
 * Builds a row with a title and a text field, and acts as that field's delegate. Each edit is
 * checked against the length limit before the field takes it, and the text goes to the host's
 * block when editing ends, not while typing.
 */
#include "social/corps/OVClanNameSettingCell.h"

#include "6_util/UIColor+HexString.h"
#include "foundation/StringUtil.h"
#include "hud/OVHudUtil.h"
#include "social/corps/OVCorpsTextLimit.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TextEditing.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextField.h"

void OVClanNameSettingCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const auto& content = contentView();
    auto title = New<UILabel>();
    title->setText("战队名称:");
    title->setFont(UIFont::systemFontOfSize(15));
    title->setTextColor(UIColor_HexString::colorWithHexString("333333"));
    content->addSubview(title);
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(15);
        make.centerY().equalTo(content);
    });
    nameTextField_ = New<UITextField>();
    nameTextField_->setTextColor(UIColor_HexString::colorWithHexString("999999"));
    nameTextField_->setFont(UIFont::systemFontOfSize(13));
    nameTextField_->setPlaceholder("         确定后不能更改哦!");
    nameTextField_->setReturnKeyType(UIReturnKeyType::Done);
    nameTextField_->setDelegate(Weak<UITextFieldDelegate>(selfRef<OVClanNameSettingCell>()));
    content->addSubview(nameTextField_);
    makeConstraints(nameTextField_, [&](ConstraintMaker& make) {
        make.left().equalTo(title->layoutRight()).offset(20);
        // The width follows the screen, not the cell: a 320 point screen gives a field of 200.
        make.width().equalTo(UIScreen::mainScreen()->bounds().width() - 120);
        make.top().bottom().equalTo(content);
    });
}

bool OVClanNameSettingCell::textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                                   const std::string& replacement) {
    // A lone newline passes without a length check, so it brings up no limit message even when the
    // name is full.
    if (replacement == "\n") return true;
    const std::string after = text_editing::replace(textField.text(), range, replacement);
    // The check runs on the text as it would be after the edit, so pasting and replacing a
    // selection are covered. With 14 characters held and 3 pasted, 17 are over the limit of 15:
    // the shortened text is set here, and false stops the field from applying the paste on top of
    // it.
    if (auto shorter = OVCorpsTextLimit::cut(after, OVCorpsTextLimit::kNameLimit)) {
        textField.setText(*shorter);
        OVHudUtil::showText(kLimitMessage);
        return false;
    }
    return true;
}

bool OVClanNameSettingCell::textFieldShouldReturn(UITextField& textField) {
    // Giving up focus ends editing, which leads to textFieldDidEndEditing and so to the host's
    // block. Leaving the field in another way reports the name too.
    textField.resignFirstResponder();
    return true;
}

void OVClanNameSettingCell::textFieldDidEndEditing(UITextField& textField) {
    if (endEditingName_) endEditingName_(textField.text());
}
