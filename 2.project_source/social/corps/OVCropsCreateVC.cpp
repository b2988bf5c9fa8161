#include "social/corps/OVCropsCreateVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "8_db/staticData/OVDbStaticParamService.h"
#include "apputil/OVHelper.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/api/OVMatchApiClient.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "network/Reachability.h"
#include "personal/OVSettingItem.h"
#include "personal/OVTrueSettingCell.h"
#include "social/corps/OVClanLogoCell.h"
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
#include "uikit/UIImagePickerController.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITextView.h"
#include "userhome/follow/OVCustomBackItem.h"
#include "widgets/OVPhotoSheet.h"

OV_REGISTER_CLASS(OVCropsCreateVC);

namespace {
constexpr const char* kOVCropsCreateLogoId = "OVClanLogoCell";
constexpr const char* kOVCropsCreateRealmId = "OVCropsCreateCell";
constexpr const char* kOVCropsCreateNameId = "OVTrueSettingCell";
constexpr const char* kOVCropsCreateThumbnail = "?imageView2/1/w/160/h/100";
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
    tableView_->registerClass<OVClanLogoCell>(kOVCropsCreateLogoId);
    tableView_->registerClass<OVCropsCreateCell>(kOVCropsCreateRealmId);
    view()->addSubview(tableView_);

    footerView_ = New<UIView>(CGRect{0, 0, view()->bounds().width(), kFooterHeight});
    footerView_->setBackgroundColor(UIColor_HexString::colorWithHexString("e2e2e2"));
    auto submit = UIButton::buttonWithType(UIButtonType::Custom);
    submit->setTitle("提交", UIControlStateNormal);
    submit->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    submit->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    submit->setBackgroundColor(UIColor_HexString::colorWithHexString("4487c2"));
    submit->layer()->setCornerRadius(5);
    Weak<OVCropsCreateVC> weak = self;
    submit->addTarget(
        weak, [weak](UIControl&, UIEvent*) {
            if (auto form = weak.lock()) form->commitInfo();
        },
        UIControlEventTouchUpInside);
    footerView_->addSubview(submit);
    makeConstraints(submit, [&](ConstraintMaker& make) {
        make.top().equalTo(footerView_).offset(25);
        make.left().equalTo(footerView_).offset(16);
        make.right().equalTo(footerView_).offset(-16);
        make.height().equalTo(42);
    });
    tableView_->setTableFooterView(footerView_);
    queryForAreaInfo();
}

void OVCropsCreateVC::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    keyboard_.turnOn();
}

void OVCropsCreateVC::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    keyboard_.restore();
}

void OVCropsCreateVC::queryForAreaInfo() {
    serverDict_ = OVDbStaticParamService::getServers();
    if (tableView_) tableView_->reloadData();
}

double OVCropsCreateVC::getCellHeithtWithInfoDict(const std::map<std::string, std::string>& dict) const {
    return OVCropsCreateCell::getCellHeightWithServerDict(dict);
}

NSInteger OVCropsCreateVC::numberOfSectionsInTableView(UITableView&) { return 3; }

NSInteger OVCropsCreateVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return section == 0 ? 3 : 1;
}

std::optional<CGFloat> OVCropsCreateVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.section() > 0) return OVCropsCreateSignCell::cellHeight();
    switch (indexPath.row()) {
        case 0: return OVClanLogoCell::cellHeight();
        case 1: return 44;
        default: return getCellHeithtWithInfoDict(serverDict_);
    }
}

Ref<UITableViewCell> OVCropsCreateVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                     const NSIndexPath& indexPath) {
    Weak<OVCropsCreateVC> weak = weakSelf<OVCropsCreateVC>();
    if (indexPath.section() > 0) {
        const bool slogan = indexPath.section() == 2;
        const std::string identifier = "cell" + std::to_string(indexPath.section());
        auto cell = std::dynamic_pointer_cast<OVCropsCreateSignCell>(table.dequeueReusableCellWithIdentifier(identifier));
        if (!cell) {
            cell = New<OVCropsCreateSignCell>(UITableViewCellStyle::Default, identifier);
            cell->signLabel()->setText(slogan ? "招募宣言" : "战队介绍");
            cell->placeLabel()->setText(slogan ? "请输入战队招募宣言,不得超过70字!" : "请输入战队简介,不得超过70字!");
            cell->textView()->setAccessibilityLabel(slogan ? "招募宣言" : "战队介绍");
        }
        cell->setEndEditing([weak, slogan](const std::string& text) {
            if (auto form = weak.lock()) (slogan ? form->declare_ : form->introduce_) = text;
        });
        return cell;
    }
    if (indexPath.row() == 0) {
        auto cell = std::static_pointer_cast<OVClanLogoCell>(table.dequeueReusableCellWithIdentifier(kOVCropsCreateLogoId));
        cell->setAccessibilityLabel("战队LOGO");
        logoCell_ = cell;
        return cell;
    }
    if (indexPath.row() == 1) {
        auto cell = std::dynamic_pointer_cast<OVTrueSettingCell>(table.dequeueReusableCellWithIdentifier(kOVCropsCreateNameId));
        if (!cell) {
            cell = New<OVTrueSettingCell>(UITableViewCellStyle::Default, kOVCropsCreateNameId);
            cell->setItem(OVSettingItem::itemWithTitle("战队名称:", "请输入战队名称", OVSettingItem::kReadOnly, true));
        }
        cell->setInfo(clanName_);
        cell->setAccessibilityLabel("战队名称");
        return cell;
    }
    auto cell = std::static_pointer_cast<OVCropsCreateCell>(table.dequeueReusableCellWithIdentifier(kOVCropsCreateRealmId));
    cell->setTapForChooseArea([weak](std::int64_t key) {
        if (auto form = weak.lock()) form->section_ = key;
    });
    cell->setServerDict(serverDict_);
    return cell;
}

void OVCropsCreateVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section() != 0) return;
    if (indexPath.row() == 0) {
        view()->endEditing(true);
        showPhotoSheet();
    } else if (indexPath.row() == 1) {
        pushNameSetting();
    }
}

void OVCropsCreateVC::pushNameSetting() {
    if (!navigationController()) return;
    auto naming = New<OVLogoNameSettingVC>();
    naming->setHidesBottomBarWhenPushed(true);
    Weak<OVCropsCreateVC> weak = weakSelf<OVCropsCreateVC>();
    naming->setSaveNameSucceed([weak](const std::string& name) {
        auto form = weak.lock();
        if (!form) return;
        form->clanName_ = name;
        form->tableView_->reloadData();
    });
    navigationController()->pushViewController(naming, true);
}

void OVCropsCreateVC::showPhotoSheet() {
    auto sheet = New<OVPhotoSheet>();
    Weak<OVCropsCreateVC> weak = weakSelf<OVCropsCreateVC>();
    sheet->showWithCancelBlock([] {}, [weak](std::int64_t code) {
        if (auto form = weak.lock()) form->openPicker(code == 0);
    });
}

void OVCropsCreateVC::openPicker(bool camera) {
    if (camera ? !OVHelper::checkCameraAuthorizationStatus() : !OVHelper::checkPhotoLibraryAuthorizationStatus()) return;
    const auto source = camera ? UIImagePickerControllerSourceType::Camera : UIImagePickerControllerSourceType::PhotoLibrary;
    if (!UIImagePickerController::isSourceTypeAvailable(source)) return;
    auto picker = New<UIImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    picker->setDelegate(Weak<UIImagePickerControllerDelegate>(selfRef<OVCropsCreateVC>()));
    presentViewController(picker, true);
}

void OVCropsCreateVC::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                         const MediaInfo& info) {
    const auto edited = info.find(UIImagePickerControllerEditedImage);
    picker.dismissViewControllerAnimated(true);
    if (edited != info.end() && edited->second) usePickedImage(edited->second);
}

void OVCropsCreateVC::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
}

void OVCropsCreateVC::usePickedImage(const Ref<UIImage>& image) {
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    if (auto cell = logoCell_.lock()) cell->setlogoImage(image);
    uploadLogoImage(image);
}

void OVCropsCreateVC::uploadLogoImage(const Ref<UIImage>& image) {
    ProgressHUD_OVAdd::showMessag("图片上传中", view());
    Weak<OVCropsCreateVC> weak = weakSelf<OVCropsCreateVC>();
    OVCorpsLogoUploader::upload(image, [weak](OVCorpsLogoUploader::Outcome outcome, const std::string& address) {
        auto form = weak.lock();
        if (!form) return;
        ProgressHUD::hideAllHUDsForView(form->view(), true);
        switch (outcome) {
            case OVCorpsLogoUploader::Outcome::Uploaded:
                form->logoUrl_ = address;
                if (auto cell = form->logoCell_.lock()) {
                    UIImageView_WebCache::setImageWithURL(cell->logoView(), address + kOVCropsCreateThumbnail,
                                                          cell->logoView()->image());
                }
                ProgressHUD_OVAdd::showSuccess("上传成功", form->view());
                break;
            case OVCorpsLogoUploader::Outcome::KeyRefused:
                break;
            case OVCorpsLogoUploader::Outcome::KeyFailed:
                ProgressHUD_OVAdd::showError("请检查网络", form->view());
                break;
            case OVCorpsLogoUploader::Outcome::UploadFailed:
                ProgressHUD_OVAdd::showError("上传失败", form->view());
                if (auto cell = form->logoCell_.lock()) cell->setlogoImage(nullptr);
                break;
        }
    });
}

void OVCropsCreateVC::commitInfo() {
    if (submitting_) return;
    // Text rows still being edited hand their text over first.
    view()->endEditing(true);
    if (clanName_.empty()) {
        OVHudUtil::showText("请输入战队名称");
        return;
    }
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    submitting_ = true;
    ProgressHUD::showHUDAddedTo(view(), true);
    auto self = selfRef<OVCropsCreateVC>();
    OVMatchApiClient::crateTeamName(
        clanName_, introduce_, declare_, section_, logoUrl_,
        [self](bool ok, const std::optional<std::string>& message, const std::optional<std::string>&) {
            self->submitting_ = false;
            ProgressHUD::hideHUDForView(self->view(), true);
            if (!ok) {
                OVHudUtil::showText(message.value_or("创建战队失败"));
                return;
            }
            OVHudUtil::showText("创建战队成功");
            if (self->createSuccess_) self->createSuccess_();
            OVCustomBackItem::goBack(*self);
        },
        [self] {
            self->submitting_ = false;
            ProgressHUD::hideHUDForView(self->view(), true);
            OVHudUtil::showText("创建战队失败");
        });
}
