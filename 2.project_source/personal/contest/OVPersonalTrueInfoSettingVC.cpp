/*
 * Shows and edits the player's contest details in a form table and saves them to the match server.
 * A load puts the profile into the shared OVPostApiData cache, reloadTableView copies it into the
 * page's own fields, and tableViewWillDisplayCell writes those into the rows. Edits flow back
 * through fieldEnded and the picker closures, which also set the change flags. saveClick checks
 * the values, sends them, loads the profile again and closes the page. A student card picture is
 * uploaded separately, and the save sends its address. fromType, isCompleteInfo and schoolInfo
 * have to be set before the view loads.
 */
#include "personal/contest/OVPersonalTrueInfoSettingVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/NSString+OVUtil.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUserModelDataRsp.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "gamedata/browser/picker/OVAdeptHeroVC.h"
#include "gamedata/browser/picker/OVAdeptPositionVC.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "network/upload/UploadManager.h"
#include "personal/OVSettingItem.h"
#include "community/OVObjectKey.h"
#include "personal/contest/OVCertificateCell.h"
#include "personal/contest/OVSMSView.h"
#include "personal/contest/OVTrueSettingCell.h"
#include "personal/contest/OVUniversityPickerVC.h"
#include "personal/form/OVSettingGroup.h"
#include "personal/info/OVPersonalPhotoPicker.h"
#include "personal/name/OVPersonalReply.h"
#include "session/OVAppConstant.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/RefreshHeader.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView+Refresh.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "list/OVRefreshHeader.h"

OV_REGISTER_CLASS(OVPersonalTrueInfoSettingVC);

namespace {
// The values are row numbers and also indexes into the group's items, so this order has to match
// the list in loadGroupItems: kTrueUniRow is 4, and items[4] is the university.
enum OVTrueInfoRow : NSInteger { kTrueNameRow, kTrueZkRow, kTruePhoneRow, kTrueIdRow, kTrueUniRow, kTruePosRow, kTrueHeroRow };
constexpr const char* kTrueSettingCellId = "OVTrueSettingCell";
constexpr const char* kCertificateCellId = "OVCertificateCell";

// An empty text gives an empty list, so a profile without heroes or positions yields no entries;
// "a,b" gives two.
std::vector<std::string> trueInfoSplit(const std::string& text) {
    if (text.empty()) return {};
    return str::components(text, ",");
}

// The separator goes in front of a part once there is text before it: {"a", "b"} with "," gives
// "a,b", one part gives itself, an empty list gives "". The rows join with "、" for reading,
// saveClick with ",", the mark trueInfoSplit cuts at.
std::string trueInfoJoin(const std::vector<std::string>& parts, const std::string& separator) {
    std::string joined;
    for (const auto& part : parts) joined += (joined.empty() ? "" : separator) + part;
    return joined;
}
}  // namespace

OVPersonalTrueInfoSettingVC::OVPersonalTrueInfoSettingVC() = default;
OVPersonalTrueInfoSettingVC::~OVPersonalTrueInfoSettingVC() = default;

Ref<OVPersonalTrueInfoSettingVC> OVPersonalTrueInfoSettingVC::getCompleteViewControllerWithSchoolInfo(
    const Value& school) {
    auto page = New<OVPersonalTrueInfoSettingVC>();
    auto model = New<OVEsportUniversityModel>();
    model->name = stringForKey(school, "name");
    model->universityId = stringForKey(school, "_id");
    // With isCompleteInfo set, reloadTableView takes this school in place of the profile's
    // university, so it shows in the row and its id goes out with the save.
    page->schoolInfo = model;
    page->isCompleteInfo = true;
    return page;
}

// A type without a text gives nullopt, which leaves the tip as it is. Type 0 must keep its text:
// viewDidLoad dereferences that result without a test.
std::optional<std::string> OVPersonalTrueInfoSettingVC::tipOfFromType(std::uint64_t type) {
    switch (type) {
        case 0: return "标注*号为必填项，若参加高校赛事请务必选择所在高校!";
        case 1: return "当前赛事类型为:高校赛，以下标注*号为必填项。";
        case 2: return "当前赛事类型为:城际赛，以下标注*号为必填项。";
        default: return std::nullopt;
    }
}

void OVPersonalTrueInfoSettingVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("编辑参赛资料");
    // Comes before the table gets its data source, because the row methods index dataArray_[0]
    // without a size check. It also reads fromType, so a later change of that field does not reach
    // the items.
    loadGroupItems();

    tableView_ = New<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    tableView_->setSeparatorColor(UIColor_HexString::colorWithHexString("e6e6e8"));
    tableView_->setKeyboardDismissMode(UIScrollViewKeyboardDismissMode::OnDrag);
    auto self = selfRef<OVPersonalTrueInfoSettingVC>();
    tableView_->setDataSource(Weak<UITableViewDataSource>(self));
    tableView_->setDelegate(Weak<UITableViewDelegate>(self));
    view()->addSubview(tableView_);

    const CGFloat width = UIScreen::mainScreen()->bounds().width();
    footerView_ = New<UIView>(CGRect{0, 0, width, 108});
    footerView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    auto save = UIButton::buttonWithType(UIButtonType::Custom);
    save->setTitle("保存", UIControlStateNormal);
    save->setTitleColor(UIColor_HexString::colorWithHexString("ffffff"), UIControlStateNormal);
    save->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    save->setBackgroundColor(UIColor_HexString::colorWithHexString("0x4487c2"));
    save->layer()->setCornerRadius(5);
    // The page owns the table, which holds the button and the refresh header through its views;
    // their closures take the page weakly to avoid a cycle.
    Weak<OVPersonalTrueInfoSettingVC> weak = self;
    save->addTarget(
        weak, [weak](UIControl&, UIEvent*) {
            if (auto page = weak.lock()) page->saveClick();
        },
        UIControlEventTouchUpInside);
    footerView_->addSubview(save);
    makeConstraints(save, [&](ConstraintMaker& make) {
        // In the footer of 108 the button's top edge lies at 108 - 38 - 42 = 28.
        make.left().equalTo(footerView_).offset(16);
        make.right().equalTo(footerView_).offset(-16);
        make.height().equalTo(42);
        make.bottom().equalTo(footerView_).offset(-38);
    });
    tableView_->setTableFooterView(footerView_);

    headerTipView_ = New<UIView>(CGRect{0, 0, width, 35});
    headerTipView_->setBackgroundColor(UIColor::clearColor());
    auto strip = New<UIView>();
    strip->setBackgroundColor(UIColor::whiteColor());
    headerTipView_->addSubview(strip);
    makeConstraints(strip, [&](ConstraintMaker& make) {
        // The strip starts 6 below the top, so 29 of the header's 35 points are white and the
        // table's colour shows through above them.
        make.top().equalTo(headerTipView_).offset(6);
        make.left().right().bottom().equalTo(headerTipView_);
    });
    tipLabel_ = New<UILabel>();
    tipLabel_->setFont(UIFont::systemFontOfSize(12));
    tipLabel_->setTextColor(UIColor_HexString::colorWithHexString("ff0000"));
    tipLabel_->setNumberOfLines(0);
    tipLabel_->setText(*tipOfFromType(0));
    strip->addSubview(tipLabel_);
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(strip);
        make.left().equalTo(strip).offset(8);
        make.right().equalTo(strip).offset(-8);
    });
    auto line = New<UIView>();
    line->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe0e0e0"));
    strip->addSubview(line);
    makeConstraints(line, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(strip);
        make.height().equalTo(2);
    });
    tableView_->setTableHeaderView(headerTipView_);

    tableView_->registerClass<OVTrueSettingCell>(kTrueSettingCellId);
    tableView_->registerClass<OVCertificateCell>(kCertificateCellId);
    // Needs tipLabel_, so it comes after the header is built; it replaces the type 0 text when
    // fromType is 1 or 2.
    modifyInfoWithFromType(fromType);

    auto header = OVRefreshHeader::headerWithRefreshingBlock([weak] {
        auto page = weak.lock();
        if (!page) return;
        // The rows are filled from the cache only once the answer has been handled. The inner
        // closure locks the page again, since it may have gone while the request ran.
        page->applyForGetUserInformationWithCompleteBlock([weak] {
            if (auto loaded = weak.lock()) loaded->reloadTableView();
        });
    });
    UIScrollView_Refresh::setHeader(*tableView_, header);
    // Starts the first load the same way a pull does. The header has to be attached before this,
    // because the answer ends the refresh through the table's header.
    header->beginRefreshing();
}

