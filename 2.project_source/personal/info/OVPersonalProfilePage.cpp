/*
 * Holds an editable copy of the signed-in user's profile and runs the editors that change it.
 * fillFromCache loads the copy, the gender sheet and the birthday picker overwrite single fields
 * and refresh the table, and sendProfile sends gender, birthday and signature to the server and,
 * on a good answer, into the cache. The name and the avatar take separate paths, through the
 * pushed name editor and uploadAvatar. Callbacks hold the page weakly and do nothing once it is
 * gone.
 */
#include "personal/info/OVPersonalProfilePage.h"

#include "6_util/UIColor+HexString.h"
#include "community/OVPersonalInfosCache.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "foundation/ValueAccess.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "personal/info/OVPersonalPhotoPicker.h"
#include "personal/info/OVPersonalProfileForm.h"
#include "personal/name/OVPersonalNameViewController.h"
#include "personal/name/OVPersonalReply.h"
#include "uikit/NSIndexPath.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "widgets/OVGenderSheet.h"

OVPersonalProfilePage::OVPersonalProfilePage() = default;
OVPersonalProfilePage::~OVPersonalProfilePage() = default;

void OVPersonalProfilePage::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    keyboard_.turnOn();
}

void OVPersonalProfilePage::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    keyboard_.restore();
}

// Overwrites picks that have not been saved, so it belongs before editing starts or after a save.
// The gender text is derived from the code and must be set together with it, as openGenderSheet
// also does.
void OVPersonalProfilePage::fillFromCache() {
    auto cache = OVPersonalInfosCache::instance();
    serverName_ = cache->userName();
    genderType_ = cache->gender();
    genderText_ = OVPersonalProfileForm::genderText(genderType_);
    birthdayText_ = cache->birthday();
    photoUrl_ = cache->photoUrl();
    signText_ = cache->signText();
}

void OVPersonalProfilePage::addTableView(const Ref<UIColor>& background, const char* separator) {
    tableView_ = New<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setBackgroundColor(background);
    tableView_->setBackgroundView(nullptr);
    tableView_->setSeparatorColor(UIColor_HexString::colorWithHexString(separator));
    // The page owns the table, so the table gets it as a weak reference; a strong one would form a
    // cycle and neither would be freed.
    auto self = selfRef<OVPersonalProfilePage>();
    tableView_->setDataSource(Weak<UITableViewDataSource>(self));
    tableView_->setDelegate(Weak<UITableViewDelegate>(self));
    view()->addSubview(tableView_);
}

std::string OVPersonalProfilePage::uidText() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    // Without a signed-in user the row shows 0.
    return std::to_string(user ? user->uid : 0);
}

Ref<UITextField> OVPersonalProfilePage::addSignRow(UITableViewCell& cell, double labelLeft) {
    Weak<OVPersonalProfilePage> weak = weakSelf<OVPersonalProfilePage>();
    // The field is only returned: the caller has to store it in signTextField_, or sendProfile
    // falls back to signText_ and misses what was typed.
    return OVPersonalProfileForm::buildSignRow(cell, labelLeft,
                                               Weak<UITextFieldDelegate>(selfRef<OVPersonalProfilePage>()),
                                               [weak](UITextField& field) {
                                                   if (auto page = weak.lock()) page->textFieldDidChange(field);
                                               });
}

std::optional<CGFloat> OVPersonalProfilePage::tableViewHeightForFooterInSection(UITableView&, NSInteger) {
    return 15;
}

bool OVPersonalProfilePage::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange,
                                                                   const std::string& replacement) {
    // Looks at the length before the insertion, so at 69 of 70 units a paste of any size passes.
    // Cutting it back is left to the subclass's textFieldDidChange.
    return signRule_.allowsChange(field, replacement);
}

void OVPersonalProfilePage::openPhotoSheet() {
    Weak<OVPersonalProfilePage> weak = weakSelf<OVPersonalProfilePage>();
    // The member keeps the picker alive after this call returns, since its outcome arrives later.
    // As the page owns the picker, both callbacks capture the page weakly to avoid a cycle.
    photoPicker_ = New<OVPersonalPhotoPicker>(
        Weak<UIViewController>(selfRef<OVPersonalProfilePage>()),
        [weak](const Ref<UIImage>& image) {
            if (auto page = weak.lock()) page->imagePicked(image);
        },
        [weak] {
            if (auto page = weak.lock()) page->imagePickCancelled();
        });
    photoPicker_->showSheet();
}

