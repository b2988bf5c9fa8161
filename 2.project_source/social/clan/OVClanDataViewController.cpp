/*
 * Fills a table with three sections: the team's introduction, its members and its honours, the
 * last two as short previews. Three independent requests each update one piece of state and reload
 * the table, so sections appear in whatever order the replies arrive. Row 0 of a section is its
 * title and entries start at row 1, which is why the data source and delegate methods index the
 * lists with row - 1. Tapping a member or honours title opens the full list.
 */
#include "social/clan/OVClanDataViewController.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVBattleInfoModelRsp.h"
#include "community/model/OVBattleMemberModel.h"
#include "community/model/OVBattleMemberModelRsp.h"
#include "community/model/OVBattleModel.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportTeamHonorModel.h"
#include "social/clan/OVClanDataSectionTitleCell.h"
#include "social/clan/OVClanHonorCell.h"
#include "social/clan/OVClanHonorViewController.h"
#include "social/clan/OVClanMemberCell.h"
#include "social/clan/OVClanMemberViewController.h"
#include "social/clan/OVClanSummaryCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "userhome/home/OVTweetHomeVC.h"

namespace {
// Each identifier ties a cell class registered in viewDidLoad to the places that dequeue or
// measure it, so all of them have to use the same constant.
constexpr const char* kClanSummaryCellId = "summaryCellId";
constexpr const char* kClanMemberCellId = "memberCellId";
constexpr const char* kClanHonorCellId = "honorCellId";
constexpr const char* kClanSectionTitleCellId = "sectionTitleCellId";
// The section numbers run from 0 without gaps and must agree with the count returned by
// numberOfSectionsInTableView.
constexpr NSInteger kClanIntroSection = 0;
constexpr NSInteger kClanMemberSection = 1;
constexpr NSInteger kClanHonorSection = 2;
constexpr CGFloat kClanTitleRowHeight = 30;

// One title row plus at most kClanPreviewRows entries. An empty list gives 0 rather than 1, so a
// section without entries shows no title either.
NSInteger clanPreviewRows(std::size_t count) {
    if (count == 0) return 0;
    return static_cast<NSInteger>(std::min(count, OVClanDataViewController::kClanPreviewRows) + 1);
}
}  // namespace

Ref<UIScrollView> OVClanDataViewController::streachScrollView() { return tableView(); }

void OVClanDataViewController::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    auto root = view();
    // The base class may already have placed the table in this view, so it is added only when its
    // parent is a different one.
    if (tableView()->superview() != root) root->addSubview(tableView());
    remakeConstraints(tableView(), [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    auto table = tableView();
    table->registerClass<OVClanSummaryCell>(kClanSummaryCellId);
    table->registerClass<OVClanMemberCell>(kClanMemberCellId);
    table->registerClass<OVClanHonorCell>(kClanHonorCellId);
    table->registerClass<OVClanDataSectionTitleCell>(kClanSectionTitleCellId);
    removeFooterView();
    // Without a team there is nothing to ask for: no refresh block is installed and no request is
    // sent.
    if (!teamModel_) return;
    Weak<OVClanDataViewController> weak = weakSelf<OVClanDataViewController>();
    // The page keeps this block for as long as it lives, so the block refers back to it weakly.
    addHeaderRefreshBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->loadBattleInfo();
        self->loadBattleMember();
        self->loadBattleNewHonor();
    });
    removeFooterView();
    loadBattleInfo();
    loadBattleMember();
    loadBattleNewHonor();
}

// The handlers hold the page strongly, so it stays alive until the request ends. Of the three
// loads this is the one that calls afterRequstBeforeReloadData, on success and on failure, so that
// call does not wait for the members or honours.
void OVClanDataViewController::loadBattleInfo() {
    auto self = std::static_pointer_cast<OVClanDataViewController>(selfRef());
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_12_3ParamWithUid(teamModel_ ? teamModel_->uid : 0), "12-3",
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            self->afterRequstBeforeReloadData();
            auto rsp = std::dynamic_pointer_cast<OVBattleInfoModelRsp>(reply);
            if (!rsp) return;
            // Without data the team stays as it was: the page keeps a team to ask about.
            if (rsp->code == 0 && rsp->dataModel) self->teamModel_ = rsp->dataModel;
            self->tableView()->reloadData();
        },
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { self->afterRequstBeforeReloadData(); });
}

