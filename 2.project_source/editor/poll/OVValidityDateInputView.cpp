/*
 * Builds the panel for a custom number of days and guards its input twice. While typing, the
 * field's delegate refuses edits that don't form a short whole number; on confirming, the finished
 * text is checked again for digits and range. An accepted text closes the alert and goes to
 * tapForConfirm, while cancelling only closes it. The owner must call setAlertController, or
 * neither button can close anything.
 */
#include "editor/poll/OVValidityDateInputView.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UILabel+ChainSetters.h"
#include "foundation/StringUtil.h"
#include "hud/OVHudUtil.h"
#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITextField.h"
#include "uikit/UIViewController.h"

namespace {
// Empty text counts as invalid, so confirming a blank field gives the digits message. Only ASCII 0
// to 9 pass; full-width digits do not.
bool allValidityDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Ref<UIButton> makeValidityButton(const std::string& title, const char* hex) {
    auto button = New<UIButton>();
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor_HexString::colorWithHexString(hex), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    return button;
}
}  // namespace

// The passed frame is ignored; the panel has a fixed size and the alert controller positions it.
OVValidityDateInputView::OVValidityDateInputView(const CGRect&) : OVView(CGRect{0, 0, kPanelWidth, kPanelHeight}) {}

void OVValidityDateInputView::didInit() {
    OVView::didInit();
    auto self = selfRef<OVValidityDateInputView>();
    Weak<OVValidityDateInputView> weak = self;
    contentView_ = New<UIView>(CGRect{0, 0, kPanelWidth, kPanelHeight});
    contentView_->setBackgroundColor(UIColor::whiteColor());
    contentView_->layer()->setCornerRadius(5);
    // Clipping is needed for the rounded corners, as the confirm button's grey background reaches
    // the bottom right one.
    contentView_->setClipsToBounds(true);
    tipLabel_ = UILabel_ChainSetters::titleColor(UILabel_ChainSetters::fontSize(New<UILabel>(CGRect{11, 10, kPanelWidth - 22, 44}), 16), "666666");
    tipLabel_->setText("输入自定义天数");
    timeField_ = New<UITextField>(CGRect{11, 54, kPanelWidth - 22, 35});
    timeField_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    timeField_->setFont(UIFont::systemFontOfSize(16));
    timeField_->setTintColor(UIColor_HexString::colorWithHexString("0x999999"));
    timeField_->layer()->setCornerRadius(3);
    timeField_->setKeyboardType(UIKeyboardType::NumberPad);
    timeField_->setPlaceholder("   天数限制为1至99天");
    timeField_->setDelegate(Weak<UITextFieldDelegate>(self));
    const CGFloat buttonsTop = kPanelHeight - 40;
    cancelBtn_ = makeValidityButton("返回", "0x666666");
    cancelBtn_->setFrame(CGRect{0, buttonsTop, kPanelWidth / 2, 40});
    cancelBtn_->setBackgroundColor(UIColor::clearColor());
    confirmBtn_ = makeValidityButton(NSBundle_Orvyn::ovLocalizedString("confirm"), "0x55a8f3");
    confirmBtn_->setFrame(CGRect{kPanelWidth / 2, buttonsTop, kPanelWidth / 2, 40});
    confirmBtn_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // The buttons belong to this view, so their handlers hold it weakly to avoid a cycle.
    cancelBtn_->addTarget(Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->cancelAction();
    }, UIControlEventTouchUpInside);
    confirmBtn_->addTarget(Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->confirmAction();
    }, UIControlEventTouchUpInside);
    line_ = New<UIView>(CGRect{0, buttonsTop - 1, kPanelWidth, 1});
    verticalLine_ = New<UIView>(CGRect{kPanelWidth / 2, buttonsTop, 1, 40});
    for (const auto& divider : {line_, verticalLine_}) {
        divider->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));
    }
    // The dividers come last so they draw on top: the vertical one shares its left edge with the
    // confirm button and would be hidden beneath it.
    for (const Ref<UIView>& view : {Ref<UIView>(tipLabel_), Ref<UIView>(timeField_), Ref<UIView>(cancelBtn_),
                                    Ref<UIView>(confirmBtn_), line_, verticalLine_}) {
        contentView_->addSubview(view);
    }
    addSubview(contentView_);
    timeField_->becomeFirstResponder();
}