void OVPersonalTrueInfoSettingVC::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    // Paired with the restore in viewWillDisappear, so the two also run when a picker covers this
    // page and when the user comes back.
    keyboard_.turnOn();
}

void OVPersonalTrueInfoSettingVC::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    keyboard_.restore();
}

void OVPersonalTrueInfoSettingVC::modifyInfoWithFromType(std::uint64_t type) {
    if (auto tip = tipOfFromType(type); tip && tipLabel_) tipLabel_->setText(*tip);
}

void OVPersonalTrueInfoSettingVC::loadGroupItems() {
    Weak<OVPersonalTrueInfoSettingVC> weak = weakSelf<OVPersonalTrueInfoSettingVC>();
    // Turns a member function into an item's operation. The page owns the items through
    // dataArray_, so the closure holds it weakly and does nothing once it is gone.
    auto run = [weak](void (OVPersonalTrueInfoSettingVC::*action)()) {
        return [weak, action] {
            if (auto page = weak.lock()) ((*page).*action)();
        };
    };
    auto group = New<OVSettingGroup>();
    // Listed in OVTrueInfoRow order. The university's last argument becomes false for fromType 1,
    // the type for which saveClick insists on a university id.
    group->items = {
        OVSettingItem::itemWithTitle("真实姓名:", "请填写你的真实姓名", 0, false),
        OVSettingItem::itemWithTitle("联系ZK:  ", "请填写你的联系ZK", 0, false),
        OVSettingItem::itemWithTitle("联系电话:", "请填写你的联系电话", 0, false),
        OVSettingItem::itemWithTitle("身份证号:", "请输入您的身份证", 0, false),
        OVSettingItem::itemWithTitle("所在高校:", "选择你所在的高校", 1, fromType != 1),
        OVSettingItem::itemWithTitle("擅长位置:", "请选择你擅长的位置", 1, true),
        OVSettingItem::itemWithTitle("擅长英雄:", "请选择你擅长的英雄", 1, true),
    };
    group->items[kTrueUniRow]->operation = run(&OVPersonalTrueInfoSettingVC::pushUniversityPicker);
    group->items[kTruePosRow]->operation = run(&OVPersonalTrueInfoSettingVC::pushPositionPicker);
    group->items[kTrueHeroRow]->operation = run(&OVPersonalTrueInfoSettingVC::pushHeroPicker);
    dataArray_ = {group};
}

// Loads the profile into the shared cache and runs complete after a reply, whether or not the
// reply was good or the page still exists. A failed request does not run it, so then the rows are
// not reloaded and no change is posted; the hud and the refresh header are ended in both cases.
// Without a signed-in user the request goes out with uid 0.
void OVPersonalTrueInfoSettingVC::applyForGetUserInformationWithCompleteBlock(std::function<void()> complete) {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    const std::int64_t uid = user ? user->uid : 0;
    const std::string token = OVMatchApiClient::getTokenForEsportWithUid(uid);
    ProgressHUD::showHUDAddedTo(view(), true);
    Weak<OVPersonalTrueInfoSettingVC> weak = weakSelf<OVPersonalTrueInfoSettingVC>();
    // The request keeps the page's work alive: a load after a save may end
    // after the page left and still posts the change.
    OVMatchApiClient::queryEsportUserInfoWithToken(
        token, uid,
        [weak, complete](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // A null reply or one of another type casts to null. The cached profile is replaced
            // only by a good answer that holds a user, so a refused load keeps the earlier one.
            auto answer = std::dynamic_pointer_cast<OVEsportUserModelRsp>(reply);
            if (answer && answer->isGood() && answer->data && answer->data->user) {
                OVPostApiData::sharedInstance()->setEsportUserInfo(answer->data->user);
            }
            if (auto page = weak.lock()) {
                ProgressHUD::hideHUDForView(page->view(), true);
                UIScrollView_Refresh::header(*page->tableView_)->endRefreshing();
            }
            // Stands outside the page test on purpose: after a save the page closes half a second
            // later, and the post must still go out if the answer comes after that.
            if (complete) complete();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto page = weak.lock();
            if (!page) return;
            ProgressHUD::hideHUDForView(page->view(), true);
            UIScrollView_Refresh::header(*page->tableView_)->endRefreshing();
        });
}

