/*
 * Lists the teams enrolled in a match, page by page and by play date, and lets the user apply to a
 * team or leave it from its row. viewDidLoad builds the bars above the table and starts the first
 * refresh; getDayJoinClans then loads rows and updates the count, the footer and the empty state
 * from the reply. The selected play time ties these together, since it decides the day requested,
 * the limit shown and whether a reply is still wanted. Blocks hold the page weakly and do nothing
 * once it is gone.
 */
#include "esports/amateur/OVEsportMatchJoinClanVC.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "community/OVPostApiData.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/ValueObject.h"
#include "esports/amateur/OVEsportAmateurStyle.h"
#include "esports/amateur/OVEsportMatchEnjionNumCell.h"
#include "esports/amateur/OVEsportMatchTimeCell.h"
#include "esports/amateur/OVEsportMyClanVC.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportMatchDayJoinClanModel.h"
#include "esports/model/OVEsportMatchDayJoinClanModelDataRsp.h"
#include "esports/model/OVEsportMatchDayJoinClanModelRsp.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/ValueAccess.h"
#include "foundation/WholeNumber.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "network/Reachability.h"
#include "social/corps/OVCropsDetailVC.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/CustomAlertController.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "widgets/OVNormalConfirmAlertView.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportMatchJoinClanVC);

namespace {
// Gives null for a row of another type as well as for one without a team, so callers have a single
// case to check.
Ref<OVEsportTeamModel> teamOfRow(const Ref<NSObject>& row) {
    const auto clan = as<OVEsportMatchDayJoinClanModel>(row);
    return clan ? clan->team : nullptr;
}
}  // namespace

// Accepts the limit as a number or as text, so 16 and "16" both give 16. A missing key, another
// type or text that yields no whole number from 0 up gives 0.
std::int64_t OVEsportMatchJoinClanVC::limitOfPlayTime(const Value& playTime) {
    const Value* limit = playTime.is_object() ? objectForKey(playTime, "todayTeamsNumber") : nullptr;
    if (!limit) return 0;
    if (limit->is_number()) return integerValue(limit);
    if (limit->is_string()) {
        return str::wholeNumber<std::int64_t>(limit->get_ref<const std::string&>(), 0,
                                              std::numeric_limits<std::int64_t>::max())
            .value_or(0);
    }
    return 0;
}

// This cell never goes through the table: the page holds it and adds only its content view as a
// fixed bar. The field has to keep the cell, because its setters are what fill that bar.
const Ref<OVEsportMatchTimeCell>& OVEsportMatchJoinClanVC::timeCell() {
    if (!timeCell_) {
        timeCell_ = New<OVEsportMatchTimeCell>(UITableViewCellStyle::Default, OVEsportMatchTimeCell::cellReuseIdentifier());
        timeCell_->contentView()->setBackgroundColor(OVEsportAmateurStyle::color("0xffffff"));
    }
    return timeCell_;
}

// Used like timeCell, as the owner of a content view that sits above the table.
const Ref<OVEsportMatchEnjionNumCell>& OVEsportMatchJoinClanVC::joinNumCell() {
    if (!joinNumCell_) {
        joinNumCell_ = New<OVEsportMatchEnjionNumCell>(UITableViewCellStyle::Default,
                                                       OVEsportMatchEnjionNumCell::cellReuseIdentifier());
        joinNumCell_->contentView()->setBackgroundColor(OVEsportAmateurStyle::color("0xffffff"));
    }
    return joinNumCell_;
}

const Ref<OVPersonalNoneReplyView>& OVEsportMatchJoinClanVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText("暂时没战队哦~");
    }
    return noneDataView_;
}

void OVEsportMatchJoinClanVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    view()->setBackgroundColor(OVEsportAmateurStyle::color("0xe2e2e2"));
    setTitle("已报名战队");
    tableView()->registerClass<OVCircleCropsCell>("OVCircleCropsCell");
    layoutStrip();
    Weak<OVEsportMatchJoinClanVC> weak = weakSelf<OVEsportMatchJoinClanVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->getDayJoinClans(true);
    });
    // The list starts without a footer; getDayJoinClans adds one when a full page suggests that
    // more rows may follow.
    removeFooterView();
    beginingRefresh();
}