// Works out the text the edit would produce and judges that, not the typed characters, so pasting
// and deleting follow the same rules. Returning false blocks the edit; in two cases the field is
// first set to a corrected text. An integer of 0 or less means no limit on whole digits.
bool OVValidityDateInputView::limitNumberShouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                                       const std::string& replacement, int integer,
                                                                       bool greaterThanZero, bool decimalPoint,
                                                                       int decimalDigits) {
    const std::string current = field.text();
    const std::size_t length = str::utf16Length(current);
    // Ranges are in UTF-16 units and are clamped to the text, so the substring calls below stay in
    // bounds.
    const std::size_t location = std::min<std::size_t>(range.location, length);
    const std::size_t cut = std::min<std::size_t>(range.length, length - location);
    const std::string next = str::utf16Substring(current, 0, location) + replacement +
                             str::utf16Substring(current, location + cut, length - location - cut);
    // Splits at the first point and checks both halves. An empty half is accepted as long as there
    // is a point, so "5." can be typed on the way to "5.2" where decimals are allowed.
    auto fits = [&](const std::string& text) {
        const auto point = text.find('.');
        const std::string whole = point == std::string::npos ? text : text.substr(0, point);
        const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
        if (point != std::string::npos && (!decimalPoint || fraction.find('.') != std::string::npos)) return false;
        if (!whole.empty() && !allValidityDigits(whole)) return false;
        if (!fraction.empty() && !allValidityDigits(fraction)) return false;
        if (integer > 0 && whole.size() > static_cast<std::size_t>(integer)) return false;
        if (point != std::string::npos && fraction.size() > static_cast<std::size_t>(decimalDigits)) return false;
        if (greaterThanZero && text == "0") return false;
        return !whole.empty() || point != std::string::npos;
    };
    // Clearing the field has to be let through here, because fits refuses empty text.
    if (next.empty()) return true;
    if (decimalPoint && next == ".") {
        field.setText("0.");
        return false;
    }
    // Typing 7 after "0" gives "07": the field is set to "7" and the edit refused, since it has
    // already been applied. "0.5" is spared by the point test.
    if (next.size() >= 2 && next[0] == '0' && next[1] != '.') {
        // A leading zero goes; what remains must itself be a number the field takes.
        const std::string rest = next.substr(1);
        if (fits(rest)) field.setText(rest);
        return false;
    }
    return fits(next);
}

bool OVValidityDateInputView::textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                                     const std::string& replacement) {
    // Two whole digits and no decimals, so 99 is the most that can be typed. A single 0 is allowed
    // here and refused on confirming.
    return limitNumberShouldChangeCharactersInRange(textField, range, replacement, 2, false, false, 0);
}

bool OVValidityDateInputView::textFieldShouldReturn(UITextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void OVValidityDateInputView::hide() {
    // The alert is held weakly; once it is gone, this does nothing.
    if (auto alert = alert_.lock()) alert->dismissViewControllerAnimated(true);
}

void OVValidityDateInputView::cancelAction() { hide(); }

void OVValidityDateInputView::confirmAction() {
    const std::string text = timeField_->text();
    if (!allValidityDigits(text)) {
        OVHudUtil::showErrorHudMessage("只能输入数字", selfRef<UIView>());
        return;
    }
    // The digit test has to come first, so that only plain numbers are converted.
    const std::int64_t days = str::integerValue(text);
    if (days <= 0) {
        OVHudUtil::showErrorHudMessage("请输入大于0的数字", selfRef<UIView>());
        return;
    }
    if (days > kMostDays) {
        OVHudUtil::showErrorHudMessage("天数限制为1至99天", selfRef<UIView>());
        return;
    }
    timeField_->resignFirstResponder();
    // Closing the alert may release the last other reference to this view, yet tapForConfirm is a
    // member and is still needed afterwards. The local reference keeps the view alive until the
    // callback returns.
    auto keep = selfRef<OVValidityDateInputView>();
    hide();
    if (tapForConfirm) tapForConfirm(text);
}
