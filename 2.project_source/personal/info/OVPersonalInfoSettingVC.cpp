/*
 * Runs the page for editing one's own profile: a section of tappable rows and a section with the
 * signature field. Values come from the shared OVPersonalInfosCache; relaodTableView takes them
 * over into the page and tableViewWillDisplayCell writes them into the rows. A newly picked avatar
 * stays pending on the page until a save. Saving uploads that avatar first if there is one, then
 * sends the profile, and only after success refreshes the table, updates the esports user
 * information and posts the notifications.
 */
#include "personal/info/OVPersonalInfoSettingVC.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/OVPersonalInfosCache.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "esports/api/OVMatchApiClient.h"
#include "forum/OVPostHelper.h"
#include "foundation/ValueAccess.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "personal/OVSettingItem.h"
#include "personal/area/OVPersonalDefaultServerVC.h"
#include "personal/form/OVSettingCell.h"
#include "personal/form/OVSettingGroup.h"
#include "personal/info/OVPersonalPhotoPicker.h"
#include "personal/info/OVPersonalProfileForm.h"
#include "personal/name/OVPersonalNameViewController.h"
#include "personal/name/OVPersonalReply.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSIndexPath.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "widgets/OVGenderSheet.h"

OV_REGISTER_CLASS(OVPersonalInfoSettingVC);

namespace {
// Row indexes within section 0. They must follow the order of the profile items in loadGroupItems:
// a row inserted there without a change here would put values, such as the birthday at row 4,
// beside the wrong title.
enum OVPersonalInfoSettingRow : NSInteger { kAvatarRow, kUidRow, kNameRow, kGenderRow, kBirthdayRow, kAreaRow };
}  // namespace

OVPersonalInfoSettingVC::OVPersonalInfoSettingVC() = default;
OVPersonalInfoSettingVC::~OVPersonalInfoSettingVC() = default;

void OVPersonalInfoSettingVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("编辑个人资料");
    // The table's sections, rows and heights are all read from dataArray_, so it is filled before
    // the table is added.
    loadGroupItems();

    addTableView(UIColor_HexString::colorWithHexString("0xe2e2e2"), "e6e6e8");

    // The button takes 5 points of offset and 40 of height, which leaves 5 of the 50 below it.
    footerView_ = New<UIView>(CGRect{0, 0, view()->bounds().width(), 50});
    saveBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    saveBtn_->setTitle("保存", UIControlStateNormal);
    saveBtn_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    saveBtn_->setBackgroundImage(UIImage_OVTinted::createImageWithColor(UIColor_HexString::colorWithHexString("0x4487c2")),
                                 UIControlStateNormal);
    saveBtn_->layer()->setCornerRadius(5);
    // Without clipping, the square background image would cover the rounded corners.
    saveBtn_->setClipsToBounds(true);
    // The page owns the button and the button keeps the handler, so a strong capture would keep
    // the page alive.
    Weak<OVPersonalInfoSettingVC> weak = weakSelf<OVPersonalInfoSettingVC>();
    saveBtn_->addTarget(
        weak, [weak](UIControl&, UIEvent*) {
            if (auto page = weak.lock()) page->saveClick();
        },
        UIControlEventTouchUpInside);
    footerView_->addSubview(saveBtn_);
    makeConstraints(saveBtn_, [&](ConstraintMaker& make) {
        make.top().equalTo(footerView_).offset(5);
        make.centerX().equalTo(footerView_);
        make.width().equalTo(140);
        make.height().equalTo(40);
    });
    tableView_->setTableFooterView(footerView_);

    getServerList();
    getPersonalInfo();
    // Shows what the cache already holds without waiting for the replies to the two requests
    // above.
    relaodTableView();
}

