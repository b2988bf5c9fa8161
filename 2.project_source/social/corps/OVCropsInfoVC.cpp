/*
 * Edits a team's logo, introduction, slogan and realm through draft fields that viewDidLoad copies
 * from the team model, which must therefore be set first. The rows show the drafts, and the text
 * editor and realm picker write back to them through callbacks. A picked logo is uploaded at once,
 * but its address is just another draft. Saving sends the drafts together; on success they go into
 * the model, a notification tells other screens, and this one is popped.
 */
#include "social/corps/OVCropsInfoVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/staticData/OVDbStaticParamService.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportTeamModel.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "network/Reachability.h"
#include "social/corps/OVCorpsLogoPicker.h"
#include "social/corps/OVCorpsLogoUploader.h"
#include "social/corps/OVCropsAreaPickerVC.h"
#include "social/corps/OVCropsInfoCell.h"
#include "social/corps/OVCropsInfoEditVC.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSIndexSet.h"
#include "uikit/ProgressHUD.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

namespace {
// Marks the logo's image view inside a cell, so a reused cell is found to have one and does not
// get a second.
constexpr int kOVCropsInfoLogoTag = 7301;
}  // namespace

OVCropsInfoVC::OVCropsInfoVC() = default;
OVCropsInfoVC::~OVCropsInfoVC() = default;

void OVCropsInfoVC::viewDidLoad() {
    // Set ahead of the base call so that the flag is in place when the base class loads.
    setUseGroupStyleTable(true);
    OVBaseMoreViewController::viewDidLoad();
    setTitle("编辑战队资料");
    // Without a team the drafts keep their initial values, and saveInfoAction returns at once.
    if (teamModel_) {
        logourl_ = teamModel_->logo;
        desc_ = teamModel_->desc;
        applydesc_ = teamModel_->slogen;
        section_ = teamModel_->section;
    }
    // The text rows use their dequeued cell without a null check and rely on this registration.
    tableView()->registerClass<OVCropsInfoCell>(kInfoCellIdentifier);

    auto footer = New<UIView>(CGRect{0, 0, tableView()->bounds().width(), 40});
    auto save = UIButton::buttonWithType(UIButtonType::Custom);
    save->setTitle("保存", UIControlStateNormal);
    save->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    save->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    save->setBackgroundColor(UIColor_HexString::colorWithHexString("0x10628C"));
    // Half of the 40-point height, which makes the button's ends round.
    save->layer()->setCornerRadius(20);
    // Weak, because the table's footer holds the button and its handler, and the controller holds
    // the table.
    Weak<OVCropsInfoVC> weak = weakSelf<OVCropsInfoVC>();
    save->addTarget(
        weak, [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->saveInfoAction();
        },
        UIControlEventTouchUpInside);
    footer->addSubview(save);
    makeConstraints(save, [&](ConstraintMaker& make) {
        make.left().equalTo(footer).offset(60);
        make.right().equalTo(footer).offset(-60);
        make.top().equalTo(footer);
        make.height().equalTo(40);
    });
    tableView()->setTableFooterView(footer);
}

NSInteger OVCropsInfoVC::numberOfSectionsInTableView(UITableView&) { return 3; }

// Section 0 holds logo, name and realm in that order, section 1 the introduction, section 2 the
// slogan. The cell, height and selection methods below use these positions as plain numbers and
// must change together with them.
NSInteger OVCropsInfoVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) { return section == 0 ? 3 : 1; }

// Does nothing until the logo row has been built. It also puts the former logo back after a failed
// upload.
void OVCropsInfoVC::showLogo() {
    if (imgView_) {
        UIImageView_WebCache::setImageWithURL(imgView_, logourl_, UIImage_Orvyn::ovImageNamed("default_info_img"));
    }
}

