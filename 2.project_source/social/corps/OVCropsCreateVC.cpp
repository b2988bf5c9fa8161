/*
 * Runs the form that creates a team: logo, name and realm in the first section, introduction and
 * slogan in one section each, and a submit button in the table footer. The rows keep no lasting
 * state. Their callbacks write into members such as clanName_, introduce_, declare_, section_ and
 * logoUrl_, and commitInfo reads these when the button is tapped. createTeam then sends them, with
 * a progress display over the form's view. Closures kept by cells, button and pickers hold the
 * form weakly, since the form owns them directly or through its table.
 */
#include "social/corps/OVCropsCreateVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "8_db/staticData/OVDbStaticParamService.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "network/Reachability.h"
#include "personal/OVSettingItem.h"
#include "personal/contest/OVTrueSettingCell.h"
#include "social/corps/OVClanLogoCell.h"
#include "social/corps/OVCorpsLogoPicker.h"
#include "social/corps/OVCorpsLogoUploader.h"
#include "social/corps/OVCropsCreateCell.h"
#include "social/corps/OVCropsCreateSignCell.h"
#include "social/corps/OVLogoNameSettingVC.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITextView.h"
#include "userhome/follow/OVCustomBackItem.h"

OV_REGISTER_CLASS(OVCropsCreateVC);

namespace {
constexpr const char* kOVCropsCreateLogoId = "OVClanLogoCell";
constexpr const char* kOVCropsCreateRealmId = "OVCropsCreateCell";
// This identifier is not registered with the table, so a dequeue can give null and the name cell
// is built by hand.
constexpr const char* kOVCropsCreateNameId = "OVTrueSettingCell";
}  // namespace

OVCropsCreateVC::OVCropsCreateVC() = default;
OVCropsCreateVC::~OVCropsCreateVC() = default;

void OVCropsCreateVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("创建战队");
    tableView_ = New<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setBackgroundColor(UIColor_HexString::colorWithHexString("e2e2e2"));
    tableView_->setSeparatorColor(UIColor_HexString::colorWithHexString("e6e6e8"));
    tableView_->setKeyboardDismissMode(UIScrollViewKeyboardDismissMode::OnDrag);
    auto self = selfRef<OVCropsCreateVC>();
    tableView_->setDataSource(Weak<UITableViewDataSource>(self));
    tableView_->setDelegate(Weak<UITableViewDelegate>(self));
    // Logo and realm cells are registered, so a dequeue creates them when needed and their static
    // casts hold. Name and text cells are left out, because their titles are set once, at
    // creation.
    tableView_->registerClass<OVClanLogoCell>(kOVCropsCreateLogoId);
    tableView_->registerClass<OVCropsCreateCell>(kOVCropsCreateRealmId);
    view()->addSubview(tableView_);

    footerView_ = New<UIView>(CGRect{0, 0, view()->bounds().width(), kFooterHeight});
    footerView_->setBackgroundColor(UIColor_HexString::colorWithHexString("e2e2e2"));
    Weak<OVCropsCreateVC> weak = self;
    // The form holds the footer, the footer the button and the button this closure; a strong
    // reference to the form would close the cycle.
    addSubmitButton(footerView_, [weak] {
        if (auto form = weak.lock()) form->commitInfo();
    });
    tableView_->setTableFooterView(footerView_);
    queryForAreaInfo();
}

// The button keeps the action for as long as it lives, so the action must hold its owner weakly.
// An empty action makes a button that does nothing.
void OVCropsCreateVC::addSubmitButton(const Ref<UIView>& footer, std::function<void()> action) {
    auto submit = UIButton::buttonWithType(UIButtonType::Custom);
    submit->setTitle("提交", UIControlStateNormal);
    submit->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    submit->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    submit->setBackgroundColor(UIColor_HexString::colorWithHexString("4487c2"));
    submit->layer()->setCornerRadius(5);
    submit->addTarget(
        Weak<NSObject>(), [action = std::move(action)](UIControl&, UIEvent*) {
            if (action) action();
        },
        UIControlEventTouchUpInside);
    footer->addSubview(submit);
    makeConstraints(submit, [&](ConstraintMaker& make) {
        make.top().equalTo(footer).offset(25);
        make.left().equalTo(footer).offset(16);
        make.right().equalTo(footer).offset(-16);
        make.height().equalTo(42);
    });
}

void OVCropsCreateVC::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    // Paired with restore() in viewWillDisappear: covering the form with the name screen restores
    // the keyboard handling, and coming back turns it on again.
    keyboard_.turnOn();
}

void OVCropsCreateVC::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    keyboard_.restore();
}

