/*
 * Runs a three-section profile form whose rows show what the profile cache holds. Appearing draws
 * the cached values first and then asks the server; a good answer refreshes the cache, posts
 * messageTypeOfModifyPersonalInfo and reloads the table. Cells are built once per row, while their
 * values are written just before display, so a reload is enough to show new data. A picked avatar
 * is uploaded at once, whereas the signature waits in typedSign_ for the save button and is
 * dropped only after a successful save.
 */
#include "personal/info/OVPersonalInfosViewController.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/OVPersonalInfosCache.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "foundation/ValueAccess.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "personal/area/OVPersonalDefaultServerVC.h"
#include "personal/info/OVPersonalPhotoPicker.h"
#include "personal/info/OVPersonalProfileForm.h"
#include "personal/name/OVPersonalNameViewController.h"
#include "personal/name/OVPersonalReply.h"
#include "storage/NSBundle.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSIndexPath.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "widgets/OVGenderSheet.h"

OV_REGISTER_CLASS(OVPersonalInfosViewController);

namespace {
// The order is shared: these values index the titles array and heights_[1] and select the cases in
// the display and tap switches. A row inserted in one place must be inserted in all of them.
enum OVPersonalInfosRow : NSInteger { kInfosUidRow, kInfosNameRow, kInfosGenderRow, kInfosBirthdayRow, kInfosAreaRow };
}  // namespace

// One inner list per section and one height per row, so this table also fixes the counts: three
// sections with 1, 5 and 1 rows. The data source methods read it instead of holding numbers of
// their own.
OVPersonalInfosViewController::OVPersonalInfosViewController()
    : heights_{{90}, {44, 44, 44, 44, 44}, {80}} {}
OVPersonalInfosViewController::~OVPersonalInfosViewController() = default;

void OVPersonalInfosViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto localized = [](const char* key) { return NSBundle::mainBundle()->localizedString(key); };
    setTitle(localized("编辑个人资料"));
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));

    // Has to run before the footer is built, because the footer takes its width from tableView_
    // and is then attached to it.
    addTableView(UIColor::clearColor(), "0xe6e6e8");

    auto footer = New<UIView>(CGRect{0, 0, tableView_->bounds().width(), 40});
    auto save = UIButton::buttonWithType(UIButtonType::Custom);
    save->setTitle(localized("保存"), UIControlStateNormal);
    save->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    save->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    save->setBackgroundColor(UIColor_HexString::colorWithHexString("0x10628C"));
    // Half of the 40-point height set below, which gives the button fully round ends; change the
    // two together.
    save->layer()->setCornerRadius(20);
    // The button and the back item are held by the page's own views and navigation item, so a
    // strong capture in their handlers would keep the page alive through itself.
    Weak<OVPersonalInfosViewController> weak = weakSelf<OVPersonalInfosViewController>();
    save->addTarget(
        weak, [weak](UIControl&, UIEvent*) {
            if (auto page = weak.lock()) page->saveInfoAction();
        },
        UIControlEventTouchUpInside);
    footer->addSubview(save);
    // The side insets take 120 points off the footer: a 375-point table gives a button 255 points
    // wide.
    makeConstraints(save, [&](ConstraintMaker& make) {
        make.top().equalTo(footer);
        make.left().equalTo(footer).offset(60);
        make.right().equalTo(footer).offset(-60);
        make.height().equalTo(40);
    });
    tableView_->setTableFooterView(footer);

    auto back = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("navigationBar_back_image.png"),
                                     UIBarButtonItemStyle::Plain, weak, [weak](UIBarButtonItem&) {
                                         if (auto page = weak.lock()) page->customBackItemClicked();
                                     });
    back->setAccessibilityLabel("返回");
    navigationItem()->setLeftBarButtonItem(back);
}

// The reload comes first so that cached values are visible while the request is still running.
void OVPersonalInfosViewController::viewWillAppearOnce(bool animated) {
    OVBaseViewController::viewWillAppearOnce(animated);
    relaodTableView();
    getPersonalInfo();
}

// A presented navigation controller is dismissed as a whole; otherwise only this page is popped.
// Without a navigation controller nothing happens. Both the back item and a finished save end
// here.
void OVPersonalInfosViewController::customBackItemClicked() {
    auto nav = navigationController();
    if (nav && nav->presentingViewController()) {
        nav->dismissViewControllerAnimated(true);
    } else if (nav) {
        nav->popViewControllerAnimated(true);
    }
}

// An areaid of 0 counts as no area chosen, so a name still in the cache is not shown with it.
std::string OVPersonalInfosViewController::areaText() {
    auto cache = OVPersonalInfosCache::instance();
    return cache->areaid() != 0 ? cache->areaname() : std::string();
}