void OVPersonalInfoSettingVC::loadGroupItems() {
    Weak<OVPersonalInfoSettingVC> weak = weakSelf<OVPersonalInfoSettingVC>();
    auto item = [](const char* title, std::int64_t type, double height, std::function<void()> operation) {
        auto row = OVSettingItem::itemWithIcon("", title, type, height, true);
        row->operation = std::move(operation);
        return row;
    };
    // Turns a method without arguments into a row operation. The page owns the rows through
    // dataArray_, so the closure holds the page weakly; once the page is gone, the operation does
    // nothing.
    auto run = [weak](void (OVPersonalInfoSettingVC::*action)()) {
        return [weak, action] {
            if (auto page = weak.lock()) ((*page).*action)();
        };
    };
    auto profile = New<OVSettingGroup>();
    profile->items = {item("头像", 1, 90, run(&OVPersonalInfoSettingVC::openPhotoSheet)),
                      item("UID", 0, 44, nullptr),
                      item("昵称", 1, 44, run(&OVPersonalInfoSettingVC::pushNameEditor)),
                      item("性别", 1, 44, [weak] {
                          // openGenderSheet takes an argument, so run does not fit and the row
                          // gets its own closure.
                          if (auto page = weak.lock()) page->openGenderSheet(std::nullopt);
                      }),
                      item("生日", 1, 44, run(&OVPersonalInfoSettingVC::chooseBirthTap)),
                      item("默认区服", 1, 44, run(&OVPersonalInfoSettingVC::pushDefaultServer))};
    auto sign = New<OVSettingGroup>();
    // The title stays empty because the signature field fills this row, and without an operation a
    // tap on it does nothing.
    sign->items = {item("", 0, 80, nullptr)};
    dataArray_ = {profile, sign};
}

void OVPersonalInfoSettingVC::getServerList() {
    OVPostApiClient::getServerListWithSuccess(
        [](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            const Value raw = OVPersonalReply::rawOf(reply);
            const Value* data = objectForKey(raw, "data");
            // A failed reply, or one whose data is not an object, leaves the cached area list as
            // it was. A good one only updates the cache; the area name is looked up in it at the
            // next relaodTableView.
            if (OVPersonalReply::succeeded(raw) && data && data->is_object()) {
                OVPersonalInfosCache::instance()->setServerDic(*data);
            }
        },
        nullptr);
}

void OVPersonalInfoSettingVC::getPersonalInfo() {
    Weak<OVPersonalInfoSettingVC> weak = weakSelf<OVPersonalInfoSettingVC>();
    OVPersonalProfileForm::loadProfile(selfRef<UIViewController>(), [weak] {
        if (auto page = weak.lock()) page->relaodTableView();
    });
}

void OVPersonalInfoSettingVC::relaodTableView() {
    fillFromCache();
    auto cache = OVPersonalInfosCache::instance();
    areaName_.clear();
    const Value& servers = cache->serverDic();
    // The list is keyed by the area id as text: id 3 looks up "3". Id 0 skips both this lookup and
    // the fallback below, so the row stays blank.
    if (servers.is_object() && cache->areaid() != 0) {
        areaName_ = stringForKey(servers, std::to_string(cache->areaid()));
    }
    // Without the area list yet, the name the profile answer gave.
    if (areaName_.empty() && cache->areaid() != 0) areaName_ = cache->areaname();
    // While a picked image is pending, the stored avatar is not loaded over it. Before the avatar
    // cell exists there is no view to fill; the cell loads the avatar itself when it is made.
    if (profileImgView_ && !isSelectedImage_) OVPersonalProfileForm::loadAvatar(profileImgView_, photoUrl_);
    if (tableView_) tableView_->reloadData();
}

NSInteger OVPersonalInfoSettingVC::numberOfSectionsInTableView(UITableView&) {
    return static_cast<NSInteger>(dataArray_.size());
}

NSInteger OVPersonalInfoSettingVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section < 0 || section >= static_cast<NSInteger>(dataArray_.size())) return 0;
    return static_cast<NSInteger>(dataArray_[section]->items.size());
}