Ref<UITableViewCell> OVCropsInfoVC::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (indexPath.section() > 0) {
        auto cell = std::static_pointer_cast<OVCropsInfoCell>(table.dequeueReusableCellWithIdentifier(kInfoCellIdentifier));
        const bool slogan = indexPath.section() == 2;
        cell->setTopText(slogan ? "招募宣言" : "战队介绍", slogan ? applydesc_ : desc_);
        cell->setAccessibilityLabel(slogan ? "招募宣言" : "战队介绍");
        return cell;
    }
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // The three rows of section 0 share this identifier, and a cell is made here when none can be
    // reused.
    if (!cell) {
        cell = New<OVBaseCell>(UITableViewCellStyle::Value1, kCellIdentifier);
        for (const auto& label : {cell->textLabel(), cell->detailTextLabel()}) {
            label->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
            label->setFont(UIFont::systemFontOfSize(14));
        }
    }
    // Finds a logo view left from earlier use of the cell; null means that this cell has never
    // been the logo row.
    auto logo = std::dynamic_pointer_cast<UIImageView>(cell->contentView()->viewWithTag(kOVCropsInfoLogoTag));
    switch (indexPath.row()) {
        case 0:
            if (!logo) {
                logo = New<UIImageView>();
                logo->setTag(kOVCropsInfoLogoTag);
                cell->contentView()->addSubview(logo);
                makeConstraints(logo, [&](ConstraintMaker& make) {
                    make.size().equalTo(CGSize{60, 38});
                    make.right().equalTo(cell->contentView()).offset(-10);
                    make.centerY().equalTo(cell->contentView());
                });
            }
            // The upload reads its picture from this view, so the member has to follow the cell
            // that now shows the logo.
            imgView_ = logo;
            cell->textLabel()->setText("战队LOGO");
            cell->detailTextLabel()->setText("");
            cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
            showLogo();
            break;
        case 1:
            // A reused cell may still carry a logo. The picture is cleared but the view stays,
            // ready for the cell's next turn as logo row.
            if (logo) logo->setImage(nullptr);
            cell->textLabel()->setText("战队名称");
            cell->detailTextLabel()->setText(teamModel_ ? teamModel_->name : std::string());
            cell->setAccessoryType(UITableViewCellAccessoryType::None);
            break;
        default:
            if (logo) logo->setImage(nullptr);
            cell->textLabel()->setText("所属区服");
            cell->detailTextLabel()->setText(
                OVDbStaticParamService::serverNameWithServerId(std::to_string(section_)).value_or(""));
            cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
            break;
    }
    // Runs after the switch because it copies the title that the switch has just set.
    cell->setAccessibilityLabel(cell->textLabel()->text());
    return cell;
}

std::optional<CGFloat> OVCropsInfoVC::tableViewHeightForRowAtIndexPath(UITableView& table,
                                                                       const NSIndexPath& indexPath) {
    // Fixed, because these rows do not size themselves; the 38-point logo is centred with 3 points
    // above and below.
    if (indexPath.section() == 0) return 44;
    if (!heightCalculator_) heightCalculator_ = New<TemplateCellHeightCalculator>();
    const bool slogan = indexPath.section() == 2;
    // Measures with the same draft text as the visible cell gets, so a reload after an edit also
    // corrects the height.
    return heightCalculator_->heightForCellWithIdentifier(table, kInfoCellIdentifier, [&](UITableViewCell& cell) {
        if (auto* row = dynamic_cast<OVCropsInfoCell*>(&cell)) {
            row->setTopText(slogan ? "招募宣言" : "战队介绍", slogan ? applydesc_ : desc_);
        }
    });
}

// The name row matches no branch: a tap on it is deselected and opens nothing.
void OVCropsInfoVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section() == 1 || indexPath.section() == 2) {
        editText(indexPath.section() == 2);
    } else if (indexPath.row() == 0) {
        logoPicker()->showSheet();
    } else if (indexPath.row() == 2) {
        pickRealm();
    }
}

// The flag chooses the draft twice, for the starting text and again when the edited text comes
// back. Without a navigation controller there is nowhere to push, so the tap is ignored.
void OVCropsInfoVC::editText(bool slogan) {
    if (!navigationController()) return;
    auto editor = New<OVCropsInfoEditVC>();
    editor->setInfotext(slogan ? applydesc_ : desc_);
    editor->setTitle(slogan ? "招募宣言" : "战队介绍");
    Weak<OVCropsInfoVC> weak = weakSelf<OVCropsInfoVC>();
    editor->setModifyInfoTotext([weak, slogan](const std::string& text) {
        auto self = weak.lock();
        if (!self) return;
        (slogan ? self->applydesc_ : self->desc_) = text;
        // Reloading the one section redraws its text and asks for its height again.
        self->tableView()->reloadSections(NSIndexSet{slogan ? 2 : 1}, UITableViewRowAnimation::Automatic);
    });
    navigationController()->pushViewController(editor, true);
}