void OVPersonalInfosViewController::getPersonalInfo() {
    Weak<OVPersonalInfosViewController> weak = weakSelf<OVPersonalInfosViewController>();
    // loadProfile has already stored the answer when this block runs, so listeners of the
    // notification and the reload both see the new values.
    OVPersonalProfileForm::loadProfile(selfRef<UIViewController>(), [weak] {
        NSNotificationCenter::defaultCenter().post(messageTypeOfModifyPersonalInfo);
        if (auto page = weak.lock()) page->relaodTableView();
    });
}

// The base's fields are refilled before the table reloads, since the display callback reads those
// fields for most rows.
void OVPersonalInfosViewController::relaodTableView() {
    fillFromCache();
    if (tableView_) tableView_->reloadData();
}

NSInteger OVPersonalInfosViewController::numberOfSectionsInTableView(UITableView&) {
    return static_cast<NSInteger>(heights_.size());
}

NSInteger OVPersonalInfosViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section < 0 || section >= static_cast<NSInteger>(heights_.size())) return 0;
    return static_cast<NSInteger>(heights_[section].size());
}

std::optional<CGFloat> OVPersonalInfosViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                      const NSIndexPath& indexPath) {
    return heights_[indexPath.section()][indexPath.row()];
}

Ref<UITableViewCell> OVPersonalInfosViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& indexPath) {
    // Every row gets an identifier of its own, for example "cell13" for the birthday, so a
    // dequeued cell already has the right layout and is returned untouched. It also keeps
    // profileImgView_ and signTextField_ tied to the one cell that holds them. The scheme stays
    // unambiguous while section and row are single digits.
    const std::string identifier = "cell" + std::to_string(indexPath.section()) + std::to_string(indexPath.row());
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    if (cell) return cell;
    cell = New<UITableViewCell>(UITableViewCellStyle::Value1, identifier);
    cell->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
    cell->textLabel()->setTextColor(UIColor::blackColor());
    cell->detailTextLabel()->setFont(UIFont::systemFontOfSize(14));
    cell->detailTextLabel()->setTextColor(UIColor::blackColor());
    if (indexPath.section() == 0) {
        cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
        profileImgView_ = New<UIImageView>();
        profileImgView_->setContentMode(UIViewContentMode::ScaleAspectFill);
        // Half of the 50-point side makes the picture a circle; clipping is needed as well,
        // because aspect-fill can draw beyond the view's bounds.
        profileImgView_->layer()->setCornerRadius(25);
        profileImgView_->layer()->setBorderWidth(1);
        profileImgView_->layer()->setBorderColor(UIColor::blackColor());
        profileImgView_->setClipsToBounds(true);
        cell->contentView()->addSubview(profileImgView_);
        makeConstraints(profileImgView_, [&](ConstraintMaker& make) {
            make.left().equalTo(cell->contentView()).offset(15);
            make.centerY().equalTo(cell->contentView());
            make.width().height().equalTo(50);
        });
        OVPersonalProfileForm::loadAvatar(profileImgView_, photoUrl_);
    } else if (indexPath.section() == 1) {
        static const char* const titles[] = {"UID", "昵称", "性别", "生日", "默认区服"};
        cell->textLabel()->setText(titles[indexPath.row()]);
        if (indexPath.row() != kInfosUidRow) cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    } else {
        signTextField_ = addSignRow(*cell, 15);
    }
    return cell;
}

// Values are set here and not at creation because reused cells skip the building code; this is the
// step that makes a reload visible.
void OVPersonalInfosViewController::tableViewWillDisplayCell(UITableView&, UITableViewCell& cell,
                                                             const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) {
        cell.detailTextLabel()->setText("更改头像");
        return;
    }
    if (indexPath.section() == 2) {
        // typedSign_ being set matters, not its length: a signature the person has cleared is an
        // empty but present value, so the saved text does not come back on a reload.
        if (signTextField_) {
            signTextField_->setPlaceholder("来点正能量^_^");
            // What the person is typing outlives the reloads other pages cause.
            signTextField_->setText(typedSign_ ? *typedSign_ : signText_);
        }
        return;
    }
    std::string value;
    switch (indexPath.row()) {
        case kInfosUidRow: value = uidText(); break;
        case kInfosNameRow: value = serverName_; break;
        case kInfosGenderRow: value = genderText_; break;
        case kInfosBirthdayRow: value = birthdayText_; break;
        case kInfosAreaRow: value = areaText(); break;
        default: break;
    }
    cell.detailTextLabel()->setText(value);
}

