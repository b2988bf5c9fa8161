/*
 * Lays out one form row and fills it in two steps: setItem applies the title, placeholder and
 * kind, and setInfo supplies the value. The placeholder, value label and text field share one
 * place to the right of the title, and the kind decides whether the field or the value label is
 * visible. setupLayout has to run before either setter, since it makes the views they write to.
 */
#include "personal/OVTrueSettingCell.h"

#include "6_util/UIColor+HexString.h"
#include "personal/OVSettingItem.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITextField.h"

void OVTrueSettingCell::setupLayout() {
    const auto& content = contentView();
    requiredMark_ = New<UILabel>();
    requiredMark_->setText("*");
    requiredMark_->setTextColor(UIColor::redColor());
    content->addSubview(requiredMark_);
    makeConstraints(requiredMark_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(5);
        make.centerY().equalTo(content);
    });
    titleLabel_ = New<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(15));
    content->addSubview(titleLabel_);
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(15);
        make.centerY().equalTo(content);
    });
    // Gives the three value views the same edges. They start from the title's right side, so the
    // title must already be in place.
    auto valueStyle = [&](const Ref<UIView>& view) {
        content->addSubview(view);
        makeConstraints(view, [&](ConstraintMaker& make) {
            make.left().equalTo(titleLabel_->layoutRight()).offset(10);
            make.right().equalTo(content).offset(-10);
            make.centerY().equalTo(content);
        });
    };
    placeholderLabel_ = New<UILabel>();
    placeholderLabel_->setFont(UIFont::systemFontOfSize(14));
    placeholderLabel_->setTextColor(UIColor_HexString::colorWithHexString("cccccc"));
    valueStyle(placeholderLabel_);
    valueLabel_ = New<UILabel>();
    valueLabel_->setFont(UIFont::systemFontOfSize(15));
    valueLabel_->setTextColor(UIColor_HexString::colorWithHexString("333333"));
    valueStyle(valueLabel_);
    textField_ = New<UITextField>();
    textField_->setFont(UIFont::systemFontOfSize(15));
    valueStyle(textField_);
}

void OVTrueSettingCell::setItem(const Ref<OVSettingItem>& item) {
    if (!item) return;
    titleLabel_->setText(item->title);
    placeholderLabel_->setText(item->placeHolder);
    // Any kind other than kEditable shows the value label, but only kReadOnly gets the arrow:
    // kSwitch shows a label and no arrow.
    const bool editable = item->type == OVSettingItem::kEditable;
    textField_->setHidden(!editable);
    valueLabel_->setHidden(editable);
    setAccessoryType(item->type == OVSettingItem::kReadOnly ? UITableViewCellAccessoryType::DisclosureIndicator
                                                           : UITableViewCellAccessoryType::None);
    requiredMark_->setHidden(item->ishidden);
}

// setItem touches neither the value text nor the placeholder's visibility, so a reused cell keeps
// the old ones until this is called, with an empty text if there is no value.
void OVTrueSettingCell::setInfo(const std::string& text) {
    valueLabel_->setText(text);
    placeholderLabel_->setHidden(!text.empty());
}