// Copies the cached profile over the values the page holds, then redraws. Without a profile the
// text fields and lists stay as they are, while the university becomes schoolInfo or null,
// depending on isCompleteInfo.
void OVPersonalTrueInfoSettingVC::reloadTableView() {
    const auto& profile = OVPostApiData::sharedInstance()->esportUserInfo();
    university_ = isCompleteInfo ? schoolInfo : (profile ? profile->university : nullptr);
    if (profile) {
        realName_ = profile->realName;
        zk_ = profile->zk;
        phone_ = profile->telephone;
        idNumber_ = profile->idNumber;
        adepetHeros_ = trueInfoSplit(profile->adeptHero);
        adeptPosions_ = trueInfoSplit(profile->adeptPosition);
    }
    if (tableView_) tableView_->reloadData();
}

const Ref<OVSMSView>& OVPersonalTrueInfoSettingVC::smsView() {
    if (!smsView_) smsView_ = New<OVSMSView>();
    return smsView_;
}

NSInteger OVPersonalTrueInfoSettingVC::numberOfSectionsInTableView(UITableView&) {
    // One section for the single group, and a second for the certificate row when it is shown, so
    // section 1 means the certificate in all the table methods.
    return static_cast<NSInteger>(dataArray_.size()) + (showsCertificate() ? 1 : 0);
}

NSInteger OVPersonalTrueInfoSettingVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section == 0) return static_cast<NSInteger>(dataArray_[0]->items.size());
    return section == 1 && showsCertificate() ? 1 : 0;
}

std::optional<CGFloat> OVPersonalTrueInfoSettingVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                    const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) return 40;
    // The same 130 as OVCertificateCell::kStudentCardHeight, the height for the layout with the
    // student card alone; the identity slots would need 275.
    return indexPath.section() == 1 ? 130 : 0;
}

