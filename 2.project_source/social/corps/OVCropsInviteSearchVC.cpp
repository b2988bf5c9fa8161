/*
 * Turns the inherited follow search into an invite search. The base class supplies the results,
 * and this class draws each one as a row with an invite button, binding the row to its user's id.
 * A tap comes back to inviteFrieds, which sends the invitation for the team set by the owner.
 */
#include "social/corps/OVCropsInviteSearchVC.h"

#include "6_util/UIColor+HexString.h"
#include "community/model/OVTweetUserAttentionModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "social/corps/OVCorpsScreens.h"
#include "social/corps/OVCropsInviteJoinCell.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

namespace {
constexpr const char* kInviteSearchRowIdentifier = "OVCropsInviteJoinCell";
}  // namespace

void OVCropsInviteSearchVC::inviteFrieds(std::int64_t uid) {
    auto parent = parentVC();
    // The invitation call needs the parent's view, so nothing is sent once the parent is gone.
    if (!parent) return;
    OVCorpsScreens::inviteUser(parent->view(), teamModel_ ? teamModel_->teamId : std::string(), uid);
}

Ref<UITableViewCell> OVCropsInviteSearchVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                           const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVCropsInviteJoinCell>(
        table.dequeueReusableCellWithIdentifier(kInviteSearchRowIdentifier));
    if (!cell) cell = New<OVCropsInviteJoinCell>(UITableViewCellStyle::Default, kInviteSearchRowIdentifier);
    const auto index = static_cast<std::size_t>(indexPath.row());
    // The cast turns a negative row into a huge number, so this one test rejects both ends: with 3
    // results, rows -1 and 3 both return here.
    if (index >= dataArray().size()) return cell;
    const auto& user = dataArray()[index];
    cell->hidenBottomLine(false);
    cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    cell->setModel(user, true);
    const Weak<OVCropsInviteSearchVC> weak = weakSelf<OVCropsInviteSearchVC>();
    // The id is captured, not the row index, because a newer search can replace the results before
    // the tap. Setting the block on every pass also replaces the one a reused row had for its
    // former user.
    const std::int64_t uid = user->uid;
    cell->setInviteBlcok([weak, uid](const Ref<NSObject>&) {
        if (auto self = weak.lock()) self->inviteFrieds(uid);
    });
    return cell;
}

std::optional<CGFloat> OVCropsInviteSearchVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return OVCorpsScreens::inviteRowHeight();
}