void OVPersonalInfosViewController::tableViewDidSelectRowAtIndexPath(UITableView& table,
                                                                     const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section() == 0) {
        openPhotoSheet();
        return;
    }
    // The signature section has no tap action, as its text field takes the input directly. The UID
    // row reaches the default case below and stays read-only.
    if (indexPath.section() != 1) return;
    switch (indexPath.row()) {
        case kInfosNameRow: pushNameEditor(); break;
        case kInfosGenderRow: openGenderSheet(indexPath); break;
        case kInfosBirthdayRow: chooseBirthTap(); break;
        case kInfosAreaRow: pushDefaultServer(); break;
        default: break;
    }
}

// The order matters: uploadProfile takes the picture from the image view, so the new one must be
// placed there first.
void OVPersonalInfosViewController::imagePicked(const Ref<UIImage>& image) {
    if (profileImgView_) profileImgView_->setImage(image);
    uploadProfile();
}

// Returns silently when the avatar cell has not been built or holds no picture. After a successful
// upload the profile is read again, because the upload's outcome is only a yes or no and carries
// no new address.
void OVPersonalInfosViewController::uploadProfile() {
    if (!OVPersonalReply::checkConnection()) return;
    if (!profileImgView_ || !profileImgView_->image()) return;
    Weak<OVPersonalInfosViewController> weak = weakSelf<OVPersonalInfosViewController>();
    uploadAvatar(profileImgView_->image(), [weak](bool uploaded) {
        auto page = weak.lock();
        if (!page) return;
        if (!uploaded) {
            ProgressHUD_OVAdd::showError("上传失败", page->view());
            return;
        }
        ProgressHUD_OVAdd::showSuccess("上传成功", page->view());
        page->getPersonalProfilePhoto();
    });
}

void OVPersonalInfosViewController::getPersonalProfilePhoto() {
    OVPostApiClient::getPersonalInfoWithBlockSuccess(
        [](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            const Value raw = OVPersonalReply::rawOf(reply);
            const Value* data = objectForKey(raw, "data");
            if (!OVPersonalReply::succeeded(raw) || !data) return;
            // Only the photo address is taken from the answer; the other cached fields stay as
            // they are. The cache is set before the notification so that listeners read the new
            // address. A failed request changes nothing and shows nothing.
            OVPersonalInfosCache::instance()->setPhotoUrl(stringForKey(*data, "photourl"));
            NSNotificationCenter::defaultCenter().post(messageTypeOfModifyPersonalInfo);
        },
        nullptr);
}

void OVPersonalInfosViewController::chooseBirthTap() {
    // Names the birthday cell, row 3 of section 1, for the base's picker.
    pickBirthday(NSIndexPath::indexPathForRow(kInfosBirthdayRow, 1));
}

void OVPersonalInfosViewController::pushDefaultServer() {
    auto areas = New<OVPersonalDefaultServerVC>();
    Weak<OVPersonalInfosViewController> weak = weakSelf<OVPersonalInfosViewController>();
    // The name handed over is ignored: the reload makes areaText read the cache again.
    areas->modifyServerSucceed = [weak](const std::string&) {
        if (auto page = weak.lock()) page->relaodTableView();
    };
    if (auto nav = navigationController()) nav->pushViewController(areas, true);
}

void OVPersonalInfosViewController::textFieldDidChange(UITextField& field) {
    // Keeps the text as signRule_ leaves it, not the raw keystrokes, so a later reload puts the
    // same text back.
    typedSign_ = signRule_.applyAfterChange(field);
}

void OVPersonalInfosViewController::saveInfoAction() { modifyPersonalInfo(); }

// On success the typed text is dropped before the reload, otherwise the row would go on preferring
// it over the stored signature. A failed save leaves typedSign_ alone, so the person can try again
// with the same text.
void OVPersonalInfosViewController::modifyPersonalInfo() {
    if (!OVPersonalReply::checkConnection()) return;
    Weak<OVPersonalInfosViewController> weak = weakSelf<OVPersonalInfosViewController>();
    sendProfile([weak](bool saved) {
        auto page = weak.lock();
        if (!page || !saved) return;
        page->typedSign_.reset();
        page->relaodTableView();
        NSNotificationCenter::defaultCenter().post(messageTypeOfModifyPersonalInfo);
        // The page may be gone before the half second is over, so the delayed block locks the weak
        // reference again instead of holding the page.
        DispatchQueue::main()->after(0.5, [weak] {
            if (auto later = weak.lock()) later->customBackItemClicked();
        });
    });
}