Ref<UITableViewCell> OVPersonalTrueInfoSettingVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& indexPath) {
    if (indexPath.section() == 1) {
        auto cell = std::dynamic_pointer_cast<OVCertificateCell>(table.dequeueReusableCellWithIdentifier(kCertificateCellId));
        // Set on each dequeue, so a reload after a picture was chosen or deleted is enough to
        // bring the slot up to date.
        cell->setDelegate(weakSelf<OVPersonalTrueInfoSettingVC>());
        cell->setImageDict(imagesDict_);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<OVTrueSettingCell>(table.dequeueReusableCellWithIdentifier(kTrueSettingCellId));
    cell->setItem(dataArray_[0]->items[indexPath.row()]);
    // The page remembers the four typed fields weakly. fieldEnded finds the row by comparing
    // addresses with them, and saveClick reads their live text, so a new text row needs a field, a
    // case here and a branch there. The three picker rows need none, as their values come from
    // closures.
    const auto& field = cell->infoTextField();
    switch (indexPath.row()) {
        case kTrueNameRow: nameTextField_ = field; break;
        case kTrueZkRow: zkTextField_ = field; field->setKeyboardType(UIKeyboardType::NumberPad); break;
        case kTruePhoneRow: phoneTextField_ = field; field->setKeyboardType(UIKeyboardType::NumberPad); break;
        case kTrueIdRow: idCardTextField_ = field; break;
        default: break;
    }
    Weak<OVPersonalTrueInfoSettingVC> weak = weakSelf<OVPersonalTrueInfoSettingVC>();
    cell->textFieldEndEditingBlock = [weak](UITextField& ended) {
        if (auto page = weak.lock()) page->fieldEnded(ended);
    };
    return cell;
}

// Writes the page's values into a row just before it shows. Since the rows draw on these fields
// and not on old cell text, reloading a row is what brings back the last accepted value. Picker
// rows use setInfo, and a null university gives an empty text.
void OVPersonalTrueInfoSettingVC::tableViewWillDisplayCell(UITableView&, UITableViewCell& cell,
                                                           const NSIndexPath& indexPath) {
    auto* row = dynamic_cast<OVTrueSettingCell*>(&cell);
    if (!row || indexPath.section() != 0) return;
    switch (indexPath.row()) {
        case kTrueNameRow: row->setTextOfInfoTextField(realName_); break;
        case kTrueZkRow: row->setTextOfInfoTextField(zk_); break;
        case kTruePhoneRow: row->setTextOfInfoTextField(phone_); break;
        case kTrueIdRow: row->setTextOfInfoTextField(idNumber_); break;
        case kTrueUniRow: row->setInfo(university_ ? university_->name : std::string()); break;
        case kTruePosRow: row->setInfo(trueInfoJoin(adeptPosions_, "、")); break;
        case kTrueHeroRow: row->setInfo(trueInfoJoin(adepetHeros_, "、")); break;
        default: break;
    }
}

// Takes over a typed value when editing ends. Name and id number are stored as typed; the ZK and
// phone texts are stored only if empty or valid. Otherwise the user gets an alert and the old
// value stays: with "A" stored and "B" refused, the reload below shows "A" again.
void OVPersonalTrueInfoSettingVC::fieldEnded(UITextField& field) {
    const std::string text = field.text();
    // Stays -1 for a field that is none of the four, so nothing is reloaded.
    NSInteger row = -1;
    if (&field == nameTextField_.lock().get()) {
        row = kTrueNameRow;
        isEverChangeRealName_ = true;
        realName_ = text;
    } else if (&field == zkTextField_.lock().get()) {
        row = kTrueZkRow;
        if (text.empty() || NSString_OVUtil::isZKText(text)) {
            zk_ = text;
            isEverChangeZK_ = true;
        } else {
            OVHudUtil::alert(kBadZkText);
        }
    } else if (&field == phoneTextField_.lock().get()) {
        row = kTruePhoneRow;
        if (text.empty() || NSString_OVUtil::isNewPhoneNumber(text)) {
            phone_ = text;
            isEverChangePhone_ = true;
        } else {
            OVHudUtil::alert(kBadPhoneText);
        }
    } else if (&field == idCardTextField_.lock().get()) {
        row = kTrueIdRow;
        // Stored before the check, unlike ZK and phone, so a wrong number stays in the row for the
        // user to correct; saveClick is what refuses it.
        idNumber_ = text;
        if (!text.empty() && !NSString_OVUtil::judgeIdentityStringValid(text)) OVHudUtil::alert(kBadIdText);
    }
    if (row >= 0 && tableView_) {
        tableView_->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimation::Automatic);
    }
}

void OVPersonalTrueInfoSettingVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section() != 0) return;
    const auto& item = dataArray_[0]->items[indexPath.row()];
    // Of the seven items, loadGroupItems gives an operation to the last three, the pickers; a tap
    // on a text row ends here with the deselection.
    if (item->operation) item->operation();
}

