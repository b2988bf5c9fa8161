/*
 * Loads the received invitations, shows them as rows and sends the player's answers. The base list
 * screen keeps the records and runs the answering; this class supplies the request, the row type
 * and the reactions to taps. Each tap arrives with a cell, which is turned back into its record
 * before anything else is done.
 */
#include "social/corps/OVCropsInviteMeVC.h"


#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportTeamInviteMeModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/corps/OVCorpsCardKit.h"
#include "social/corps/OVCorpsScreens.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVCropsInviteMeVC);

namespace {

// The link router and the message centre open the screen by class name.
OV_JUMP_SCREEN_BUILDER(OVCropsInviteMeVC, [](const OVJumpScreenRequest&) { return New<OVCropsInviteMeVC>(); });

constexpr const char* kCropsInviteMeCellIdentifier = "OVCropsInviteMeCell";

}  // namespace

void OVCropsInviteMeVC::viewDidLoad() {
    OVCorpsAnswerListVC::viewDidLoad();
    // Registered before startList, so the row type is known before rows are asked for. The
    // identifier must be the one given to answerRow below.
    tableView()->registerClass<OVCropsInviteMeCell>(kCropsInviteMeCellIdentifier);
    startList("战队邀请");
}

void OVCropsInviteMeVC::loadApplies(bool refresh) {
    const Weak<OVCropsInviteMeVC> weak = weakSelf<OVCropsInviteMeVC>();
    // The list has no further pages: the flag changes nothing.
    static_cast<void>(refresh);
    // The callbacks hold the screen weakly, so a reply that comes after it has closed is dropped.
    OVMatchApiClient::getTeamInviteMeList(
        kInvitePageSize, 0,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            const auto json = std::dynamic_pointer_cast<ValueObject>(reply);
            // Two cases are kept apart here: no value means the reply was not readable and the
            // shown rows stay, while an empty list is a valid answer and clears them.
            auto records = json ? OVEsportTeamInviteMeModel::recordsFromReply(json->value) : std::nullopt;
            if (records) {
                // One answer holds every pending invitation, so it replaces
                // the list and offers no further page; an empty one empties
                // it, as the rows shown were answered or withdrawn meanwhile.
                self->takePage(true, *records, false);
            }
            // Reached for a readable and an unreadable reply alike, after the records have
            // settled, so the empty state and the table are both drawn from the final list.
            self->showEmptyStateIfNeeded();
            self->tableView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // A failed request only ends the loading state; this handler neither replaces records
            // nor reloads the table.
            if (auto self = weak.lock()) self->afterRequstBeforeReloadData();
        });
}

Ref<UITableViewCell> OVCropsInviteMeVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                       const NSIndexPath& indexPath) {
    // The screen passes itself as the row's delegate, weakly, which is how the taps reach the
    // methods below.
    return answerRow<OVCropsInviteMeCell, OVEsportTeamInviteMeModel>(tableView, indexPath, kCropsInviteMeCellIdentifier,
                                                                     weakSelf<OVCropsInviteMeVC>());
}

std::optional<CGFloat> OVCropsInviteMeVC::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                           const NSIndexPath& indexPath) {
    return answerRowHeight<OVCropsInviteMeCell, OVEsportTeamInviteMeModel>(tableView, indexPath);
}

void OVCropsInviteMeVC::appleyCellDidSelectAvatar(OVCropsInviteMeCell& cell) {
    auto record = std::dynamic_pointer_cast<OVEsportTeamInviteMeModel>(recordOfCell(cell));
    // The record may be missing or of another type, and may lack its user; in each case the tap
    // does nothing.
    if (!record || !record->user) return;
    OVCorpsScreens::pushUserHome(navigationController(), record->user->uid);
}

void OVCropsInviteMeVC::appleyCellDidSelectTeam(OVCropsInviteMeCell& cell) {
    auto record = std::dynamic_pointer_cast<OVEsportTeamInviteMeModel>(recordOfCell(cell));
    if (!record || !record->team) return;
    OVCorpsScreens::pushTeamDetail(navigationController(), record->team->teamId);
}

// The conclusion sent to the server is 1 for agreeing and 2 for refusing.
void OVCropsInviteMeVC::appleyCellDidSelectAgree(OVCropsInviteMeCell& cell) { answer(cell, 1); }
void OVCropsInviteMeVC::appleyCellDidSelectRefuse(OVCropsInviteMeCell& cell) { answer(cell, 2); }

// Both answers share this path. For a refusal, conclusion is 2, so agree is false and both flags
// passed to answerRecord are false; for an agreement both are true.
void OVCropsInviteMeVC::answer(OVCropsInviteMeCell& cell, std::int64_t conclusion) {
    auto record = std::dynamic_pointer_cast<OVEsportTeamInviteMeModel>(recordOfCell(cell));
    if (!record) return;
    // Copied, so the request closure carries the id by value and does not depend on the record.
    const std::string id = record->applyJoinRecordId;
    // An agreement's refusals and failures show in the detailed HUD.
    const bool agree = conclusion == 1;
    answerRecord(
        record,
        [id, conclusion](AnswerSuccess success, AnswerFailure failure) {
            // answerRecord supplies the two callbacks; they are moved on to the request, so the
            // closure itself holds no result handling.
            OVMatchApiClient::handleInviteJoinForInviteJoinRecordId(id, conclusion, std::move(success),
                                                                    std::move(failure));
        },
        agree, agree, nullptr);
}