std::optional<CGFloat> OVPersonalInfoSettingVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                const NSIndexPath& indexPath) {
    // The index is not checked, so it must lie within the counts reported above. Section 0, row 0
    // gives 90 and section 1, row 0 gives 80.
    return dataArray_[indexPath.section()]->items[indexPath.row()]->cellHeight;
}

Ref<UITableViewCell> OVPersonalInfoSettingVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                             const NSIndexPath& indexPath) {
    // Each row has an identifier of its own, such as "cell05" for the area row and "cell10" for
    // the signature, so a cell is never reused for another row.
    const std::string identifier = "cell" + std::to_string(indexPath.section()) + std::to_string(indexPath.row());
    auto cell = std::dynamic_pointer_cast<OVSettingCell>(table.dequeueReusableCellWithIdentifier(identifier));
    // A reused cell already has its item and subviews; going on would add the avatar view or
    // signature field a second time. Values that change are therefore written in
    // tableViewWillDisplayCell, and a change to an item would not reach a cell already made.
    if (cell) return cell;
    cell = New<OVSettingCell>(UITableViewCellStyle::Value1, identifier);
    cell->setItem(dataArray_[indexPath.section()]->items[indexPath.row()]);
    if (indexPath.section() == 0 && indexPath.row() == kAvatarRow) {
        profileImgView_ = New<UIImageView>();
        profileImgView_->setContentMode(UIViewContentMode::ScaleAspectFill);
        // Half of the 60-point side set below, which makes the avatar a circle.
        profileImgView_->layer()->setCornerRadius(30);
        profileImgView_->layer()->setBorderWidth(1);
        profileImgView_->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0x000000"));
        profileImgView_->setClipsToBounds(true);
        profileImgView_->setAccessibilityLabel("头像");
        cell->contentView()->addSubview(profileImgView_);
        makeConstraints(profileImgView_, [&](ConstraintMaker& make) {
            make.right().equalTo(cell->contentView()).offset(-15);
            make.centerY().equalTo(cell->contentView());
            make.width().height().equalTo(60);
        });
        // The cell may be made after an image was picked; the pending image then takes precedence
        // over the stored one.
        if (photoImage_ && isSelectedImage_) {
            profileImgView_->setImage(photoImage_);
        } else {
            OVPersonalProfileForm::loadAvatar(profileImgView_, photoUrl_);
        }
    } else if (indexPath.section() == 1) {
        signTextField_ = addSignRow(*cell, 18);
    }
    return cell;
}

void OVPersonalInfoSettingVC::tableViewWillDisplayCell(UITableView&, UITableViewCell& cell,
                                                       const NSIndexPath& indexPath) {
    if (indexPath.section() == 1) {
        // Text is put back from signText_ at each display, so a table reload keeps what was typed.
        if (signTextField_) {
            signTextField_->setPlaceholder(kSignPlaceholder);
            signTextField_->setText(signText_);
        }
        // Row numbers below belong to section 0 only, so the signature section must leave before
        // the switch.
        return;
    }
    std::string value;
    switch (indexPath.row()) {
        case kUidRow: value = uidText(); break;
        case kNameRow: value = serverName_; break;
        case kGenderRow: value = genderText_; break;
        case kBirthdayRow: value = birthdayText_; break;
        case kAreaRow: value = areaName_; break;
        default: break;
    }
    // The avatar row falls to the default case and gets an empty text. The label exists because
    // the cells are made with the Value1 style.
    cell.detailTextLabel()->setText(value);
}

void OVPersonalInfoSettingVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto& item = dataArray_[indexPath.section()]->items[indexPath.row()];
    // The UID and signature rows carry no operation, so tapping them only clears the selection.
    if (item->operation) item->operation();
}

// Shows the image at once but sends nothing; the flag makes the next saveClick upload it and keeps
// relaodTableView from replacing it. If the avatar cell is not made yet, it picks up photoImage_
// later.
void OVPersonalInfoSettingVC::imagePicked(const Ref<UIImage>& image) {
    if (profileImgView_) profileImgView_->setImage(image);
    photoImage_ = image;
    isSelectedImage_ = true;
}