void OVPersonalProfilePage::pushNameEditor() {
    auto editor = New<OVPersonalNameViewController>();
    Weak<OVPersonalProfilePage> weak = weakSelf<OVPersonalProfilePage>();
    // By the time this runs the editor has saved the name and written it to the cache, so just the
    // copy shown here needs updating.
    editor->setModifyNameSucceed([weak](const std::string& name) {
        auto page = weak.lock();
        if (!page) return;
        page->serverName_ = name;
        if (page->tableView_) page->tableView_->reloadData();
    });
    if (auto nav = navigationController()) nav->pushViewController(editor, true);
}

void OVPersonalProfilePage::openGenderSheet(std::optional<NSIndexPath> row) {
    auto sheet = New<OVGenderSheet>();
    Weak<OVPersonalProfilePage> weak = weakSelf<OVPersonalProfilePage>();
    // A pick changes the page's copy alone and reaches the server with the next sendProfile. The
    // fields are set before the table check, so the pick is kept even without a table.
    sheet->showWithCancelBlock([] {}, [weak, row](std::int64_t code) {
        auto page = weak.lock();
        if (!page) return;
        page->genderType_ = code;
        page->genderText_ = OVPersonalProfileForm::genderText(code);
        if (!page->tableView_) return;
        if (row) {
            page->tableView_->reloadRowsAtIndexPaths({*row}, UITableViewRowAnimation::Automatic);
        } else {
            page->tableView_->reloadData();
        }
    });
}

void OVPersonalProfilePage::pickBirthday(const NSIndexPath& row) {
    Weak<OVPersonalProfilePage> weak = weakSelf<OVPersonalProfilePage>();
    OVPersonalProfileForm::pickBirthday(birthdayText_, [weak, row](const std::string& day) {
        auto page = weak.lock();
        if (!page) return;
        page->birthdayText_ = day;
        if (page->tableView_) page->tableView_->reloadRowsAtIndexPaths({row}, UITableViewRowAnimation::Automatic);
    });
}

void OVPersonalProfilePage::uploadAvatar(const Ref<UIImage>& image, std::function<void(bool)> done) {
    if (!OVPersonalReply::checkConnection()) return;
    ProgressHUD_OVAdd::showMessag("上传头像", view());
    Weak<OVPersonalProfilePage> weak = weakSelf<OVPersonalProfilePage>();
    auto answered = [weak, done](bool uploaded) {
        auto page = weak.lock();
        if (!page) return;
        // Hidden before done runs: this removes every HUD on the view, and one put up by done,
        // such as sendProfile's, would go with it.
        ProgressHUD::hideAllHUDsForView(page->view(), true);
        if (done) done(uploaded);
    };
    OVPostApiClient::uploadPersonalProfile(
        UIImageJPEGRepresentation(image, 0.5),
        [answered](const Ref<HTTPRequestOperation>&, const Ref<NSObject>&) { answered(true); },
        [answered](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { answered(false); });
}

void OVPersonalProfilePage::sendProfile(std::function<void(bool)> after) {
    ProgressHUD_OVAdd::showMessag("修改资料", view());
    // Before the signature row is built there is no field, and the loaded signature is sent back
    // unchanged.
    const std::string sign = signTextField_ ? signTextField_->text() : signText_;
    Weak<OVPersonalProfilePage> weak = weakSelf<OVPersonalProfilePage>();
    OVPostApiClient::editPersonalInfoWithGender(
        genderType_, birthdayText_, sign, "",
        [weak, after](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            if (!page) return;
            ProgressHUD::hideAllHUDsForView(page->view(), true);
            const Value raw = OVPersonalReply::rawOf(reply);
            if (!OVPersonalReply::succeeded(raw)) {
                ProgressHUD_OVAdd::showError(OVPersonalReply::messageOr(raw, "修改失败"), page->view());
                if (after) after(false);
                return;
            }
            ProgressHUD_OVAdd::showSuccess("修改成功", page->view());
            // Stored before after(true), so a page that calls fillFromCache in after reads the
            // saved values.
            OVPersonalProfileForm::storeProfile(raw);
            if (after) after(true);
        },
        [weak, after](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto page = weak.lock();
            if (!page) return;
            ProgressHUD::hideAllHUDsForView(page->view(), true);
            ProgressHUD_OVAdd::showError("修改失败", page->view());
            if (after) after(false);
        });
}