void OVCropsCreateVC::queryForAreaInfo() {
    serverDict_ = OVDbStaticParamService::getServers();
    // Called before the table exists, this just stores the realms; the table reads them when it
    // first loads.
    if (tableView_) tableView_->reloadData();
}

double OVCropsCreateVC::getCellHeithtWithInfoDict(const std::map<std::string, std::string>& dict) const {
    return OVCropsCreateCell::getCellHeightWithServerDict(dict);
}

NSInteger OVCropsCreateVC::numberOfSectionsInTableView(UITableView&) { return 3; }

NSInteger OVCropsCreateVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    // Section 0 holds logo, name and realms; section 1 is the introduction and section 2 the
    // slogan. The height, cell and selection methods below depend on the same numbering and must
    // change together.
    return section == 0 ? 3 : 1;
}

std::optional<CGFloat> OVCropsCreateVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.section() > 0) return OVCropsCreateSignCell::cellHeight();
    switch (indexPath.row()) {
        case 0: return OVClanLogoCell::cellHeight();
        case 1: return 44;
        // The realm row grows with the number of realms: 5 realms give 188, as worked out in
        // OVCropsCreateCell.
        default: return getCellHeithtWithInfoDict(serverDict_);
    }
}

Ref<UITableViewCell> OVCropsCreateVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                     const NSIndexPath& indexPath) {
    Weak<OVCropsCreateVC> weak = weakSelf<OVCropsCreateVC>();
    if (indexPath.section() > 0) {
        const bool slogan = indexPath.section() == 2;
        // Each text section has its own identifier, "cell1" or "cell2". An introduction cell is
        // therefore not reused for the slogan, and the titles and the typed text stay with their
        // row.
        const std::string identifier = "cell" + std::to_string(indexPath.section());
        auto cell = std::dynamic_pointer_cast<OVCropsCreateSignCell>(table.dequeueReusableCellWithIdentifier(identifier));
        if (!cell) {
            cell = New<OVCropsCreateSignCell>(UITableViewCellStyle::Default, identifier);
            cell->signLabel()->setText(slogan ? "招募宣言" : "战队介绍");
            cell->placeLabel()->setText(slogan ? "请输入战队招募宣言,不得超过70字!" : "请输入战队简介,不得超过70字!");
            cell->textView()->setAccessibilityLabel(slogan ? "招募宣言" : "战队介绍");
        }
        cell->setEndEditing([weak, slogan](const std::string& text) {
            // slogan is copied into the closure and picks the member to write: section 2 fills
            // declare_, section 1 introduce_.
            if (auto form = weak.lock()) (slogan ? form->declare_ : form->introduce_) = text;
        });
        return cell;
    }
    if (indexPath.row() == 0) {
        auto cell = std::static_pointer_cast<OVClanLogoCell>(table.dequeueReusableCellWithIdentifier(kOVCropsCreateLogoId));
        cell->setAccessibilityLabel("战队LOGO");
        // Remembered weakly, so that a picked image can be shown in the row without keeping the
        // cell alive.
        logoCell_ = cell;
        return cell;
    }
    if (indexPath.row() == 1) {
        auto cell = std::dynamic_pointer_cast<OVTrueSettingCell>(table.dequeueReusableCellWithIdentifier(kOVCropsCreateNameId));
        if (!cell) {
            cell = New<OVTrueSettingCell>(UITableViewCellStyle::Default, kOVCropsCreateNameId);
            cell->setItem(OVSettingItem::itemWithTitle("战队名称:", "请输入战队名称", OVSettingItem::kReadOnly, true));
        }
        // Written on each pass, unlike the title, because the name changes when the naming screen
        // returns.
        cell->setInfo(clanName_);
        cell->setAccessibilityLabel("战队名称");
        return cell;
    }
    auto cell = std::static_pointer_cast<OVCropsCreateCell>(table.dequeueReusableCellWithIdentifier(kOVCropsCreateRealmId));
    cell->setTapForChooseArea([weak](std::int64_t key) {
        // The cell calls this for taps but not for the mark it sets itself, so section_ keeps its
        // earlier value until the user taps a realm.
        if (auto form = weak.lock()) form->section_ = key;
    });
    cell->setServerDict(serverDict_);
    return cell;
}

void OVCropsCreateVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section() != 0) return;
    if (indexPath.row() == 0) {
        // Ends any editing before the sheet appears, so the keyboard goes away and the text row
        // hands its text over.
        view()->endEditing(true);
        logoPicker()->showSheet();
    } else if (indexPath.row() == 1) {
        pushNameSetting();
    }
}

