/*
 * Fills the group table from one of two sources, and whether model() is set decides which one the
 * rows read. With a model, loadMatchList keeps the league reply as raw data, orderRspData derives
 * sorted keys from it, and each row finds its teams by key. Without one, loadScheduleMatchList
 * fills groups_ and rows index it directly. Section 0 is the single header row and section 1 holds
 * the groups.
 */
#include "esports/schedule/OVMatchSchedule16ViewController.h"

#include <algorithm>

#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportGroupModel.h"
#include "esports/model/OVEsportGroupModelDataRsp.h"
#include "esports/model/OVEsportGroupModelRsp.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/schedule/OVMatchSchedule16Cell.h"
#include "esports/schedule/OVMatchScheduleHeaderCell.h"
#include "esports/schedule/OVMatchScheduleRoutes.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "gamedata/OVPersonalGameApiClient.h"
#include "gamedata/OVRplMatchGroupInRoundModelRsp.h"
#include "gamedata/OVRplMatchListModel.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVMatchSchedule16ViewController);

namespace {
// Indexed by row; the bound of 4 in tableViewCellForRowAtIndexPath has to follow the length of
// this list.
constexpr const char* kGroupPageLetters[] = {"match_schedule_A.png", "match_schedule_B.png", "match_schedule_C.png",
                                             "match_schedule_D.png"};

// Text that does not parse as seconds gives an empty day. The space that ends the pattern sets the
// first day off from the "至" in the header.
std::string groupPageDay(const std::string& unixSeconds) {
    const auto seconds = OVEsportMatchModel::unixSeconds(unixSeconds);
    if (!seconds) return "";
    NSDateFormatter formatter("yyyy-MM-dd ");
    return formatter.stringFromDate(NSDate::dateWithTimeIntervalSince1970(static_cast<double>(*seconds)));
}
}  // namespace

void OVMatchSchedule16ViewController::viewDidLoad() {
    OVMatchScheduleListPage::viewDidLoad();
    // Registration has to come before the first dequeue, whose result is used without a null
    // check.
    tableView()->registerClass<OVMatchSchedule16Cell>(kGroupCellIdentifier);
}

// The request needs the model's id, so without a model nothing is sent. The callbacks hold the
// page weakly because it may be gone when the reply arrives.
void OVMatchSchedule16ViewController::loadMatchList() {
    if (!model()) return;
    Weak<OVMatchSchedule16ViewController> weak = weakSelf<OVMatchSchedule16ViewController>();
    OVPersonalGameApiClient::queryGroupsInRoundWithGameId(
        model()->id,
        [weak](const auto&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // The refresh ends before the reply's type is checked, so an unexpected reply ends it
            // as well and leaves the earlier table in place.
            self->endingRefresh();
            if (const auto rsp = as<OVRplMatchGroupInRoundModelRsp>(reply)) {
                self->matchDictionary_ = rsp->data;
                self->orderRspData();
            }
        },
        [weak](const auto&, const auto&) {
            if (auto self = weak.lock()) self->endingRefresh();
        });
}

// Must run after each change of matchDictionary_, since the row count comes from matchKeys_. A
// reply without a group_list object leaves no keys, and the reload then shows the header row
// alone.
void OVMatchSchedule16ViewController::orderRspData() {
    matchKeys_.clear();
    if (matchDictionary_.is_object()) {
        const auto it = matchDictionary_.find("group_list");
        if (it != matchDictionary_.end() && it->is_object()) {
            for (const auto& [key, value] : it->items()) matchKeys_.push_back(key);
        }
    }
    // The position decides the letter picture, so the first key in this order gets A. The
    // comparison is by text: "10" sorts before "2".
    std::sort(matchKeys_.begin(), matchKeys_.end());
    tableView()->reloadData();
}

