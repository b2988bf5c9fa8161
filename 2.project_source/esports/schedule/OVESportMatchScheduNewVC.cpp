/*
 * Loads the stages of a league, then the groups of its group stages, and feeds both to a sectioned
 * table. A stage reply goes to takeStages, which resets the state and sends one group request for
 * each stage of type 0; the group replies land in takeGroups. After either, applyFilter derives
 * shownStages_ and filteredMatches_ from baseStages_ and the chosen team, and reloadWhenSettled
 * redraws the table once no group load is pending. The maps are keyed by the address of a stage
 * object, so those objects must stay alive as long as their entries; sourceArray_ holds them.
 */
#include "esports/schedule/OVESportMatchScheduNewVC.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportGroupModel.h"
#include "esports/model/OVEsportGroupModelDataRsp.h"
#include "esports/model/OVEsportGroupModelRsp.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportScheduModelDataRsp.h"
#include "esports/model/OVEsportScheduModelRsp.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/league/OVESportMatchContainerVC.h"
#include "social/filter/OVClanFilterView.h"
#include "esports/schedule/OVMatchSchedule16Cell.h"
#include "esports/schedule/OVMatchSchedule2Cell.h"
#include "esports/schedule/OVMatchSchedule8Cell.h"
#include "esports/schedule/OVMatchScheduleRoutes.h"
#include "esports/schedule/OVSchuleNameHeader.h"
#include "forum/OVPostMainNoDataView.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVESportMatchScheduNewVC);

namespace {
constexpr const char* kScheduleGroupCellId = "OVMatchSchedule16Cell";
constexpr const char* kScheduleBracketCellId = "OVMatchSchedule8Cell";
constexpr const char* kScheduleTwoTeamCellId = "OVMatchSchedule2Cell";
constexpr const char* kScheduleHeaderId = "OVSchuleNameHeader";
// Indexed by the row of a group stage. The cell method tests row < 4 before it reads the array, so
// a change of its length has to be made there too.
constexpr const char* kScheduleGroupLetters[] = {"match_schedule_A.png", "match_schedule_B.png",
                                                 "match_schedule_C.png", "match_schedule_D.png"};
}  // namespace

OVESportMatchScheduNewVC::OVESportMatchScheduNewVC() = default;
OVESportMatchScheduNewVC::~OVESportMatchScheduNewVC() = default;

std::string OVESportMatchScheduNewVC::segmentTitle() {
    return NSBundle_Orvyn::ovLocalizedString("MatchProfesionalMenu_schedule");
}

Ref<UIScrollView> OVESportMatchScheduNewVC::streachScrollView() {
    // Loading the view runs viewDidLoad, so this call alone can start the first request. The model
    // has to be set by then.
    loadViewIfNeeded();
    return tableView();
}

void OVESportMatchScheduNewVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    const auto& table = tableView();
    // The cell method looks cells up by these identifiers and casts them to the class registered
    // here, without a null test. Identifier, class and cast have to change together.
    table->registerClass<OVMatchSchedule16Cell>(kScheduleGroupCellId);
    table->registerClass<OVMatchSchedule8Cell>(kScheduleBracketCellId);
    table->registerClass<OVMatchSchedule2Cell>(kScheduleTwoTeamCellId);
    table->registerHeaderFooterClass<OVSchuleNameHeader>(kScheduleHeaderId);
    table->setBackgroundColor(UIColor::clearColor());
    view()->addSubview(hudView());
    // The teams are handed over once, at this point. A later setModel only stores the model and
    // does not refill the drop-down; without a model the list is empty.
    std::vector<Ref<OVEsportTeamModel>> teams = model_ ? model_->attendedTeams : std::vector<Ref<OVEsportTeamModel>>{};
    clanFilterView()->setDataArray(teams);
    loadSchedules();
}

void OVESportMatchScheduNewVC::viewDidLayoutSubviews() {
    OVBaseMoreViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    hudView()->setCenter(CGPoint{b.width() / 2, b.height() / 2});
}

// Built on first use. As it hides when stopped, it can stay in the view hierarchy between loads
// and needs only start and stop calls.
Ref<UIActivityIndicatorView> OVESportMatchScheduNewVC::hudView() {
    if (!hudView_) {
        hudView_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
        hudView_->setHidesWhenStopped(true);
    }
    return hudView_;
}