// Stacks the date bar, the count bar and the table from top to bottom. Without play times the date
// bar is left out and "above" stays null, so the count bar moves up to the top of the page.
void OVEsportMatchJoinClanVC::layoutStrip() {
    Ref<UIView> above;
    if (!timeArray_.empty()) {
        auto strip = timeCell()->contentView();
        view()->addSubview(strip);
        makeConstraints(strip, [&](ConstraintMaker& make) {
            make.left().top().right().equalTo(view());
            make.height().equalTo(OVEsportMatchTimeCell::cellHeight());
        });
        timeCell_->setTimeArray(timeArray_);
        Weak<OVEsportMatchJoinClanVC> weak = weakSelf<OVEsportMatchJoinClanVC>();
        // Set after the dates are filled in, so that filling them cannot reach this block and
        // start a refresh of its own.
        timeCell_->setSelectedTimeChanged([weak](const Value& playTime) {
            auto self = weak.lock();
            if (!self) return;
            // The new date is stored before the refresh starts, because the request reads its day
            // from this field. The rows are emptied at once so that teams of the old date do not
            // stand under the new one.
            self->selectedPlayTime_ = playTime;
            self->dataArray().clear();
            self->tableView()->reloadData();
            self->beginingRefresh();
        });
        above = strip;
    }
    auto count = joinNumCell()->contentView();
    view()->addSubview(count);
    makeConstraints(count, [&](ConstraintMaker& make) {
        if (above) {
            make.top().equalTo(above->layoutBottom());
        } else {
            make.top().equalTo(view());
        }
        make.left().right().equalTo(view());
        make.height().equalTo(OVEsportMatchEnjionNumCell::cellHeight());
    });
    view()->bringSubviewToFront(tableView());
    // The table's constraints are remade because it now has to start below the count bar, which
    // exists only from this point on.
    remakeConstraints(tableView(), [&](ConstraintMaker& make) {
        make.top().equalTo(count->layoutBottom());
        make.left().bottom().right().equalTo(view());
    });
}

// Marks the preset date in the bar on the first appearance only, so coming back from a pushed page
// does not undo a later choice. Dates are compared by their whole value and the first equal one
// wins; if none is equal, the bar stays as it is.
void OVEsportMatchJoinClanVC::viewDidAppear(bool animated) {
    OVBaseMoreViewController::viewDidAppear(animated);
    if (viewHadAppear_) return;
    viewHadAppear_ = true;
    if (selectedPlayTime_.is_null() || timeArray_.empty()) return;
    for (std::size_t i = 0; i < timeArray_.size(); ++i) {
        if (timeArray_[i] == selectedPlayTime_) {
            timeCell()->setSelectedIndex(static_cast<long>(i));
            break;
        }
    }
}

