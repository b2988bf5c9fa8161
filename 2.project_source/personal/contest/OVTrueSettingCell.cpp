/*
 * Builds a form row whose value sits either in a text field or in a label, with one placeholder
 * label shared by both. The three views are made on first use, so setItem and the value setters
 * work whether or not setupLayout has run. setItem picks the visible view from the item's type,
 * and setInfo or setTextOfInfoTextField then fills it and settles the placeholder. While the user
 * types, the cell is the field's delegate and switches the placeholder itself.
 */
#include "personal/contest/OVTrueSettingCell.h"

#include "6_util/UIColor+HexString.h"
#include "personal/OVSettingItem.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextField.h"

OVTrueSettingCell::OVTrueSettingCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVSettingCell(style, std::move(reuseIdentifier)) {}

const Ref<UILabel>& OVTrueSettingCell::infoLabel() {
    if (!infoLabel_) {
        infoLabel_ = New<UILabel>();
        infoLabel_->setFont(UIFont::systemFontOfSize(15));
        infoLabel_->setTextColor(UIColor_HexString::colorWithHexString("333333"));
    }
    return infoLabel_;
}

const Ref<UILabel>& OVTrueSettingCell::placeHolderLabel() {
    if (!placeHolderLabel_) {
        placeHolderLabel_ = New<UILabel>();
        placeHolderLabel_->setFont(UIFont::systemFontOfSize(14));
        placeHolderLabel_->setTextColor(UIColor_HexString::colorWithHexString("cccccc"));
        placeHolderLabel_->setAlpha(0.6);
    }
    return placeHolderLabel_;
}

const Ref<UITextField>& OVTrueSettingCell::infoTextField() {
    if (!infoTextField_) {
        infoTextField_ = New<UITextField>();
        infoTextField_->setFont(UIFont::systemFontOfSize(14));
        infoTextField_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
        infoTextField_->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    }
    return infoTextField_;
}

void OVTrueSettingCell::setupLayout() {
    const auto& content = contentView();
    // Added before the field, so the field lies above the placeholder and takes the taps.
    content->addSubview(placeHolderLabel());
    makeConstraints(placeHolderLabel_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(content);
        make.leading().equalTo(content).offset(120);
    });
    content->addSubview(infoTextField());
    // The delegate is held weakly: the cell owns the field, and a strong link back would keep both
    // alive.
    infoTextField_->setDelegate(Weak<UITextFieldDelegate>(selfRef<OVTrueSettingCell>()));
    makeConstraints(infoTextField_, [&](ConstraintMaker& make) {
        make.leading().equalTo(content).offset(100);
        make.top().bottom().equalTo(content);
        // Reaches from the leading offset to the screen's edge: 375 points wide gives 375 - 100 =
        // 275.
        make.width().equalTo(UIScreen::mainScreen()->bounds().width() - 100);
    });
    content->addSubview(infoLabel());
    makeConstraints(infoLabel_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(content);
        make.leading().equalTo(content).offset(100);
        make.trailing().equalTo(content).offset(-10);
    });
}

void OVTrueSettingCell::layoutSubviews() {
    // The inherited layout goes first, so that it cannot overwrite the title's new x afterwards.
    OVSettingCell::layoutSubviews();
    // The title stands after the inherited red mark.
    auto frame = textLabel()->frame();
    frame.origin.x = 26;
    textLabel()->setFrame(frame);
}

void OVTrueSettingCell::setItem(const Ref<OVSettingItem>& item) {
    OVSettingCell::setItem(item);
    // A null item still reaches the base class, but the texts and visibility set here stay as they
    // were.
    if (!item) return;
    placeHolderLabel()->setText(item->placeHolder);
    const bool editable = item->type == OVSettingItem::kEditable;
    infoTextField()->setHidden(!editable);
    infoLabel()->setHidden(editable);
    // The member can be used directly because infoTextField() above has already made it.
    if (editable) infoTextField_->setAccessibilityLabel(item->title);
}

void OVTrueSettingCell::setInfo(const std::string& text) {
    infoLabel()->setText(text);
    placeHolderLabel()->setHidden(!text.empty());
}

void OVTrueSettingCell::setTextOfInfoTextField(const std::string& text) {
    infoTextField()->setText(text);
    placeHolderLabel()->setHidden(!text.empty());
}

void OVTrueSettingCell::hidenPlaceHolder(bool hidden) { placeHolderLabel()->setHidden(hidden); }

void OVTrueSettingCell::textFieldDidBeginEditing(UITextField&) { hidenPlaceHolder(true); }

void OVTrueSettingCell::textFieldDidEndEditing(UITextField& field) {
    // Editing hid the placeholder even for an empty field, so it comes back here when nothing was
    // typed. The block runs after that.
    if (field.text().empty()) hidenPlaceHolder(false);
    if (textFieldEndEditingBlock) textFieldEndEditingBlock(field);
}
