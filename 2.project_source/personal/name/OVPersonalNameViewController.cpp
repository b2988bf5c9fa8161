/*
 * Checks a new nickname, asks for confirmation and sends it. saveClick trims the text, runs
 * refusalOf and shows the alert, whose confirm button calls modifyUserName to read the field again
 * and send it. During typing lengthRule_ works in two steps, refusing insertions at the limit and
 * cutting what still overshoots. The user's nameTimes picks the confirmation text before a rename
 * and is raised after one.
 */
#include "personal/name/OVPersonalNameViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/NSString+OVUtil.h"
#include "6_util/OVKeywordFilterUtil.h"
#include "6_util/OVStrUtil.h"
#include "6_util/UIBarButtonItem+Gradient.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/OVPersonalInfosCache.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "foundation/CharacterClasses.h"
#include "foundation/StringUtil.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "personal/name/OVPersonalReply.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITextField.h"

OVPersonalNameViewController::OVPersonalNameViewController() = default;

// Usable before the view is loaded. viewDidLoad sets up this same instance and replaces its text
// with the cached name.
const Ref<UITextField>& OVPersonalNameViewController::nameTextField() {
    if (!nameTextField_) nameTextField_ = New<UITextField>();
    return nameTextField_;
}

void OVPersonalNameViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("昵称");
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    Weak<OVPersonalNameViewController> weak = weakSelf<OVPersonalNameViewController>();
    // The page's navigation item holds the button, so the action captures the page weakly; a
    // strong capture would keep the page alive for good.
    auto save = New<UIBarButtonItem>("保存", UIBarButtonItemStyle::Plain, weak, [weak](UIBarButtonItem&) {
        if (auto self = weak.lock()) self->saveClick();
    });
    UIBarButtonItem_Gradient::setGradientTitle(*save);
    navigationItem()->setRightBarButtonItem(save);

    auto strip = New<UIView>();
    strip->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(strip);
    makeConstraints(strip, [&](ConstraintMaker& make) {
        make.left().right().equalTo(view());
        make.top().equalTo(view()).offset(30);
        make.height().equalTo(40);
    });
    const auto& field = nameTextField();
    field->setPlaceholder("最多" + std::to_string(kMaxNameLength) + "个字符，不能包含emoji");
    field->setFont(UIFont::systemFontOfSize(14));
    field->setTextColor(UIColor::blackColor());
    field->setAccessibilityLabel("昵称");
    field->setDelegate(Weak<UITextFieldDelegate>(selfRef<OVPersonalNameViewController>()));
    // The delegate method runs before a change and can just refuse it; this event comes after the
    // change and is where overlong text gets cut.
    field->addTarget(
        weak, [weak](UIControl& control, UIEvent*) {
            if (auto self = weak.lock()) self->textFieldDidChange(static_cast<UITextField&>(control));
        },
        UIControlEventEditingChanged);
    strip->addSubview(field);
    makeConstraints(field, [&](ConstraintMaker& make) {
        make.left().equalTo(strip).offset(10);
        make.right().equalTo(strip).offset(-10);
        make.top().bottom().equalTo(strip);
    });

    auto tip = New<UILabel>();
    tip->setText(kTipText);
    tip->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    tip->setFont(UIFont::systemFontOfSize(12));
    tip->setNumberOfLines(0);
    view()->addSubview(tip);
    makeConstraints(tip, [&](ConstraintMaker& make) {
        make.left().equalTo(view()).offset(10);
        make.right().equalTo(view()).offset(-10);
        make.top().equalTo(strip->layoutBottom()).offset(10);
        make.height().equalTo(30);
    });
    field->setText(OVPersonalInfosCache::instance()->userName());
}

void OVPersonalNameViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    keyboard_.turnOn();
}

void OVPersonalNameViewController::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    keyboard_.restore();
}

bool OVPersonalNameViewController::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange,
                                                                          const std::string& replacement) {
    // With the limit of 7, a field holding six units accepts a paste of any length, which
    // textFieldDidChange then cuts. At seven units outside the composing part, deletions alone
    // pass.
    return lengthRule_.allowsChange(field, replacement);
}

void OVPersonalNameViewController::textFieldDidChange(UITextField& field) { lengthRule_.applyAfterChange(field); }