// Asks for up to kClanListLimit members although the table previews fewer, because the same list
// is handed to the full member page.
void OVClanDataViewController::loadBattleMember() {
    auto self = std::static_pointer_cast<OVClanDataViewController>(selfRef());
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_12_4ParamWithUid(teamModel_ ? teamModel_->uid : 0, 0, kClanListLimit), "12-4",
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto rsp = std::dynamic_pointer_cast<OVBattleMemberModelRsp>(reply);
            if (!rsp) return;
            // An empty list or a failing code keeps the members already shown, so a refresh can
            // replace them but not clear them.
            if (rsp->code == 0 && !rsp->dataModel.empty()) self->memberArray_ = rsp->dataModel;
            self->tableView()->reloadData();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

void OVClanDataViewController::loadBattleNewHonor() {
    auto self = std::static_pointer_cast<OVClanDataViewController>(selfRef());
    OVMatchApiClient::queryEsportClanHonerWithTeamId(
        "", teamModel_ ? teamModel_->uid : 0, 0, kClanListLimit,
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // This reply arrives as a generic value and not as a typed model, so it must be an
            // object before the honours are parsed out of it.
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            if (!raw || !raw->value.is_object()) return;
            auto honours = OVEsportTeamHonorModel::honorsFromReply(raw->value);
            // A reply that cannot be parsed into honours, or that has none, leaves the previous
            // list in place.
            if (honours && !honours->empty()) self->honorArray_ = *honours;
            self->tableView()->reloadData();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

NSInteger OVClanDataViewController::numberOfSectionsInTableView(UITableView&) { return 3; }

NSInteger OVClanDataViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    switch (section) {
        // The title and the summary. The section disappears when there is no team.
        case kClanIntroSection: return teamModel_ ? 2 : 0;
        case kClanMemberSection: return clanPreviewRows(memberArray_.size());
        case kClanHonorSection: return clanPreviewRows(honorArray_.size());
        default: return 0;
    }
}

Ref<UITableViewCell> OVClanDataViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                             const NSIndexPath& indexPath) {
    const auto section = indexPath.section();
    // Unsigned, so row - 1 would wrap to a huge number for row 0. Title rows are therefore dealt
    // with before any list is indexed.
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row == 0) {
        // The cast result is used without a check, so this identifier must stay registered with
        // OVClanDataSectionTitleCell.
        auto cell = std::dynamic_pointer_cast<OVClanDataSectionTitleCell>(
            tableView.dequeueReusableCellWithIdentifier(kClanSectionTitleCellId));
        cell->titleLabel()->setText(section == kClanIntroSection    ? "战队简介"
                                    : section == kClanMemberSection ? "现役成员"
                                                                    : "战队荣誉");
        // The introduction has no further page to open, so it gets no arrow. The flag is set both
        // ways because a reused cell may come from another section.
        cell->accessoryImageView()->setHidden(section == kClanIntroSection);
        cell->setAccessibilityLabel(cell->titleLabel()->text());
        return cell;
    }
    if (section == kClanIntroSection) {
        auto cell = std::dynamic_pointer_cast<OVClanSummaryCell>(tableView.dequeueReusableCellWithIdentifier(kClanSummaryCellId));
        cell->displayData(teamModel_);
        return cell;
    }
    if (section == kClanMemberSection) {
        auto cell = std::dynamic_pointer_cast<OVClanMemberCell>(tableView.dequeueReusableCellWithIdentifier(kClanMemberCellId));
        // Row 3 shows memberArray_[2]. Should the list be shorter than the row requires, the cell
        // gets null instead of a read past the end.
        cell->displayData(row - 1 < memberArray_.size() ? memberArray_[row - 1] : nullptr);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<OVClanHonorCell>(tableView.dequeueReusableCellWithIdentifier(kClanHonorCellId));
    cell->displayInfo(row - 1 < honorArray_.size() ? honorArray_[row - 1] : nullptr);
    return cell;
}

// Title rows have a fixed height. The others are measured by filling a template cell, so the data
// given here has to match what tableViewCellForRowAtIndexPath displays, or the rows would be cut
// off or leave gaps.
std::optional<CGFloat> OVClanDataViewController::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                                 const NSIndexPath& indexPath) {
    const auto section = indexPath.section();
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row == 0) return kClanTitleRowHeight;
    // Made when the first entry row is measured and then reused for later ones.
    if (!heightCalculator_) heightCalculator_ = New<TemplateCellHeightCalculator>();
    if (section == kClanIntroSection) {
        return heightCalculator_->heightForCellWithIdentifier(tableView, kClanSummaryCellId, [&](UITableViewCell& cell) {
            if (auto* filled = dynamic_cast<OVClanSummaryCell*>(&cell)) filled->displayData(teamModel_);
        });
    }
    if (section == kClanMemberSection) {
        const auto member = row - 1 < memberArray_.size() ? memberArray_[row - 1] : nullptr;
        return heightCalculator_->heightForCellWithIdentifier(tableView, kClanMemberCellId, [&](UITableViewCell& cell) {
            if (auto* filled = dynamic_cast<OVClanMemberCell*>(&cell)) filled->displayData(member);
        });
    }
    const auto honour = row - 1 < honorArray_.size() ? honorArray_[row - 1] : nullptr;
    return heightCalculator_->heightForCellWithIdentifier(tableView, kClanHonorCellId, [&](UITableViewCell& cell) {
        if (auto* filled = dynamic_cast<OVClanHonorCell*>(&cell)) filled->displayInfo(honour);
    });
}

// Title rows of the member and honour sections open the full lists, and a member row opens that
// member's home. Taps on the introduction or on a single honour do nothing.
void OVClanDataViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto nav = navigationController();
    if (!nav) return;
    const auto section = indexPath.section();
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (section == kClanMemberSection && row == 0) {
        auto page = New<OVClanMemberViewController>();
        // Passes the whole list, not just the previewed part, so the next page needs no request
        // for its first content.
        page->setMemberArray(memberArray_);
        nav->pushViewController(page, true);
    } else if (section == kClanHonorSection && row == 0) {
        auto page = New<OVClanHonorViewController>();
        page->setHonorArray(honorArray_);
        nav->pushViewController(page, true);
    } else if (section == kClanMemberSection && row - 1 < memberArray_.size()) {
        // Row 0 was taken by the first branch, so row - 1 cannot wrap here. The lookup may return
        // no screen, in which case nothing is pushed.
        if (auto home = OVTweetHomeVC::getUserOrClanHomeVCWithUid(memberArray_[row - 1]->uid)) {
            nav->pushViewController(home, true);
        }
    }
}
