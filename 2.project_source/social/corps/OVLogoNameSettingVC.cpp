/*
 * Lets the user type a team name, keeps it within the length limit and hands it to a callback. The
 * limit works in two steps: the delegate method refuses insertions once the field is full, and the
 * change handler cuts what still came out too long. Saving trims the name, checks it for emptiness
 * and restricted words, passes it on and then goes back. Keyboard handling is switched on and
 * restored with the screen's appearance.
 */
#include "social/corps/OVLogoNameSettingVC.h"

#include "6_util/NSString+OVUtil.h"
#include "6_util/OVKeywordFilterUtil.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiData.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/StringUtil.h"
#include "hud/OVHudUtil.h"
#include "social/corps/OVCorpsTextLimit.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITextField.h"
#include "userhome/follow/OVCustomBackItem.h"

void OVLogoNameSettingVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("战队名称");
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // The controller owns the button and the field that hold these handlers, so they capture it
    // weakly to avoid a cycle.
    Weak<OVLogoNameSettingVC> weak = weakSelf<OVLogoNameSettingVC>();
    navigationItem()->setRightBarButtonItem(
        New<UIBarButtonItem>("保存", UIBarButtonItemStyle::Plain, weak, [weak](UIBarButtonItem&) {
            if (auto self = weak.lock()) self->saveClick();
        }));

    auto strip = New<UIView>();
    strip->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(strip);
    makeConstraints(strip, [&](ConstraintMaker& make) {
        make.left().right().equalTo(view());
        make.top().equalTo(view()).offset(30);
        make.height().equalTo(40);
    });
    nameTextField_ = New<UITextField>();
    nameTextField_->setPlaceholder("最多" + std::to_string(OVCorpsTextLimit::kNameLimit) + "个字符，不能包含emoji");
    nameTextField_->setFont(UIFont::systemFontOfSize(14));
    nameTextField_->setTextColor(UIColor::blackColor());
    nameTextField_->setDelegate(Weak<UITextFieldDelegate>(selfRef<OVLogoNameSettingVC>()));
    nameTextField_->addTarget(
        weak, [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->textFieldDidChange();
        },
        UIControlEventEditingChanged);
    strip->addSubview(nameTextField_);
    makeConstraints(nameTextField_, [&](ConstraintMaker& make) {
        make.left().equalTo(strip).offset(10);
        make.right().equalTo(strip).offset(-10);
        make.top().bottom().equalTo(strip);
    });

    auto hint = New<UILabel>();
    hint->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    hint->setFont(UIFont::systemFontOfSize(12));
    hint->setNumberOfLines(0);
    // The 15 is written out here, while the placeholder takes its number from kNameLimit. A change
    // of the limit has to be made in both.
    hint->setText("友情提示：战队名称不可超过15字,不能输入表情,一旦确定不可更改.");
    view()->addSubview(hint);
    makeConstraints(hint, [&](ConstraintMaker& make) {
        make.left().equalTo(view()).offset(10);
        make.right().equalTo(view()).offset(-10);
        make.top().equalTo(strip->layoutBottom()).offset(10);
        make.height().equalTo(30);
    });

    const auto& profile = OVPostApiData::sharedInstance()->esportUserInfo();
    // Starts from the name of the user's current clan, or empty if there is no profile or no clan.
    nameTextField_->setText(profile && profile->clan ? profile->clan->name : std::string());
}

void OVLogoNameSettingVC::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    // Paired with restore in viewWillDisappear, so the switch applies just while this screen is
    // showing.
    keyboard_.turnOn();
}

void OVLogoNameSettingVC::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    keyboard_.restore();
}

bool OVLogoNameSettingVC::textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange,
                                                                 const std::string& replacement) {
    // An empty replacement is a deletion, which has to work even when the field is full.
    if (replacement.empty()) return true;
    const auto marked = textField.markedTextRange();
    // Text still being composed is left out of the count, because its final length isn't known
    // yet. With 17 UTF-16 units of which 3 are marked, the count is 14, and a limit of 15 lets the
    // input through. The replacement's own length isn't counted, so a long paste can pass here and
    // is shortened in textFieldDidChange.
    const std::size_t count = str::utf16Length(textField.text()) - (marked ? marked->length : 0);
    return count < OVCorpsTextLimit::kNameLimit;
}

void OVLogoNameSettingVC::textFieldDidChange() {
    // Replacing the text during composition would disturb the input method, so the cut waits until
    // the text is committed.
    if (nameTextField_->markedTextRange()) return;
    const std::string trimmed = str::trim(nameTextField_->text());
    // The field is rewritten only if cut returns a shorter text. Otherwise it stays as typed,
    // blanks included, so a space can be entered between two words.
    if (auto shorter = OVCorpsTextLimit::cut(trimmed, OVCorpsTextLimit::kNameLimit)) nameTextField_->setText(*shorter);
}

void OVLogoNameSettingVC::saveClick() {
    nameTextField_->resignFirstResponder();
    // Trimmed before the checks, so a name made of blanks alone is refused as empty.
    const std::string name = str::trim(nameTextField_->text());
    if (NSString_OVUtil::isEmpty(name)) {
        OVHudUtil::showText("请输入战队名称,战队名称不能为空字符");
        return;
    }
    if (OVKeywordFilterUtil::sharedInstance()->isMatchSensitiveWord(name)) {
        OVHudUtil::showText("战队包含限制文字,请重新输入");
        return;
    }
    // With no receiver set, the name isn't handed over and the screen stays open.
    if (!saveNameSucceed_) return;
    // The name as it will be shown: without the blanks around it.
    saveNameSucceed_(name);
    customBackItemClicked();
}

void OVLogoNameSettingVC::customBackItemClicked() { OVCustomBackItem::goBack(*this); }