// The first check that matches decides the text shown. Expects a trimmed name, since a space left
// at either end would be refused with kSpaceText. Length is not checked here; that is the field's
// rule.
std::string OVPersonalNameViewController::refusalOf(const std::string& name) {
    // A name of zero-width or blank characters alone shows nothing.
    if (NSString_OVUtil::isEmpty(name) || !str::hasVisibleCharacter(name)) return kEmptyText;
    if (str::hasSpace(name)) return kSpaceText;
    // Line breaks, tabs, NUL, direction overrides and characters that hide
    // in the text have no place in a name (a NUL one would not even be
    // stored whole); the community refuses them by the same rule.
    if (str::hasHiddenOrReorderingCharacter(name)) return kSensitiveText;
    // The placeholder promises it; the server's names cannot show them.
    if (OVStrUtil::stringContainsEmoji(name)) return kEmojiText;
    if (OVKeywordFilterUtil::sharedInstance()->isMatchSensitiveWord(name)) return kSensitiveText;
    // The shared filter matches nothing (it would cut words out of free
    // texts); a name is short, so it is held against the shipped list.
    if (auto words = OVKeywordFilterUtil::sharedInstance()->keywords()) {
        // Both sides are lowercased and a match anywhere in the name counts, so a listed "Abc"
        // also refuses "xABCx".
        const std::string folded = str::lowercase(name);
        for (const auto& word : *words) {
            // An empty entry has to be skipped: find returns 0 for an empty string, so it would
            // refuse every name.
            if (!word.empty() && folded.find(str::lowercase(word)) != std::string::npos) return kSensitiveText;
        }
    }
    return {};
}

void OVPersonalNameViewController::saveClick() {
    const auto& field = nameTextField();
    field->resignFirstResponder();
    // Outer spaces are dropped silently while inner ones are refused: " ab " goes on as "ab", but
    // "a b" ends in kSpaceText.
    const std::string name = str::trim(field->text());
    const std::string refusal = refusalOf(name);
    if (!refusal.empty()) {
        OVHudUtil::showText(refusal);
        return;
    }
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    // Counts of 0 to 2 give the free text, 3 and above the paid one; no user counts as 0. The
    // count only selects the wording here, nothing is charged.
    const std::int64_t renames = user ? user->nameTimes : 0;
    Weak<OVPersonalNameViewController> weak = weakSelf<OVPersonalNameViewController>();
    TapBlockDelegate::showAlert("", renames < kFreeRenames ? kFreeConfirmText : kPaidConfirmText, "取消",
                                {NSBundle_Orvyn::ovLocalizedString("confirm")}, [weak](std::size_t index) {
                                    // Index 1 is the confirm button; any other index leaves the
                                    // name as it was.
                                    if (index != 1) return;
                                    if (auto self = weak.lock()) self->modifyUserName();
                                });
}

// Does not repeat refusalOf, so a caller other than saveClick must check the name first.
void OVPersonalNameViewController::modifyUserName() {
    if (!OVPersonalReply::checkConnection()) return;
    const std::string name = str::trim(nameTextField()->text());
    ProgressHUD_OVAdd::showMessag("修改资料", view());
    Weak<OVPersonalNameViewController> weak = weakSelf<OVPersonalNameViewController>();
    OVPostApiClient::editPersonalName(
        name,
        [weak, name](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            const Value raw = OVPersonalReply::rawOf(reply);
            // A refusal leaves the count, the cache and the page untouched, so the user can
            // correct the name and save again.
            if (!OVPersonalReply::succeeded(raw)) {
                ProgressHUD_OVAdd::showError(OVPersonalReply::messageOr(raw, "修改失败"), self->view());
                return;
            }
            ProgressHUD_OVAdd::showSuccess("修改成功", self->view());
            // The server counts renames too; the next sign-in's count replaces this one.
            if (const auto& user = OVPostApiData::sharedInstance()->userInfo()) user->nameTimes += 1;
            // Written before the notifications and the callback, so that whoever reads the cache
            // in response finds the new name.
            OVPersonalInfosCache::instance()->setUserName(name);
            NSNotificationCenter::defaultCenter().post(messageTypeOfModifyPersonalInfo);
            NSNotificationCenter::defaultCenter().post(messageTypeOfModifyPersonalInfoEsportPossLogin);
            if (self->modifyNameSucceed_) self->modifyNameSucceed_(name);
            // The delay leaves the success message on screen for a moment. The page may be closed
            // meanwhile, hence the second lock and the navigation controller check.
            DispatchQueue::main()->after(0.5, [weak] {
                auto page = weak.lock();
                if (page && page->navigationController()) page->navigationController()->popViewControllerAnimated(true);
            });
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            ProgressHUD_OVAdd::showError("修改失败", self->view());
        });
}
