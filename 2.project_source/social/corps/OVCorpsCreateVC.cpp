/*
 * Runs a team creation form as a single-section table whose rows are told apart by position alone:
 * logo, name, member rows, then an add row while there is room. Taps and cell callbacks write the
 * logo address and name into fields of the controller, and submitting reads those fields rather
 * than the cells. The logo takes a longer path, from the picker through an upload whose answer
 * fills the address later. Callbacks hold the form weakly, so one that arrives after the form is
 * gone does nothing.
 */
#include "social/corps/OVCorpsCreateVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "editor/poll/OVVoteAddOptionCell.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "social/corps/OVClanLogoCell.h"
#include "social/corps/OVClanNameSettingCell.h"
#include "social/corps/OVCorpsCreateMemberCell.h"
#include "social/corps/OVCorpsLogoPicker.h"
#include "social/corps/OVCorpsLogoUploader.h"
#include "social/corps/OVCropsCreateVC.h"
#include "social/corps/OVLogoNameSettingVC.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVCorpsCreateVC);

namespace {
// Each identifier is used both to register a cell class and to dequeue it; the static casts on
// dequeued cells rely on the two uses staying paired.
constexpr const char* kOVCorpsCreateLogoId = "OVClanLogoCell";
constexpr const char* kOVCorpsCreateNameId = "OVClanNameSettingCell";
constexpr const char* kOVCorpsCreateMemberId = "OVCorpsCreateMemberCell";
constexpr const char* kOVCorpsCreateAddId = "OVVoteAddOptionCell";
}  // namespace

void OVCorpsCreateVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    const CGFloat width = UIScreen::mainScreen()->bounds().width();
    // Of the 61 points, 6 stay clear at the top and 55 go to the white panel; the grey strip takes
    // the panel's lowest 10, leaving 45 for the condition text.
    auto header = New<UIView>(CGRect{0, 0, width, 61});
    header->setBackgroundColor(UIColor::clearColor());
    auto panel = New<UIView>();
    panel->setBackgroundColor(UIColor::whiteColor());
    header->addSubview(panel);
    makeConstraints(panel, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(header);
        make.top().equalTo(header).offset(6);
    });
    auto condition = New<UILabel>();
    condition->setNumberOfLines(0);
    condition->setFont(UIFont::systemFontOfSize(12));
    condition->setTextColor(UIColor_HexString::colorWithHexString("ff0000"));
    condition->setText("该场赛事报名条件:创建5人战队,成员均需在大区裂风谷地分数≥2600");
    panel->addSubview(condition);
    makeConstraints(condition, [&](ConstraintMaker& make) {
        make.left().equalTo(panel).offset(10);
        make.right().equalTo(panel).offset(-10);
        make.centerY().equalTo(panel).offset(-10);
    });
    auto strip = New<UIView>();
    strip->setBackgroundColor(UIColor_HexString::colorWithHexString("e0e0e0"));
    panel->addSubview(strip);
    makeConstraints(strip, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(panel);
        make.height().equalTo(10);
    });
    tableView()->setTableHeaderView(header);
    tableView()->setBackgroundColor(UIColor_HexString::colorWithHexString("e2e2e2"));
    tableView()->registerClass<OVClanLogoCell>(kOVCorpsCreateLogoId);
    tableView()->registerClass<OVClanNameSettingCell>(kOVCorpsCreateNameId);
    tableView()->registerClass<OVCorpsCreateMemberCell>(kOVCorpsCreateMemberId);
    tableView()->registerClass<OVVoteAddOptionCell>(kOVCorpsCreateAddId);

    auto footer = New<UIView>();
    footer->setBackgroundColor(UIColor_HexString::colorWithHexString("e2e2e2"));
    // The footer is a child of the controller's view and not of the table, so the submit button
    // stays in place while the rows scroll.
    view()->addSubview(footer);
    makeConstraints(footer, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(view());
        make.height().equalTo(kFooterHeight);
    });
    // The button's block lives in this form's own view tree, so a strong reference here would keep
    // the form alive through itself.
    Weak<OVCorpsCreateVC> weak = weakSelf<OVCorpsCreateVC>();
    OVCropsCreateVC::addSubmitButton(footer, [weak] {
        if (auto form = weak.lock()) form->commitInfo();
    });
    // Replaces the table's earlier constraints, so that it ends where the footer begins; otherwise
    // the last rows would lie under the footer.
    remakeConstraints(tableView(), [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(view());
        make.bottom().equalTo(view()).offset(-kFooterHeight);
    });
}

NSInteger OVCorpsCreateVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    // The 2 stands for the logo and name rows. With one member row there are 2 + 1 + 1 = 4 rows;
    // with five the add row goes and 2 + 5 = 7 remain. The height, cell and selection methods must
    // keep to the same layout.
    return static_cast<NSInteger>(2 + memberRows_ + (hasAddRow() ? 1 : 0));
}