Ref<OVPostMainNoDataView> OVESportMatchScheduNewVC::postMainNoneDataView() {
    if (!postMainNoneDataView_) {
        postMainNoneDataView_ = New<OVPostMainNoDataView>();
        postMainNoneDataView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        postMainNoneDataView_->setTipText(kEmptyTip);
        // The page owns this view and the view owns the closure, so the closure holds the page
        // weakly to avoid a cycle.
        Weak<OVESportMatchScheduNewVC> weak = weakSelf<OVESportMatchScheduNewVC>();
        postMainNoneDataView_->tapLoadPostMain = [weak] {
            if (auto self = weak.lock()) self->loadSchedules();
        };
    }
    return postMainNoneDataView_;
}

// ---- loading ----

void OVESportMatchScheduNewVC::loadSchedules() {
    // Offline, the method ends before the spinner starts and leaves the stages and the table as
    // they were.
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    hudView()->startAnimating();
    Weak<OVESportMatchScheduNewVC> weak = weakSelf<OVESportMatchScheduNewVC>();
    OVMatchApiClient::queryEsportScheduleListWithGameId(
        model_ ? model_->game_id : "",
        [weak](const auto&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->hudView()->stopAnimating();
            const auto rsp = as<OVEsportScheduModelRsp>(reply);
            // Only a good reply that lists stages replaces the current ones. After any other reply
            // the old stages stay, and the reload below can still bring up the empty view if there
            // are none.
            if (rsp && rsp->isGood() && rsp->data && !rsp->data->schedules.empty()) self->takeStages(rsp->data->schedules);
            self->reloadWhenSettled();
        },
        [weak](const auto&, const auto&) {
            if (auto self = weak.lock()) self->hudView()->stopAnimating();
        });
}

void OVESportMatchScheduNewVC::takeStages(const std::vector<Ref<OVEsportScheduModel>>& stages) {
    // Raised before anything is cleared, so that group replies still on their way for the previous
    // stages no longer match and are dropped in takeGroups.
    ++generation_;
    sourceArray_.clear();
    for (const auto& stage : stages) {
        if (stage) sourceArray_.push_back(stage);
    }
    // Starts as a full copy and shrinks when takeGroups finds a group stage without groups;
    // sourceArray_ keeps the complete list.
    baseStages_ = sourceArray_;
    // Both maps use stage addresses as keys. Entries left from the old stages could be taken for
    // those of a new stage that happens to get the same address.
    groups_.clear();
    groupLoads_.clear();
    // All group stages are marked Pending before the first request goes out. With marking and
    // sending in one loop, a reply that came back at once could find nothing else pending and
    // reload the table too early.
    for (const auto& stage : sourceArray_) {
        if (stage->type == 0) groupLoads_[stage.get()] = GroupLoad::Pending;
    }
    applyFilter();
    // This loop walks sourceArray_ and not baseStages_, because takeGroups may erase from
    // baseStages_.
    for (const auto& stage : sourceArray_) {
        if (stage->type == 0) loadScheduleMatchListWithSchudelId(stage);
    }
}

void OVESportMatchScheduNewVC::loadScheduleMatchListWithSchudelId(const Ref<OVEsportScheduModel>& stage) {
    if (!stage) return;
    Weak<OVESportMatchScheduNewVC> weak = weakSelf<OVESportMatchScheduNewVC>();
    // The generation is copied when the request is sent, and the closures hold the stage strongly,
    // so its address stays a valid key until the answer arrives. A failed request passes a null
    // reply and so goes through the same steps as an answered one.
    const std::uint64_t generation = generation_;
    OVMatchApiClient::queryEsportGroupListWithScheduleId(
        stage->scheduId,
        [weak, stage, generation](const auto&, const Ref<NSObject>& reply) {
            if (auto self = weak.lock()) self->takeGroups(stage, generation, reply);
        },
        [weak, stage, generation](const auto&, const auto&) {
            if (auto self = weak.lock()) self->takeGroups(stage, generation, nullptr);
        });
}

