/*
 * Loads the applications of one team page by page and sends the answers given on the rows. Pages
 * go to the base class, which holds the records; a tap comes back as a cell, is turned into its
 * record by recordOfCell and, for an answer, goes through answerRecord to the match API. An
 * agreement sets hasAgreeSomeOne_, which viewWillDisappear turns into a notification carrying the
 * team id. Callbacks hold the screen weakly and do nothing once it is gone.
 */
#include "social/corps/OVCropsApplyListVC.h"


#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportTeamApplyJoinModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "social/corps/OVCorpsCardKit.h"
#include "social/corps/OVCorpsScreens.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVCropsApplyListVC);

namespace {
constexpr const char* kCropsApplyCellIdentifier = "OVCropsApplyCell";
}  // namespace

void OVCropsApplyListVC::viewDidLoad() {
    OVCorpsAnswerListVC::viewDidLoad();
    // Comes before startList, so that the identifier is known to the table when the first rows are
    // asked for.
    tableView()->registerClass<OVCropsApplyCell>(kCropsApplyCellIdentifier);
    startList("申请列表");
}

void OVCropsApplyListVC::viewWillDisappear(bool animated) {
    OVCorpsAnswerListVC::viewWillDisappear(animated);
    // One announcement per agreement: the team detail reloads once, not on
    // every later cover of this screen.
    if (!hasAgreeSomeOne_) return;
    // Cleared before the post, because observers run inside it and one that makes the screen
    // disappear again must not cause a second announcement.
    hasAgreeSomeOne_ = false;
    const std::string teamId = teamModel_ ? teamModel_->teamId : std::string();
    NSNotificationCenter::defaultCenter().post(kAgreeApplyJoinNotification, New<ValueObject>(Value(teamId)));
}

void OVCropsApplyListVC::loadApplies(bool refresh) {
    const Weak<OVCropsApplyListVC> weak = weakSelf<OVCropsApplyListVC>();
    const std::string teamId = teamModel_ ? teamModel_->teamId : std::string();
    // The rows already held are the offset of the next page: with 40 rows the request starts at
    // 40, and a refresh starts at 0.
    const auto offset = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    OVMatchApiClient::getTeamJoinApplyList(
        teamId, offset, kApplyPageSize,
        [weak, refresh](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Runs ahead of the check of the reply, so the loading state is handled for a
            // malformed reply too.
            self->afterRequstBeforeReloadData();
            const auto json = std::dynamic_pointer_cast<ValueObject>(reply);
            // A reply that is not a JSON object leaves the records alone. For an object, the last
            // argument of takePage is true just for a full page: 20 records give true, 19 give
            // false.
            if (json && json->value.is_object()) {
                // A reply without a list (a refusal too) lists nothing.
                auto records = OVEsportTeamApplyJoinModel::recordsFromReply(json->value)
                                   .value_or(std::vector<Ref<OVEsportTeamApplyJoinModel>>{});
                // A refresh without applications empties the list: the rows
                // shown were answered meanwhile.
                self->takePage(refresh, records, static_cast<std::int64_t>(records.size()) == kApplyPageSize);
                self->showEmptyStateIfNeeded();
            }
            self->tableView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // A failed request keeps the records already shown and takes no page.
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            self->showEmptyStateIfNeeded();
        });
}

Ref<UITableViewCell> OVCropsApplyListVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                        const NSIndexPath& indexPath) {
    // The cell and record types and the identifier must agree with the class registered in
    // viewDidLoad, and the height method below must name the same two types.
    return answerRow<OVCropsApplyCell, OVEsportTeamApplyJoinModel>(tableView, indexPath, kCropsApplyCellIdentifier,
                                                                   weakSelf<OVCropsApplyListVC>());
}

std::optional<CGFloat> OVCropsApplyListVC::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                            const NSIndexPath& indexPath) {
    return answerRowHeight<OVCropsApplyCell, OVEsportTeamApplyJoinModel>(tableView, indexPath);
}

void OVCropsApplyListVC::appleyCellDidSelectAvatar(OVCropsApplyCell& cell) {
    auto record = std::dynamic_pointer_cast<OVEsportTeamApplyJoinModel>(recordOfCell(cell));
    // The cast gives null when the cell has no record or one of another type; a record without a
    // user has no home page to open.
    if (!record || !record->user) return;
    OVCorpsScreens::pushUserHome(navigationController(), record->user->uid);
}

void OVCropsApplyListVC::appleyCellDidSelectAgree(OVCropsApplyCell& cell) { answer(cell, kConclusionAgree); }
void OVCropsApplyListVC::appleyCellDidSelectRefuse(OVCropsApplyCell& cell) { answer(cell, kConclusionRefuse); }

void OVCropsApplyListVC::answer(OVCropsApplyCell& cell, std::int64_t conclusion) {
    auto record = std::dynamic_pointer_cast<OVEsportTeamApplyJoinModel>(recordOfCell(cell));
    if (!record) return;
    // Copied into the request closure, so the request does not depend on the cell, which may show
    // another row by the time the reply arrives.
    const std::string id = record->applyJoinRecordId;
    const Weak<OVCropsApplyListVC> weak = weakSelf<OVCropsApplyListVC>();
    answerRecord(
        record,
        [id, conclusion](AnswerSuccess success, AnswerFailure failure) {
            OVMatchApiClient::handleApplyJoinTeamForApplyJoinRecordId(id, conclusion, std::move(success),
                                                                      std::move(failure));
        },
        true, false, [weak, conclusion] {
            auto self = weak.lock();
            // A refusal leaves the flag untouched, so a screen with nothing but refusals announces
            // nothing when it closes.
            if (self && conclusion == kConclusionAgree) self->hasAgreeSomeOne_ = true;
        });
}