std::optional<CGFloat> OVCorpsCreateVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row == 0) return OVClanLogoCell::cellHeight();
    if (row == 1) return OVClanNameSettingCell::cellHeight();
    // With three member rows, rows 2 to 4 are members and row 5 falls through to the add row.
    if (row < 2 + memberRows_) return OVCorpsCreateMemberCell::cellHeight();
    return OVVoteAddOptionCell::cellHeight();
}

Ref<UITableViewCell> OVCorpsCreateVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                     const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row == 0) {
        auto cell = std::static_pointer_cast<OVClanLogoCell>(table.dequeueReusableCellWithIdentifier(kOVCorpsCreateLogoId));
        cell->setAccessibilityLabel("战队LOGO");
        // Kept weakly for the picker and the uploader, which may finish after the table has
        // dropped the cell.
        logoCell_ = cell;
        return cell;
    }
    if (row == 1) {
        auto cell = std::static_pointer_cast<OVClanNameSettingCell>(
            table.dequeueReusableCellWithIdentifier(kOVCorpsCreateNameId));
        Weak<OVCorpsCreateVC> weak = weakSelf<OVCorpsCreateVC>();
        cell->setEndEditingName([weak](const std::string& name) {
            // The inline field and the naming screen write the same clanName_, so whichever
            // reports last wins.
            if (auto form = weak.lock()) form->clanName_ = name;
        });
        return cell;
    }
    if (row < 2 + memberRows_) return table.dequeueReusableCellWithIdentifier(kOVCorpsCreateMemberId);
    auto add = std::static_pointer_cast<OVVoteAddOptionCell>(table.dequeueReusableCellWithIdentifier(kOVCorpsCreateAddId));
    add->addBtn()->setTitle("  添加新成员", UIControlStateNormal);
    add->setAccessibilityLabel("添加新成员");
    return add;
}

void OVCorpsCreateVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    Weak<OVCorpsCreateVC> weak = weakSelf<OVCorpsCreateVC>();
    if (row == 0) {
        // Ends any edit in the name field before the picker's sheet comes up.
        view()->endEditing(true);
        // The picker is made on the first tap and then reused; the form owns it, so its block may
        // hold the form only weakly.
        if (!logoPicker_) {
            logoPicker_ = New<OVCorpsLogoPicker>(Weak<UIViewController>(selfRef<UIViewController>()), true,
                                                 [weak](const Ref<UIImage>& image) {
                                                     auto form = weak.lock();
                                                     if (!form) return;
                                                     // Tested before the image is used, so a picture
                                                     // chosen offline is neither shown in the row nor
                                                     // uploaded.
                                                     if (!Reachability::shared()->isReachable()) {
                                                         OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
                                                         return;
                                                     }
                                                     // A missing cell only skips the preview; the upload
                                                     // goes ahead all the same.
                                                     if (auto cell = form->logoCell_.lock()) cell->setlogoImage(image);
                                                     form->uploadLogoImage(image);
                                                 });
        }
        logoPicker_->showSheet();
    } else if (row == 1) {
        // The naming screen can only be pushed, so without a navigation controller the tap ends
        // here.
        if (!navigationController()) return;
        auto naming = New<OVLogoNameSettingVC>();
        naming->setHidesBottomBarWhenPushed(true);
        naming->setSaveNameSucceed([weak](const std::string& name) {
            auto form = weak.lock();
            if (!form) return;
            form->clanName_ = name;
            form->tableView()->reloadData();
        });
        navigationController()->pushViewController(naming, true);
    } else if (row == 2 + memberRows_ && hasAddRow()) {
        // Without a team nobody can be invited yet: the row only adds a member row.
        ++memberRows_;
        // The row count has just changed, so the table must ask for its rows again before it
        // handles another index path.
        table.reloadData();
    }
}

// logoUrl_ changes only when the uploader calls back with an address; until then it keeps its
// former value, which is empty at first.
void OVCorpsCreateVC::uploadLogoImage(const Ref<UIImage>& image) {
    Weak<OVCorpsCreateVC> weak = weakSelf<OVCorpsCreateVC>();
    OVCorpsLogoUploader::uploadForForm(image, view(), logoCell_, [weak](const std::string& address) {
        if (auto form = weak.lock()) form->logoUrl_ = address;
    });
}

void OVCorpsCreateVC::commitInfo() {
    // Editing ends before the name is tested, so that a name still being typed can reach clanName_
    // through the cell's end-editing callback.
    view()->endEditing(true);
    if (clanName_.empty()) {
        OVHudUtil::showText("请输入战队名称");
        return;
    }
    // Only the name and logo address come from the form; the number of member rows is not passed
    // on.
    OVCropsCreateVC::createTeam(selfRef<UIViewController>(), clanName_, "", "", 0, logoUrl_, nullptr, nullptr);
}