void OVESportMatchScheduNewVC::takeGroups(const Ref<OVEsportScheduModel>& stage, std::uint64_t generation,
                                          const Ref<NSObject>& reply) {
    // Requests sent under generation 1 are ignored once a second stage reply has made it 2.
    // Without this test, a stage that is no longer listed would get entries in the maps again.
    if (generation != generation_) return;
    const auto rsp = as<OVEsportGroupModelRsp>(reply);
    if (rsp && rsp->isGood() && rsp->data && !rsp->data->groups.empty()) {
        auto& groups = groups_[stage.get()];
        groups.clear();
        // Null groups are left out here, so the row count taken from this list covers real groups
        // only.
        for (const auto& group : rsp->data->groups) {
            if (group) groups.push_back(group);
        }
        groupLoads_[stage.get()] = GroupLoad::Loaded;
    } else if (rsp && rsp->data) {
        // A group stage without groups has nothing to show.
        groupLoads_.erase(stage.get());
        std::erase(baseStages_, stage);
    } else {
        // Unreadable or failed: the stage keeps showing its matches.
        groupLoads_[stage.get()] = GroupLoad::Failed;
    }
    // Has to run before the reload: a dropped stage must leave shownStages_, and a failed one now
    // counts as a stage of matches, which the team filter may shorten or remove.
    applyFilter();
    reloadWhenSettled();
}

// Holds the reload back until the last group load has ended, so the table does not redraw for each
// reply. With three group stages the first two replies return here and the third reloads; with no
// group stage the map is empty and the reload comes at once.
void OVESportMatchScheduNewVC::reloadWhenSettled() {
    for (const auto& [stage, load] : groupLoads_) {
        if (load == GroupLoad::Pending) return;
    }
    tableView()->reloadData();
}

// A stage still loading counts as having groups; only a failed load does not. Without group stages
// the map is empty and the result is false.
bool OVESportMatchScheduNewVC::isHaveGroup() const {
    return std::any_of(groupLoads_.begin(), groupLoads_.end(),
                       [](const auto& entry) { return entry.second != GroupLoad::Failed; });
}

std::vector<Ref<OVEsportGroupModel>> OVESportMatchScheduNewVC::groupsOfStage(const OVEsportScheduModel& stage) const {
    const auto it = groups_.find(&stage);
    return it == groups_.end() ? std::vector<Ref<OVEsportGroupModel>>{} : it->second;
}

// Decides whether a section consists of groups or of matches. Row count, cell, height and team
// filter all ask here, so they agree on the kind of row. A pending stage counts as a group stage
// and has no rows until its groups arrive; a stage of another type never has an entry and gives
// false.
bool OVESportMatchScheduNewVC::showsGroups(const OVEsportScheduModel& stage) const {
    const auto it = groupLoads_.find(&stage);
    return it != groupLoads_.end() && it->second != GroupLoad::Failed;
}

// Reads the filtered list if the stage has one, otherwise the stage's own matches. If two of five
// matches were kept, rows 0 and 1 give those two and row 2 gives null.
Ref<OVEsportMatchModel> OVESportMatchScheduNewVC::matchAt(const OVEsportScheduModel& stage, std::size_t row) const {
    const auto filtered = filteredMatches_.find(&stage);
    const auto& matches = filtered == filteredMatches_.end() ? stage.match : filtered->second;
    return row < matches.size() ? matches[row] : nullptr;
}

// ---- team filter ----

Ref<UIButton> OVESportMatchScheduNewVC::filterBtn() {
    if (!filterBtn_) {
        filterBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
        filterBtn_->setBackgroundColor(UIColor::whiteColor());
        filterBtn_->setTitle("筛选", UIControlStateNormal);
        filterBtn_->setTitleColor(UIColor_HexString::colorWithHexString("0x333333"), UIControlStateNormal);
        filterBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        Weak<OVESportMatchScheduNewVC> weak = weakSelf<OVESportMatchScheduNewVC>();
        filterBtn_->addTarget(
            Weak<NSObject>(weak),
            [weak](UIControl&, UIEvent*) {
                if (auto self = weak.lock()) self->tapForFilter();
            },
            UIControlEventTouchUpInside);
    }
    return filterBtn_;
}

Ref<OVClanFilterView> OVESportMatchScheduNewVC::clanFilterView() {
    // Built on first use, with a weak reference to the page, which owns the view and through it
    // the closure.
    if (!clanFilterView_) {
        clanFilterView_ = New<OVClanFilterView>();
        Weak<OVESportMatchScheduNewVC> weak = weakSelf<OVESportMatchScheduNewVC>();
        clanFilterView_->setDidTapForTeam([weak](const Ref<OVEsportTeamModel>& team) {
            if (auto self = weak.lock()) self->didChooseTeam(team);
        });
    }
    return clanFilterView_;
}

