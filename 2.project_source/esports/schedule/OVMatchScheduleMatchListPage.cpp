/*
 * Loads the matches of a knock-out page and serves them to the table, after an optional header
 * section. Both loads fill the same rows_, which is why it holds plain objects: league matches
 * stay in the order received, stage matches are sorted by start. Subclasses turn a row into a cell
 * and a height, and supply the default round and title. Replies hold the page weakly, so one that
 * arrives after the page is gone is dropped.
 */
#include "esports/schedule/OVMatchScheduleMatchListPage.h"

#include <algorithm>

#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchModelDataRsp.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/schedule/OVMatchScheduleHeaderCell.h"
#include "esports/schedule/OVMatchScheduleRoutes.h"
#include "gamedata/OVPersonalGameApiClient.h"
#include "gamedata/OVRplMatchGroupInGameRoundModelRsp.h"
#include "gamedata/OVRplMatchListModel.h"
#include "uikit/UITableView.h"

std::vector<Ref<OVEsportMatchModel>> OVMatchScheduleMatchListPage::inStartOrder(
    std::vector<Ref<OVEsportMatchModel>> matches) {
    // The stable sort keeps matches with equal starts in the order received: starts 300, 100 (A),
    // 100 (B) become A, B, 300.
    std::stable_sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) {
        // Matches without a readable start come first, as missing ones always did.
        return OVEsportMatchModel::unixSeconds(a->startTime).value_or(0) <
               OVEsportMatchModel::unixSeconds(b->startTime).value_or(0);
    });
    return matches;
}

void OVMatchScheduleMatchListPage::loadMatchList() {
    if (!model()) return;
    Weak<OVMatchScheduleMatchListPage> weak = weakSelf<OVMatchScheduleMatchListPage>();
    OVPersonalGameApiClient::queryMatchListInGameRoundWithGameId(
        model()->id, roundId(),
        [weak](const auto&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->endingRefresh();
            // A reply of another type leaves the earlier rows in place, while a proper one with an
            // empty list clears them. Null entries are skipped.
            if (const auto rsp = as<OVRplMatchGroupInGameRoundModelRsp>(reply)) {
                self->rows_.clear();
                for (const auto& match : rsp->data) {
                    if (match) self->rows_.push_back(match);
                }
            }
            self->tableView()->reloadData();
        },
        [weak](const auto&, const auto&) {
            // A failed league load just ends the refresh; the rows already listed stay.
            if (auto self = weak.lock()) self->endingRefresh();
        });
}

void OVMatchScheduleMatchListPage::loadScheduleMatchList() {
    Weak<OVMatchScheduleMatchListPage> weak = weakSelf<OVMatchScheduleMatchListPage>();
    OVMatchApiClient::queryEsportMatchListWithScheduleId(
        scheduleModel() ? scheduleModel()->scheduId : "",
        [weak](const auto&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            const auto rsp = as<OVEsportMatchModelRsp>(reply);
            // A bad or empty answer keeps the earlier rows, so a failed refresh does not blank a
            // filled page. The load is still finished below, which updates the empty state.
            if (rsp && rsp->isGood() && rsp->data && !rsp->data->matches.empty()) {
                std::vector<Ref<OVEsportMatchModel>> matches;
                for (const auto& match : rsp->data->matches) {
                    if (match) matches.push_back(match);
                }
                // The copy below writes into existing elements, so rows_ needs its full size
                // first, and the size must be read before matches is moved away. The copy also
                // converts each typed reference to the plain object type of rows_.
                self->rows_.assign(matches.size(), nullptr);
                const auto ordered = inStartOrder(std::move(matches));
                std::copy(ordered.begin(), ordered.end(), self->rows_.begin());
            }
            self->finishScheduleLoad();
        },
        [weak](const auto&, const auto&) {
            if (auto self = weak.lock()) self->finishScheduleLoad();
        });
}

void OVMatchScheduleMatchListPage::guess(const Ref<OVRplMatchGroupInGameRoundModel>& match) {
    // Uses the same round as the league request, so the guessing page opens for the round that the
    // list was loaded with, as long as setRoundId is not called in between.
    OVMatchScheduleRoutes::openLeagueGuess(navigationController(), match, roundId());
}

NSInteger OVMatchScheduleMatchListPage::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    // With a header, section 0 is its single row and section 1 holds the matches; without one,
    // section 0 holds the matches.
    if (showHeader() && section == 0) return 1;
    return static_cast<NSInteger>(rows_.size());
}

Ref<UITableViewCell> OVMatchScheduleMatchListPage::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& indexPath) {
    if (isHeaderRow(indexPath)) {
        auto cell = makeHeaderCell();
        cell->setTopText(stageNameOr(headerFallback()));
        return cell;
    }
    const auto row = static_cast<std::size_t>(indexPath.row());
    // An index past the end becomes a null match instead of an out-of-range read, so matchCell and
    // rowHeight in subclasses must accept null.
    return matchCell(table, row < rows_.size() ? rows_[row] : nullptr);
}

std::optional<CGFloat> OVMatchScheduleMatchListPage::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                      const NSIndexPath& indexPath) {
    if (isHeaderRow(indexPath)) return 40;
    const auto row = static_cast<std::size_t>(indexPath.row());
    return rowHeight(row < rows_.size() ? rows_[row] : nullptr);
}