// Loads the first page on refresh, or else the page after the rows already held: with 40 rows
// loaded, the next request starts at offset 40. Without a network it ends the loading state, shows
// a notice and leaves the rows alone.
void OVEsportMatchJoinClanVC::getDayJoinClans(bool refresh) {
    if (!Reachability::shared()->isReachable()) {
        afterRequstBeforeReloadData();
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    const std::int64_t offset = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    const Value* date = selectedPlayTime_.is_object() ? objectForKey(selectedPlayTime_, "playTime") : nullptr;
    // The day is copied into the reply block so that it can be compared with the date selected
    // when the reply arrives. No date, or one that is not text, becomes an empty string on both
    // sides and so still matches.
    const std::string day = date && date->is_string() ? date->get<std::string>() : std::string();
    Weak<OVEsportMatchJoinClanVC> weak = weakSelf<OVEsportMatchJoinClanVC>();
    OVMatchApiClient::queryDayJoinClanWithDate(
        day, matchId_, offset, kPageSize,
        [weak, refresh, day](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            const auto rsp = as<OVEsportMatchDayJoinClanModelRsp>(reply);
            const Value* shown = self->selectedPlayTime_.is_object() ? objectForKey(self->selectedPlayTime_, "playTime")
                                                                     : nullptr;
            // A reply for a date picked before the current one is dropped.
            const std::string current = shown && shown->is_string() ? shown->get<std::string>() : std::string();
            if (rsp && rsp->isGood() && current == day) {
                // A reply without data counts as an empty page. The conditional produces a
                // temporary vector, which the reference keeps alive until the end of this block.
                const auto& teams = rsp->data ? rsp->data->teams : std::vector<Ref<OVEsportMatchDayJoinClanModel>>{};
                // Stored before refreshNumProgress, which reads it from the field.
                self->alreadyJoinClanNum_ = rsp->data ? rsp->data->total : 0;
                self->refreshNumProgress();
                // Old rows go only once a good reply is in hand, so a failed refresh leaves them
                // on screen.
                if (refresh) self->dataArray().clear();
                self->dataArray().insert(self->dataArray().end(), teams.begin(), teams.end());
                self->tableView()->reloadData();
                // A page shorter than kPageSize is taken as the last one. If the total is an exact
                // multiple of the page size, one more request returns an empty page, and that
                // removes the footer.
                if (static_cast<std::int64_t>(teams.size()) < kPageSize) {
                    self->removeFooterView();
                } else {
                    self->addFooterRefreshBlock([weak] {
                        if (auto page = weak.lock()) page->getDayJoinClans(false);
                    });
                }
            }
            // Runs for rejected replies too, since it judges only by the rows now held.
            self->showEmptyState();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            // A failure ends the loading state just as a reply does; rows and count keep their
            // last values.
            self->afterRequstBeforeReloadData();
            self->showEmptyState();
        });
}

// Sets the hint as the table's background while there are no rows and takes it away otherwise, so
// it has to be called after the rows have changed.
void OVEsportMatchJoinClanVC::showEmptyState() {
    tableView()->setBackgroundView(dataArray().empty() ? Ref<UIView>(noneDataView()) : Ref<UIView>());
}

// Takes the limit from the selected play time, or from teamsNum_ when no time is selected. A
// selected time without a usable limit gives 0 and does not fall back to teamsNum_.
void OVEsportMatchJoinClanVC::refreshNumProgress() {
    const std::int64_t limit = selectedPlayTime_.is_null() ? teamsNum_ : limitOfPlayTime(selectedPlayTime_);
    joinNumCell()->setNum(alreadyJoinClanNum_, limit);
}

NSInteger OVEsportMatchJoinClanVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVEsportMatchJoinClanVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                             const NSIndexPath& indexPath) {
    auto cell = as<OVCircleCropsCell>(tableView.dequeueReusableCellWithIdentifier("OVCircleCropsCell"));
    if (!cell) cell = New<OVCircleCropsCell>(UITableViewCellStyle::Default, "OVCircleCropsCell");
    const auto row = static_cast<std::size_t>(indexPath.row());
    // Set on each pass because the cell may be new or reused. The reference is weak, so a cell
    // does not keep the page alive.
    cell->setDelegate(Weak<OVCircleCropsCellDelegate>(selfRef<OVEsportMatchJoinClanVC>()));
    // An index beyond the rows is passed on as a null team instead of reading past the end of the
    // array.
    cell->setClanInfoWtihTeam(row < dataArray().size() ? teamOfRow(dataArray()[row]) : nullptr, !hadJoinMatch_);
    return cell;
}

// Finds the team in the same way as the cell method, so the height is measured for the same team
// that the row shows.
std::optional<CGFloat> OVEsportMatchJoinClanVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    return OVCircleCropsCell::cellHeightWithTeamInfo(row < dataArray().size() ? teamOfRow(dataArray()[row]) : nullptr);
}