void OVESportMatchScheduNewVC::tapForFilter() { clanFilterView()->showOrHide(); }

void OVESportMatchScheduNewVC::showOrHide() {
    // Tests the member and not the getter, so that hiding does not build a drop-down nobody has
    // used. The call on the view is a toggle, hence the check that it is visible: on a hidden one
    // it would open it.
    if (clanFilterView_ && !clanFilterView_->isHidden()) clanFilterView_->showOrHide();
}

void OVESportMatchScheduNewVC::addSubViewWithAutoLayout() {
    const CGRect b = view()->bounds();
    view()->addSubview(clanFilterView());
    view()->addSubview(filterBtn());
    // The button covers 75 to 110, and the drop-down starts right there at 110. On a view 600 high
    // the table gets 565 and the drop-down 490, so both end at the bottom edge.
    filterBtn()->setFrame(CGRect{0, 75, b.width(), 35});
    tableView()->setFrame(CGRect{0, 35, b.width(), b.height() - 35});
    clanFilterView()->setFrame(CGRect{0, 110, b.width(), b.height() - 110});
}

void OVESportMatchScheduNewVC::didChooseTeam(const Ref<OVEsportTeamModel>& team) {
    selectedTeam_ = team;
    // A null team and a team with an empty id both mean no filter, and the button goes back to its
    // general title.
    const bool hasTeam = team && !team->teamId.empty();
    filterBtn()->setTitle(hasTeam ? team->name : "筛选", UIControlStateNormal);
    // With no stages yet, the choice also serves as another try at loading. The choice is already
    // stored in selectedTeam_, so takeStages applies it when the reply comes.
    if (sourceArray_.empty()) loadSchedules();
    applyFilter();
    tableView()->reloadData();
}

// Rebuilds both derived lists from baseStages_ each time, so it can be called again after any
// change of stages, load states or team without leftovers from the last run.
void OVESportMatchScheduNewVC::applyFilter() {
    filteredMatches_.clear();
    const std::string teamId = selectedTeam_ ? selectedTeam_->teamId : "";
    if (teamId.empty()) {
        // filteredMatches_ is empty on this path, which makes matchAt and the row count fall back
        // to the full match list of each stage.
        shownStages_ = baseStages_;
        return;
    }
    shownStages_.clear();
    for (const auto& stage : baseStages_) {
        // Groups have no left and right team: a group stage stays whole.
        if (showsGroups(*stage)) {
            shownStages_.push_back(stage);
            continue;
        }
        std::vector<Ref<OVEsportMatchModel>> kept;
        for (const auto& match : stage->match) {
            if (!match) continue;
            const bool plays = (match->leftTeam && match->leftTeam->teamId == teamId) ||
                               (match->rightTeam && match->rightTeam->teamId == teamId);
            if (plays) kept.push_back(match);
        }
        // A stage in which the team plays no match disappears with its header. For a stage with
        // four matches of which the team plays two, the section stays with two rows.
        if (kept.empty()) continue;
        filteredMatches_[stage.get()] = std::move(kept);
        shownStages_.push_back(stage);
    }
}

// ---- table ----

NSInteger OVESportMatchScheduNewVC::numberOfSectionsInTableView(UITableView& table) {
    // The table asks for the section count on each reload, so the empty view is put up or taken
    // away here, in step with the stages shown.
    table.setBackgroundView(shownStages_.empty() ? Ref<UIView>(postMainNoneDataView()) : nullptr);
    return static_cast<NSInteger>(shownStages_.size());
}

NSInteger OVESportMatchScheduNewVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section < 0 || static_cast<std::size_t>(section) >= shownStages_.size()) return 0;
    const auto& stage = *shownStages_[section];
    if (showsGroups(stage)) return static_cast<NSInteger>(groupsOfStage(stage).size());
    // Must pick the same list as matchAt; otherwise the table would ask for rows that matchAt
    // answers with null, or leave some out.
    const auto filtered = filteredMatches_.find(&stage);
    return static_cast<NSInteger>(filtered == filteredMatches_.end() ? stage.match.size() : filtered->second.size());
}