void OVCropsInfoVC::pickRealm() {
    if (!navigationController()) return;
    auto picker = New<OVCropsAreaPickerVC>();
    // Passes the draft realm, so reopening the picker marks the last choice even if it has not
    // been saved.
    picker->setSelectedKey(std::to_string(section_));
    picker->setHidesBottomBarWhenPushed(true);
    Weak<OVCropsInfoVC> weak = weakSelf<OVCropsInfoVC>();
    // The choice stays with the editor until it is saved.
    picker->setTapForArea([weak](const std::string&, std::int64_t id) {
        auto self = weak.lock();
        if (!self) return;
        self->section_ = id;
        self->tableView()->reloadData();
    });
    navigationController()->pushViewController(picker, true);
}

// Created at the first tap and kept in a member, so it outlives the call that shows the sheet and
// can deliver the picture later. Its callback is weak because this controller owns it.
const Ref<OVCorpsLogoPicker>& OVCropsInfoVC::logoPicker() {
    if (!logoPicker_) {
        Weak<OVCropsInfoVC> weak = weakSelf<OVCropsInfoVC>();
        // The profile editor asks the camera's availability only.
        logoPicker_ = New<OVCorpsLogoPicker>(Weak<UIViewController>(selfRef<UIViewController>()), false,
                                             [weak](const Ref<UIImage>& image) {
                                                 if (auto self = weak.lock()) self->usePickedImage(image);
                                             });
    }
    return logoPicker_;
}

// The picture goes into the image view first, as a preview and because uploadProfile takes it from
// there.
void OVCropsInfoVC::usePickedImage(const Ref<UIImage>& image) {
    if (imgView_) imgView_->setImage(image);
    uploadProfile();
}

void OVCropsInfoVC::uploadProfile() {
    // Without a logo row or a picture in it there is nothing to send.
    if (!imgView_ || !imgView_->image()) return;
    ProgressHUD_OVAdd::showMessag("上传战队LOGO", view());
    Weak<OVCropsInfoVC> weak = weakSelf<OVCropsInfoVC>();
    OVCorpsLogoUploader::upload(imgView_->image(), [weak](OVCorpsLogoUploader::Outcome outcome,
                                                          const std::string& address) {
        auto self = weak.lock();
        if (!self) return;
        // The progress display goes first, so that it does not lie over the result message.
        ProgressHUD::hideAllHUDsForView(self->view(), true);
        if (outcome == OVCorpsLogoUploader::Outcome::Uploaded) {
            // Changes the draft alone; the team keeps its former logo until the profile is saved.
            self->logourl_ = address;
            ProgressHUD_OVAdd::showSuccess("上传成功", self->view());
            return;
        }
        ProgressHUD_OVAdd::showError("上传失败", self->view());
        // logourl_ still holds the address from before the pick, so this replaces the failed
        // preview with it.
        self->showLogo();
    });
}

void OVCropsInfoVC::saveInfoAction() {
    if (!teamModel_) return;
    // Checked before the progress display appears, so being offline costs a message and leaves the
    // drafts as they are.
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    ProgressHUD::showHUDAddedTo(view(), true);
    // Strong on purpose: the answer needs this screen's view and model even if the user has left
    // it in the meantime.
    auto self = selfRef<OVCropsInfoVC>();
    // Copies of the drafts at the moment of saving. The callback writes these into the model, so
    // it records what was sent even if a draft changes while the request runs.
    const std::string logo = logourl_;
    const std::string desc = desc_;
    const std::string slogan = applydesc_;
    const std::int64_t section = section_;
    OVMatchApiClient::modifyTeamInfoTeamId(
        teamModel_->teamId, logo, desc, slogan, section,
        [self, logo, desc, slogan, section](bool ok, const std::optional<std::string>&) {
            ProgressHUD::hideHUDForView(self->view(), true);
            // A refused change ends like the failed request below: same message, model untouched,
            // screen and drafts still there for another try.
            if (!ok) {
                OVHudUtil::showText("修改战队资料失败");
                return;
            }
            OVHudUtil::showText("修改战队资料成功");
            // The model is updated before the notification goes out, so an observer that reads it
            // already finds the new values.
            self->teamModel_->desc = desc;
            self->teamModel_->logo = logo;
            self->teamModel_->slogen = slogan;
            self->teamModel_->section = section;
            // Carries the new values for screens that hold another copy of the team. The realm
            // travels as text, so 12 arrives as "12".
            NSNotificationCenter::defaultCenter().post(
                "OVMessageTypeOfEditTeamInfo", nullptr,
                Value{{"logo", logo}, {"desc", desc}, {"slogen", slogan}, {"section", std::to_string(section)}});
            // Popped last, and left out when the screen is no longer in a navigation stack.
            if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
        },
        [self] {
            ProgressHUD::hideHUDForView(self->view(), true);
            OVHudUtil::showText("修改战队资料失败");
        });
}