void OVEsportMatchJoinClanVC::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    const auto team = row < dataArray().size() ? teamOfRow(dataArray()[row]) : nullptr;
    auto nav = navigationController();
    // A row without a team, or a page outside a navigation controller, ignores the tap.
    if (!team || !nav) return;
    auto page = New<OVCropsDetailVC>();
    page->setTeamId(team->teamId);
    page->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(page, true);
}

void OVEsportMatchJoinClanVC::circleCropsCellTapForMember(std::int64_t uid) {
    if (auto nav = navigationController()) nav->pushViewController(OVTweetHomeVC::getUserOrClanHomeVCWithUid(uid), true);
}

// Uses the clan's id if the cell has a clan and the team's id otherwise; with neither, the id is
// empty and the tap is ignored.
void OVEsportMatchJoinClanVC::circleCropsCellTapForAplayFor(OVCircleCropsCell& cell) {
    const std::string teamId = cell.clan() ? cell.clan()->clanId : (cell.team() ? cell.team()->teamId : "");
    if (teamId.empty()) return;
    // The button's title decides the action, so this text must equal the one the cell puts on the
    // button. With any other title the tap sends an application to join.
    if (cell.inOrOutBtn() && cell.inOrOutBtn()->titleForState(UIControlStateNormal) == "退出战队") {
        leaveTeam(teamId);
    } else {
        applyForTeam(teamId);
    }
}

// Sends the request only from the confirm block, so dismissing the dialog without confirming
// changes nothing. A refusal shows the message from the reply and leaves the page open.
void OVEsportMatchJoinClanVC::leaveTeam(const std::string& teamId) {
    auto confirm = New<OVNormalConfirmAlertView>();
    confirm->infoLabel()->setText("确定要退出该战队?");
    Weak<OVEsportMatchJoinClanVC> weak = weakSelf<OVEsportMatchJoinClanVC>();
    confirm->setConfirmBlcock([weak, teamId] {
        OVMatchApiClient::leaveTeamForTeam(
            teamId,
            [weak, teamId](bool ok, const std::optional<std::string>& message) {
                auto self = weak.lock();
                if (!self) return;
                if (!ok) {
                    OVHudUtil::alert(message.value_or(""));
                    return;
                }
                ProgressHUD_OVAdd::showSuccess("退出成功", self->view());
                // The stored profile is updated before the notification goes out, so listeners
                // that read it find the team already removed. The page is popped last, after the
                // owner's block has run.
                if (auto profile = OVPostApiData::sharedInstance()->esportUserInfo()) {
                    profile->removeTeamsItemWithClanId(teamId);
                }
                NSNotificationCenter::defaultCenter().post(OVEsportMyClanVC::kDisbandLeaveTeamNotification,
                                                          New<ValueObject>(Value(teamId)));
                if (self->quitClanSucceed_) self->quitClanSucceed_();
                if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
            },
            [weak] {
                if (auto self = weak.lock()) ProgressHUD_OVAdd::showDetailError("退出失败", self->view());
            });
    });
    presentViewController(New<CustomAlertController>(confirm), true);
}

// The progress view covers the page until an answer comes, so both the reply and the failure block
// have to hide it before they show their result.
void OVEsportMatchJoinClanVC::applyForTeam(const std::string& teamId) {
    ProgressHUD::showHUDAddedTo(view(), true);
    Weak<OVEsportMatchJoinClanVC> weak = weakSelf<OVEsportMatchJoinClanVC>();
    OVMatchApiClient::joinTeamForTeam(
        teamId, "求加入",
        [weak](bool ok, const std::optional<std::string>& message) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            if (ok) {
                ProgressHUD_OVAdd::showSuccess("申请成功!", self->view());
            } else {
                // A refusal without a message still raises the alert, with empty text.
                OVHudUtil::alert(message.value_or(""));
            }
        },
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            ProgressHUD_OVAdd::showDetailError("申请失败", self->view());
        });
}
