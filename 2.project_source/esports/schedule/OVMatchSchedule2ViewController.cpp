/*
 * Fills the rows of a two-team stage list that the base page runs. The cell class registered in
 * viewDidLoad is the one matchCell dequeues and casts to, so both must use the same identifier.
 * matchCell goes by the type of the row's model, while rowHeight goes by whether the page has a
 * schedule model.
 */
#include "esports/schedule/OVMatchSchedule2ViewController.h"

#include "core/ClassRegistry.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/schedule/OVMatchSchedule2Cell.h"
#include "gamedata/OVRplMatchGroupInGameRoundModel.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVMatchSchedule2ViewController);

void OVMatchSchedule2ViewController::viewDidLoad() {
    OVMatchScheduleMatchListPage::viewDidLoad();
    tableView()->registerClass<OVMatchSchedule2Cell>(kCellIdentifier);
}

Ref<UITableViewCell> OVMatchSchedule2ViewController::matchCell(UITableView& table, const Ref<NSObject>& match) {
    auto cell = as<OVMatchSchedule2Cell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (const auto league = as<OVRplMatchGroupInGameRoundModel>(match)) {
        Weak<OVMatchSchedule2ViewController> weak = weakSelf<OVMatchSchedule2ViewController>();
        // The row's own match, as on the eight-team page.
        cell->matchGuessBlock = [weak](const Ref<NSObject>& shown) {
            if (auto self = weak.lock()) self->guess(as<OVRplMatchGroupInGameRoundModel>(shown));
        };
        // A new cell holds round 0, so the page's round must be in place before setMatchData fills
        // the row.
        cell->setRoundId(roundId());
        cell->setMatchData(league);
    } else if (const auto esport = as<OVEsportMatchModel>(match)) {
        setEsportBlocks(*cell);
        cell->setEsportMatchData(esport);
    }
    return cell;
}

double OVMatchSchedule2ViewController::rowHeight(const Ref<NSObject>& match) const {
    if (scheduleModel()) return OVMatchSchedule2Cell::cellHeightWithEsportMatch(as<OVEsportMatchModel>(match));
    // League rows have one fixed height.
    return 215;
}
