/*
 * Fills the rows of the eight-team stage on top of the shared list page. matchCell tells league
 * and professional matches apart by model type, and a match of neither type gets its cell back
 * unfilled.
 */
#include "esports/schedule/OVMatchSchedule8ViewController.h"

#include "core/ClassRegistry.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/schedule/OVMatchSchedule8Cell.h"
#include "gamedata/OVRplMatchGroupInGameRoundModel.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVMatchSchedule8ViewController);

void OVMatchSchedule8ViewController::viewDidLoad() {
    OVMatchScheduleMatchListPage::viewDidLoad();
    tableView()->registerClass<OVMatchSchedule8Cell>(kCellIdentifier);
}

Ref<UITableViewCell> OVMatchSchedule8ViewController::matchCell(UITableView& table, const Ref<NSObject>& match) {
    auto cell = as<OVMatchSchedule8Cell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (const auto league = as<OVRplMatchGroupInGameRoundModel>(match)) {
        // The table keeps the cell and the cell keeps the block, so a strong reference to the page
        // would form a cycle.
        Weak<OVMatchSchedule8ViewController> weak = weakSelf<OVMatchSchedule8ViewController>();
        cell->matchGuessBlock = [weak](const Ref<NSObject>& shown) {
            if (auto self = weak.lock()) self->guess(as<OVRplMatchGroupInGameRoundModel>(shown));
        };
        cell->setMatchData(league);
    } else if (const auto esport = as<OVEsportMatchModel>(match)) {
        setEsportBlocks(*cell);
        // Final mode stays off here, so the winner does not get the victory picture.
        cell->setEsportMatchData(esport, false);
    }
    return cell;
}

double OVMatchSchedule8ViewController::rowHeight(const Ref<NSObject>& match) const {
    // The height varies with the match's buttons just for professional schedules; league rows are
    // fixed.
    if (scheduleModel()) return OVMatchSchedule8Cell::cellHeightWithEsportMatch(as<OVEsportMatchModel>(match));
    return 120;
}