void OVMatchSchedule16ViewController::loadScheduleMatchList() {
    Weak<OVMatchSchedule16ViewController> weak = weakSelf<OVMatchSchedule16ViewController>();
    OVMatchApiClient::queryEsportGroupListWithScheduleId(
        scheduleModel() ? scheduleModel()->scheduId : "",
        [weak](const auto&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            const auto rsp = as<OVEsportGroupModelRsp>(reply);
            // groups_ is replaced only by a good reply that has groups; a failed or empty one
            // leaves the earlier rows standing.
            if (rsp && rsp->isGood() && rsp->data && !rsp->data->groups.empty()) {
                self->groups_.clear();
                for (const auto& group : rsp->data->groups) {
                    // Null groups are dropped, so the groups after one move up a row and take the
                    // earlier letter.
                    if (group) self->groups_.push_back(group);
                }
            }
            // Reached for good and bad replies alike, and the failure callback calls it too, so
            // each outcome finishes the load.
            self->finishScheduleLoad();
        },
        [weak](const auto&, const auto&) {
            if (auto self = weak.lock()) self->finishScheduleLoad();
        });
}

NSInteger OVMatchSchedule16ViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section == 0) return 1;
    return static_cast<NSInteger>(model() ? matchKeys_.size() : groups_.size());
}

// League data writes one line into the cell's plain textLabel; stage data uses the cell's own top
// and bottom texts.
Ref<UITableViewCell> OVMatchSchedule16ViewController::headerRow() {
    auto cell = makeHeaderCell();
    if (model()) {
        std::string duration;
        // find is called only on an object, and the test is repeated below so that the iterator is
        // read only after a real lookup. A missing duration leaves just the prefix.
        const auto it = matchDictionary_.is_object() ? matchDictionary_.find("duration") : matchDictionary_.end();
        if (matchDictionary_.is_object() && it != matchDictionary_.end() && it->is_string()) {
            duration = it->get<std::string>();
        }
        cell->textLabel()->setText("比赛时间：" + duration);
        return cell;
    }
    // Visibility is set both ways, and the same showHeader() picks the row height, 50 with the top
    // line and 20 without.
    cell->labelTop()->setHidden(!showHeader());
    cell->tipImg()->setHidden(!showHeader());
    if (showHeader()) cell->setTopText(stageNameOr("16强循环赛"));
    const auto& stage = scheduleModel();
    cell->setBottomText("比赛时间：" + groupPageDay(stage ? stage->startTime : "") + "至" +
                        groupPageDay(stage ? stage->endTime : ""));
    return cell;
}

Ref<UITableViewCell> OVMatchSchedule16ViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) return headerRow();
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto cell = as<OVMatchSchedule16Cell>(table.dequeueReusableCellWithIdentifier(kGroupCellIdentifier));
    // Rows from the fifth on have no letter; setting nullptr also removes the picture a reused
    // cell still carries.
    cell->groupName()->setImage(row < 4 ? UIImage_Orvyn::ovImageNamed(kGroupPageLetters[row]) : nullptr);
    if (model()) {
        std::vector<Value> teams;
        const auto groupList = matchDictionary_.is_object() ? matchDictionary_.find("group_list") : matchDictionary_.end();
        // The row is checked before it indexes matchKeys_, and the end test comes before groupList
        // is read, so the order of these conditions matters.
        if (row < matchKeys_.size() && groupList != matchDictionary_.end() && groupList->is_object()) {
            const auto list = groupList->find(matchKeys_[row]);
            if (list != groupList->end() && list->is_array()) teams.assign(list->begin(), list->end());
        }
        cell->setMatchDatas(teams);
    } else {
        cell->setGroupModel(row < groups_.size() ? groups_[row] : nullptr);
    }
    Weak<OVMatchSchedule16ViewController> weak = weakSelf<OVMatchSchedule16ViewController>();
    // Set on each request because cells are reused. The capture is weak since the page's table
    // holds the cells, and they hold this block.
    cell->jumpToTeamHome = [weak](std::int64_t uid) {
        if (auto self = weak.lock()) OVMatchScheduleRoutes::openTeamHome(self->navigationController(), uid);
    };
    return cell;
}

std::optional<CGFloat> OVMatchSchedule16ViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                         const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) return showHeader() ? 50 : 20;
    return OVMatchSchedule16Cell::kRowHeight;
}