// A picker left without a choice is no change: the flags are set by the choices.
void OVPersonalTrueInfoSettingVC::pushUniversityPicker() {
    auto picker = New<OVUniversityPickerVC>();
    picker->setHidesBottomBarWhenPushed(true);
    Weak<OVPersonalTrueInfoSettingVC> weak = weakSelf<OVPersonalTrueInfoSettingVC>();
    picker->didSelectedUniversity = [weak](const Ref<OVEsportUniversityModel>& chosen) {
        auto page = weak.lock();
        if (!page) return;
        // The flag makes the back button ask before leaving. The chosen model's universityId is
        // what saveClick sends, and the reload puts its name into the row.
        page->isEverChangeUni_ = true;
        page->university_ = chosen;
        page->tableView_->reloadData();
    };
    if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void OVPersonalTrueInfoSettingVC::pushPositionPicker() {
    auto picker = New<OVAdeptPositionVC>();
    picker->setHidesBottomBarWhenPushed(true);
    Weak<OVPersonalTrueInfoSettingVC> weak = weakSelf<OVPersonalTrueInfoSettingVC>();
    picker->setDidSelectedPositions([weak](const std::vector<std::string>& names) {
        auto page = weak.lock();
        if (!page) return;
        page->isEverChangePositons_ = true;
        // The choice replaces the whole list, so an empty one clears the row. The names are later
        // joined with ",", so a name must not contain a comma itself or it would be read back as
        // two.
        page->adeptPosions_ = names;
        page->tableView_->reloadData();
    });
    if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void OVPersonalTrueInfoSettingVC::pushHeroPicker() {
    auto picker = New<OVAdeptHeroVC>();
    picker->setHidesBottomBarWhenPushed(true);
    Weak<OVPersonalTrueInfoSettingVC> weak = weakSelf<OVPersonalTrueInfoSettingVC>();
    // Works like the position picker: the names replace adepetHeros_, the row shows them joined
    // with "、", and the save sends them joined with ",".
    picker->setDidSelectedHeros([weak](const std::vector<std::string>& names) {
        auto page = weak.lock();
        if (!page) return;
        page->isEverChangeHero_ = true;
        page->adepetHeros_ = names;
        page->tableView_->reloadData();
    });
    if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

// Checks and sends the form. The required values are tested first, then the form of each text that
// is not empty; the first failure shows its message and ends the call before anything is sent. On
// success the profile is loaded again and the page closes.
void OVPersonalTrueInfoSettingVC::saveClick() {
    auto textOf = [](const Weak<UITextField>& field) {
        // A weak field whose cell no longer exists reads as an empty text.
        auto f = field.lock();
        return f ? f->text() : std::string();
    };
    // From the fields, so a value still being typed counts.
    const std::string name = textOf(nameTextField_);
    const std::string zk = textOf(zkTextField_);
    const std::string phone = textOf(phoneTextField_);
    const std::string idNumber = textOf(idCardTextField_);
    const std::string positions = trueInfoJoin(adeptPosions_, ",");
    const std::string heroes = trueInfoJoin(adepetHeros_, ",");
    const std::string universityId = university_ ? university_->universityId : std::string();
    // Types 1 and 2 require name, ZK, phone and id number; type 1 also requires a university. So
    // with all four filled and no university, type 2 goes on and type 1 stops. For type 0
    // everything may be empty.
    const bool needsFour = fromType == 1 || fromType == 2;
    if ((needsFour && (name.empty() || zk.empty() || phone.empty() || idNumber.empty())) ||
        (fromType == 1 && universityId.empty())) {
        ProgressHUD_OVAdd::showError(kRequiredText, view());
        return;
    }
    // The edit-end checks again: a value typed and never ended was not checked.
    if (!zk.empty() && !NSString_OVUtil::isZKText(zk)) {
        OVHudUtil::alert(kBadZkText);
        return;
    }
    if (!phone.empty() && !NSString_OVUtil::isNewPhoneNumber(phone)) {
        OVHudUtil::alert(kBadPhoneText);
        return;
    }
    // The one place that holds back a wrong id number, as fieldEnded warns about it but keeps it.
    if (!idNumber.empty() && !NSString_OVUtil::judgeIdentityStringValid(idNumber)) {
        OVHudUtil::alert(kBadIdText);
        return;
    }
    OVHudUtil::showHudMessage("保存资料中", view());
    // Stays nullopt unless a picture was uploaded on this page and not deleted since, so the
    // request can tell "no new card" from an address.
    std::optional<std::string> card;
    if (!stuCard_.empty()) card = stuCard_;
    Weak<OVPersonalTrueInfoSettingVC> weak = weakSelf<OVPersonalTrueInfoSettingVC>();
    OVMatchApiClient::applyForUpdateUserInformationWithUniversityId(
        universityId, name, zk, phone, heroes, positions, idNumber, card,
        [weak](const std::optional<std::string>& message, bool ok) {
            auto page = weak.lock();
            if (!page) return;
            ProgressHUD::hideAllHUDsForView(page->view(), true);
            if (!ok) {
                ProgressHUD_OVAdd::showError(message.value_or("保存失败"), page->view());
                return;
            }
            // Set before the page closes: from here on navigationShouldPopOnBackButton lets the
            // user leave without a question, though the change flags are still set.
            page->isClickSave_ = true;
            ProgressHUD_OVAdd::showSuccess("保存成功", page->view());
            // The post waits for the reply, so that after a good load its listeners find the new
            // profile in the cache. The closure captures nothing of the page, which may be closed
            // by then.
            page->applyForGetUserInformationWithCompleteBlock(
                [] { NSNotificationCenter::defaultCenter().post(messageTypeOfModifyPersonalInfo); });
            // Leaves the success message on view for half a second. The closing does not wait for
            // the load started above; if the user has already left and the page is gone, the lock
            // fails and nothing is popped.
            DispatchQueue::main()->after(0.5, [weak] {
                if (auto later = weak.lock()) later->customBackItemClicked();
            });
        },
        [weak] {
            // A failed request leaves the page open with its values and flags untouched, so the
            // user can press save again.
            auto page = weak.lock();
            if (!page) return;
            ProgressHUD::hideAllHUDsForView(page->view(), true);
            ProgressHUD_OVAdd::showError("保存失败", page->view());
        });
}

bool OVPersonalTrueInfoSettingVC::hasUnsavedChanges() const {
    return isEverChangeRealName_ || isEverChangeZK_ || isEverChangePositons_ || isEverChangeHero_ ||
           isEverChangeUni_ || isEverChangePhone_;
}

// Returning false stops the pop while the alert asks. Button 0 is cancel and 1 is confirm;
// confirming closes the page through customBackItemClicked, which does not come back through this
// question in its own code.
bool OVPersonalTrueInfoSettingVC::navigationShouldPopOnBackButton() {
    if (isClickSave_ || !hasUnsavedChanges()) return true;
    Weak<OVPersonalTrueInfoSettingVC> weak = weakSelf<OVPersonalTrueInfoSettingVC>();
    TapBlockDelegate::showAlert("", kLeaveText, "取消", {NSBundle_Orvyn::ovLocalizedString("confirm")},
                                [weak](std::size_t index) {
                                    if (index != 1) return;
                                    if (auto page = weak.lock()) page->customBackItemClicked();
                                });
    return false;
}

void OVPersonalTrueInfoSettingVC::customBackItemClicked() {
    auto nav = std::dynamic_pointer_cast<UINavigationController>(parentViewController());
    if (!nav) return;
    // As the root of a presented navigation controller the page has nothing to pop to, so the
    // whole controller is dismissed.
    if (nav->presentingViewController() && nav->viewControllers().size() <= 1) {
        nav->dismissViewControllerAnimated(true);
        return;
    }
    const auto& stack = nav->viewControllers();
    auto it = std::find(stack.begin(), stack.end(), selfRef<UIViewController>());
    // Not in the stack, or at its bottom: there is no page to go back to, and index - 1 would wrap
    // around for the unsigned 0.
    if (it == stack.end() || it == stack.begin()) return;
    const std::size_t index = static_cast<std::size_t>(it - stack.begin());
    // back2V skips the page before this one. At index 3 the target is stack[1] instead of
    // stack[2]; at index 1 there is no second page below, so it falls back to stack[0].
    const std::size_t target = back2V && stack.size() > 2 && index >= 2 ? index - 2 : index - 1;
    nav->popToViewController(stack[target], true);
}

void OVPersonalTrueInfoSettingVC::certificateCellTapForStudet() {
    // Tells imagePicked which slot the picture is for; it is read and cleared there, so it has to
    // be set before the picker opens.
    isSelectedStudentCard_ = true;
    chooseImage();
}

void OVPersonalTrueInfoSettingVC::certificateCellTapForDeleteStudent() {
    // The picture and its uploaded address go together: the first empties the slot on the reload,
    // the second keeps a later save from sending the card.
    imagesDict_.erase(kStudentIdcardKey);
    stuCard_.clear();
    if (tableView_) tableView_->reloadData();
}

void OVPersonalTrueInfoSettingVC::chooseImage() {
    Weak<OVPersonalTrueInfoSettingVC> weak = weakSelf<OVPersonalTrueInfoSettingVC>();
    // Kept in a field so that the picker outlives this call while the sheet is open; the next tap
    // replaces it. The picker gets the page weakly, as the page owns it.
    photoPicker_ = New<OVPersonalPhotoPicker>(Weak<UIViewController>(selfRef<OVPersonalTrueInfoSettingVC>()),
                                              [weak](const Ref<UIImage>& image) {
                                                  if (auto page = weak.lock()) page->imagePicked(image);
                                              });
    photoPicker_->showSheet();
}

void OVPersonalTrueInfoSettingVC::imagePicked(const Ref<UIImage>& image) {
    // The slot shows the local picture at once, before the upload has begun; stuCard_ follows when
    // the upload succeeds, and a save before that does not include the new address.
    if (isSelectedStudentCard_) imagesDict_[kStudentIdcardKey] = image;
    isSelectedStudentCard_ = false;
    if (tableView_) tableView_->reloadData();
    uploadLogoImage(image);
}

// Uploads in two steps: the community server gives a key prefix and a token, then the picture goes
// to the storage under a key made here. The page is locked anew in each callback, and the hud
// shown here has to be hidden on every way out while the page exists.
void OVPersonalTrueInfoSettingVC::uploadLogoImage(const Ref<UIImage>& image) {
    OVHudUtil::showHudMessage("图片上传中", view());
    Weak<OVPersonalTrueInfoSettingVC> weak = weakSelf<OVPersonalTrueInfoSettingVC>();
    // Encoded once, up front, at half quality; the closure carries the bytes, so the image itself
    // need not be kept.
    const Bytes jpeg = UIImageJPEGRepresentation(image, 0.5);
    OVPostApiClient::getQnUploadKeyWithType(
        "image",
        [weak, jpeg](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            if (!page) return;
            const Value raw = OVPersonalReply::rawOf(reply);
            const Value* data = objectForKey(raw, "data");
            const std::string prefix = data ? stringForKey(*data, "prefix") : std::string();
            // The "x" takes the place of the random part, so the prefix is tested as the start of
            // a full object name. An empty prefix is then tested as "x" and not as an empty name.
            if (!OVPersonalReply::succeeded(raw) || !data || !OVObjectKey::isPlainObjectName(prefix + "x")) {
                ProgressHUD::hideAllHUDsForView(page->view(), true);
                return;
            }
            // A key of its own per picture: a second picture never replaces the first.
            const Bytes random = Crypto::randomBytes(16);
            // The 16 bytes become 32 hex digits, so a prefix of 2 characters gives a key of 34.
            const std::string key = prefix + hexEncode(std::string_view(reinterpret_cast<const char*>(random.data()), random.size()));
            auto uploader = New<UploadManager>();
            uploader->putData(jpeg, key, stringForKey(*data, "token"),
                              [weak, uploader, key](const UploadResponseInfo&, const std::string&, const Value& response) {
                                  auto later = weak.lock();
                                  if (!later) return;
                                  ProgressHUD::hideAllHUDsForView(later->view(), true);
                                  // A null response counts as a failed upload; stuCard_ then keeps
                                  // whatever it held before.
                                  if (response.is_null()) {
                                      ProgressHUD_OVAdd::showError("上传失败", later->view());
                                      return;
                                  }
                                  // The full address of the stored picture. From now on stuCard_
                                  // is not empty, so saveClick passes it as the card.
                                  later->stuCard_ = kUploadBaseUrl() + key;
                                  ProgressHUD_OVAdd::showSuccess("上传成功", later->view());
                              });
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // Reached when the key request itself fails: nothing was uploaded, so it is enough to
            // clear the hud and tell the user.
            auto page = weak.lock();
            if (!page) return;
            ProgressHUD::hideAllHUDsForView(page->view(), true);
            ProgressHUD_OVAdd::showError("请检查网络", page->view());
        });
}