// The avatar view still shows an earlier pick, so that pick stays pending.
void OVPersonalInfoSettingVC::imagePickCancelled() {}

void OVPersonalInfoSettingVC::chooseBirthTap() { pickBirthday(NSIndexPath::indexPathForRow(kBirthdayRow, 0)); }

void OVPersonalInfoSettingVC::pushDefaultServer() {
    auto areas = New<OVPersonalDefaultServerVC>();
    Weak<OVPersonalInfoSettingVC> weak = weakSelf<OVPersonalInfoSettingVC>();
    areas->modifyServerSucceed = [weak](const std::string& name) {
        auto page = weak.lock();
        if (!page) return;
        // The new name is set directly and the table only redrawn; relaodTableView would clear it
        // and derive the name from the cache again.
        page->areaName_ = name;
        if (page->tableView_) page->tableView_->reloadData();
    };
    if (auto nav = navigationController()) nav->pushViewController(areas, true);
}

// Keeps the text that signRule_ returns for the field, which is what tableViewWillDisplayCell
// later restores.
void OVPersonalInfoSettingVC::textFieldDidChange(UITextField& field) { signText_ = signRule_.applyAfterChange(field); }

void OVPersonalInfoSettingVC::saveClick() {
    if (!OVPersonalReply::checkConnection()) return;
    // Without a pending pick there is nothing to upload, and the profile is sent straight away.
    if (!isSelectedImage_) {
        applyForChangeInfomation();
        return;
    }
    Weak<OVPersonalInfoSettingVC> weak = weakSelf<OVPersonalInfoSettingVC>();
    uploadProfile([weak](bool uploaded) {
        auto page = weak.lock();
        if (!page) return;
        if (uploaded) {
            page->applyForChangeInfomation();
        } else {
            // The profile is not sent after a failed upload. isSelectedImage_ stays true, so the
            // next save tries the upload again.
            ProgressHUD_OVAdd::showError("上传失败", page->view());
        }
    });
}

void OVPersonalInfoSettingVC::uploadProfile(std::function<void(bool)> done) {
    // photoImage_ is the image stored by imagePicked, which sets it before raising the flag that
    // leads here.
    uploadAvatar(photoImage_, std::move(done));
}

void OVPersonalInfoSettingVC::applyForChangeInfomation() {
    Weak<OVPersonalInfoSettingVC> weak = weakSelf<OVPersonalInfoSettingVC>();
    sendProfile([weak](bool saved) {
        auto page = weak.lock();
        if (!page) return;
        // Read before the flag is cleared, since the choice of the second notification below
        // depends on it.
        const bool newAvatar = page->isSelectedImage_;
        // Cleared before relaodTableView, which would otherwise skip loading the avatar from
        // photoUrl_. This happens on a failed save too.
        page->isSelectedImage_ = false;
        if (!saved) return;
        page->view()->endEditing(true);
        page->relaodTableView();
        page->applyForUpdateEsportUserInfo();
        NSNotificationCenter::defaultCenter().post(messageTypeOfModifyPersonalInfo);
        if (newAvatar) NSNotificationCenter::defaultCenter().post(messageTypeOfModifyPersonalInfoEsportPossLogin);
    });
}

void OVPersonalInfoSettingVC::applyForUpdateEsportUserInfo() {
    auto cache = OVPersonalInfosCache::instance();
    // Avatar, name, birthday and signature come from the cache, while the gender comes from the
    // page's own genderType_. The birthday text is converted to a whole number for the call. Both
    // callbacks are empty, so the outcome changes nothing on the page and the notifications do not
    // wait for it.
    OVMatchApiClient::applyForUpdateUserInformationWithAvatar(
        cache->photoUrl(), cache->userName(), genderType_,
        static_cast<std::int64_t>(OVPostHelper::birthdayTimeWithTimeStr(cache->birthday())), cache->signText(),
        [](const std::optional<std::string>&, bool) {}, [] {});
}