void OVCropsCreateVC::pushNameSetting() {
    // Without a navigation controller there is nowhere to push the naming screen, so the tap has
    // no effect.
    if (!navigationController()) return;
    auto naming = New<OVLogoNameSettingVC>();
    naming->setHidesBottomBarWhenPushed(true);
    Weak<OVCropsCreateVC> weak = weakSelf<OVCropsCreateVC>();
    naming->setSaveNameSucceed([weak](const std::string& name) {
        auto form = weak.lock();
        if (!form) return;
        form->clanName_ = name;
        // The reload makes the name row read clanName_ again; setting the member alone would not
        // change the row.
        form->tableView_->reloadData();
    });
    navigationController()->pushViewController(naming, true);
}

const Ref<OVCorpsLogoPicker>& OVCropsCreateVC::logoPicker() {
    // Created at the first tap on the logo row and kept for later ones. The picker gets the form
    // weakly, both as its controller and in its callback, because the form owns it.
    if (!logoPicker_) {
        Weak<OVCropsCreateVC> weak = weakSelf<OVCropsCreateVC>();
        logoPicker_ = New<OVCorpsLogoPicker>(Weak<UIViewController>(selfRef<UIViewController>()), true,
                                             [weak](const Ref<UIImage>& image) {
                                                 if (auto form = weak.lock()) form->usePickedImage(image);
                                             });
    }
    return logoPicker_;
}

void OVCropsCreateVC::usePickedImage(const Ref<UIImage>& image) {
    // Without a network the image is dropped before it is shown, so the row does not display a
    // logo that was not sent for upload.
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    // The row may be gone by now; the upload goes ahead in either case.
    if (auto cell = logoCell_.lock()) cell->setlogoImage(image);
    uploadLogoImage(image);
}

void OVCropsCreateVC::uploadLogoImage(const Ref<UIImage>& image) {
    Weak<OVCropsCreateVC> weak = weakSelf<OVCropsCreateVC>();
    OVCorpsLogoUploader::uploadForForm(image, view(), logoCell_, [weak](const std::string& address) {
        // logoUrl_ changes when the uploader delivers an address, not when the image is picked.
        if (auto form = weak.lock()) form->logoUrl_ = address;
    });
}

void OVCropsCreateVC::commitInfo() {
    // Ignores further taps while a request is running, so one form does not create two teams.
    if (submitting_) return;
    // Text rows still being edited hand their text over first.
    view()->endEditing(true);
    // The name is the one field checked here; introduction, slogan and logo address may be empty.
    if (clanName_.empty()) {
        OVHudUtil::showText("请输入战队名称");
        return;
    }
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    // Set after the checks, so a missing name or network leaves the form ready for another try.
    submitting_ = true;
    Weak<OVCropsCreateVC> weak = weakSelf<OVCropsCreateVC>();
    createTeam(
        selfRef<UIViewController>(), clanName_, introduce_, declare_, section_, logoUrl_,
        [weak] {
            auto form = weak.lock();
            if (!form) return;
            // The callback runs before the form goes back, while the form is still in place.
            if (form->createSuccess_) form->createSuccess_();
            OVCustomBackItem::goBack(*form);
        },
        [weak] {
            // Runs after success and failure alike, so a refused team can be corrected and
            // submitted again.
            if (auto form = weak.lock()) form->submitting_ = false;
        });
}

// Sends the request and reports in a fixed order: the progress display is removed, then finished
// runs, then the outcome is shown, and created follows on success alone. finished therefore runs
// for a refusal and a failed request too, and both callbacks may be empty.
void OVCropsCreateVC::createTeam(const Ref<UIViewController>& form, const std::string& name, const std::string& intro,
                                 const std::string& slogan, std::int64_t section, const std::string& logo,
                                 std::function<void()> created, std::function<void()> finished) {
    // The reply closures hold the view strongly, so the progress display is removed from the same
    // view even if the form has closed meanwhile.
    const Ref<UIView> host = form->view();
    ProgressHUD::showHUDAddedTo(host, true);
    OVMatchApiClient::crateTeamName(
        name, intro, slogan, section, logo,
        [host, created, finished](bool ok, const std::optional<std::string>& message,
                                  const std::optional<std::string>&) {
            ProgressHUD::hideHUDForView(host, true);
            if (finished) finished();
            if (!ok) {
                // A refusal shows the server's message, or the general text when it sends none.
                OVHudUtil::showText(message.value_or("创建战队失败"));
                return;
            }
            OVHudUtil::showText("创建战队成功");
            if (created) created();
        },
        [host, finished] {
            ProgressHUD::hideHUDForView(host, true);
            // Releases the form here as well; otherwise submitting_ would stay true after a failed
            // request and block further tries.
            if (finished) finished();
            OVHudUtil::showText("创建战队失败");
        });
}