Ref<UITableViewCell> OVESportMatchScheduNewVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& indexPath) {
    const auto& stage = *shownStages_.at(indexPath.section());
    const auto row = static_cast<std::size_t>(indexPath.row());
    // The blocks below are stored in cells that the table owns, and the page owns the table, so
    // they hold the page weakly.
    Weak<OVESportMatchScheduNewVC> weak = weakSelf<OVESportMatchScheduNewVC>();
    auto teamHome = [weak](std::int64_t uid) {
        if (auto self = weak.lock()) OVMatchScheduleRoutes::openTeamHome(self->navigationController(), uid);
    };
    if (showsGroups(stage)) {
        auto cell = as<OVMatchSchedule16Cell>(table.dequeueReusableCellWithIdentifier(kScheduleGroupCellId));
        // Rows 0 to 3 get the pictures A to D. From row 4 on the image is set to null, which also
        // clears a picture left in a reused cell.
        cell->groupName()->setImage(row < 4 ? UIImage_Orvyn::ovImageNamed(kScheduleGroupLetters[row]) : nullptr);
        const auto groups = groupsOfStage(stage);
        cell->setGroupModel(row < groups.size() ? groups[row] : nullptr);
        cell->jumpToTeamHome = teamHome;
        return cell;
    }
    const auto match = matchAt(stage, row);
    // Takes the common base of both match cells, so one set of blocks serves either. They are set
    // on each pass because a reused cell still holds those of its former row.
    auto setBlocks = [&](OVMatchScheduleMatchCell& cell) {
        cell.matchGuessBlock = [weak](const Ref<NSObject>& shown) {
            auto self = weak.lock();
            const auto esport = as<OVEsportMatchModel>(shown);
            if (self && esport) OVMatchScheduleRoutes::openLatestBet(self->navigationController(), esport->toLatestBetUrl);
        };
        cell.liveBlock = [weak](const std::string& url) {
            if (auto self = weak.lock()) self->pushWebPage(url);
        };
        // Copies the block just assigned, so it has to stay below that assignment.
        cell.videoBlock = cell.liveBlock;
        cell.jumpToTeamHome = teamHome;
    };
    // Types 1 and 3 share the bracket cell, and the flag passed to it is true for type 3 only. The
    // height method repeats this test; if the two differ, a row gets the height of the other cell
    // class.
    if (stage.type == 1 || stage.type == 3) {
        auto cell = as<OVMatchSchedule8Cell>(table.dequeueReusableCellWithIdentifier(kScheduleBracketCellId));
        setBlocks(*cell);
        cell->setEsportMatchData(match, stage.type == 3);
        return cell;
    }
    auto cell = as<OVMatchSchedule2Cell>(table.dequeueReusableCellWithIdentifier(kScheduleTwoTeamCellId));
    setBlocks(*cell);
    cell->setEsportMatchData(match);
    return cell;
}

std::optional<CGFloat> OVESportMatchScheduNewVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                  const NSIndexPath& indexPath) {
    const auto& stage = *shownStages_.at(indexPath.section());
    // Follows the same order of choices as the cell method: groups first, then the stage type. A
    // type 0 stage whose groups failed to load therefore gets the two-team height.
    if (showsGroups(stage)) return kGroupRowHeight;
    const auto match = matchAt(stage, static_cast<std::size_t>(indexPath.row()));
    if (stage.type == 1 || stage.type == 3) return OVMatchSchedule8Cell::cellHeightWithEsportMatch(match);
    return OVMatchSchedule2Cell::cellHeightWithEsportMatch(match);
}

Ref<UIView> OVESportMatchScheduNewVC::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    auto header = as<OVSchuleNameHeader>(table.dequeueReusableHeaderFooterViewWithIdentifier(kScheduleHeaderId));
    // A section outside the list leaves the header without new content instead of reading past the
    // end of shownStages_.
    if (header && section >= 0 && static_cast<std::size_t>(section) < shownStages_.size()) {
        header->setInfoWithModel(shownStages_[section]);
    }
    return header;
}

std::optional<CGFloat> OVESportMatchScheduNewVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return OVSchuleNameHeader::kHeight;
}

void OVESportMatchScheduNewVC::pushWebPage(const std::string& url) {
    const auto nav = navigationController();
    // Only while the league page itself is the visible screen.
    if (!nav || !isKindOf<OVESportMatchContainerVC>(nav->topViewController())) return;
    OVMatchScheduleRoutes::openWebPage(nav, url);
}
