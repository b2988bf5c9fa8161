/*
 * Shows the player's bet history as a paged table in which each section is one record and its rows
 * are the parts of that record's card. Entering the screen or pulling down loads from offset 0 and
 * replaces the list; the footer loads from received_ and appends. The row count, the cell choice
 * and the height each work out a row's kind from the stake count and the bet, so a new kind of row
 * has to be added to all three together.
 */
#include "esports/guessrecord/OVEsportMyGuessVC.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/guessrecord/OVEsportMyGuessCancelTipCell.h"
#include "esports/guessrecord/OVEsportMyGuessCell.h"
#include "esports/guessrecord/OVEsportMyGuessHeaderCell.h"
#include "esports/guessrecord/OVEsportMyGuessHotCell.h"
#include "esports/guessrecord/OVEsportMyGuessOrderCell.h"
#include "esports/guessrecord/OVEsportMyGuessTotalCountCell.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportMyBetHistoryDicDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelRsp.h"
#include "esports/model/OVEsportOrderModel.h"
#include "forum/OVPostMainNoDataView.h"
#include "hud/OVHudUtil.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "web/OVHostHtmlVC.h"

OV_REGISTER_CLASS(OVEsportMyGuessVC);

namespace {
// The guess home opens this screen by name.
OV_JUMP_SCREEN_BUILDER(OVEsportMyGuessVC, [](const OVJumpScreenRequest&) {
    return std::static_pointer_cast<UIViewController>(New<OVEsportMyGuessVC>());
});
}  // namespace

// The identifiers registered here must match the strings used when cells are dequeued, because the
// casts there are not checked for null. The refresh starts last, once its block and the cell
// classes are in place.
void OVEsportMyGuessVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("竞猜记录");
    setCellIdentifier("OVEsportMyGuessCell");
    tableView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    auto& table = *tableView();
    table.registerClass<OVEsportMyGuessCell>("OVEsportMyGuessCell");
    table.registerClass<OVEsportMyGuessHeaderCell>("OVEsportMyGuessHeaderCell");
    table.registerClass<OVEsportMyGuessOrderCell>("OVEsportMyGuessOrderCell");
    table.registerClass<OVEsportMyGuessTotalCountCell>("OVEsportMyGuessTotalCountCell");
    table.registerClass<OVEsportMyGuessCancelTipCell>("OVEsportMyGuessCancelTipCell");
    table.registerClass<OVEsportMyGuessHotCell>("OVEsportMyGuessHotCell");
    Weak<OVEsportMyGuessVC> weak = weakSelf<OVEsportMyGuessVC>();
    // The block holds the controller weakly, so storing it does not keep the screen alive, and a
    // late call does nothing.
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->loadBetRecode(true);
    });
    beginingRefresh();
}

// Runs after each full page, so an existing footer is kept instead of adding a second one.
void OVEsportMyGuessVC::addTableViewFooter() {
    if (moreFooter()) return;
    Weak<OVEsportMyGuessVC> weak = weakSelf<OVEsportMyGuessVC>();
    addFooterRefreshBlock([weak] {
        if (auto self = weak.lock()) self->loadBetRecode(false);
    });
}

// Built on first use at the size of the view and resized with it afterwards. Tapping it starts the
// same refresh as entering the screen does.
const Ref<OVPostMainNoDataView>& OVEsportMyGuessVC::noDataView() {
    if (!noDataView_) {
        noDataView_ = New<OVPostMainNoDataView>(view()->bounds());
        noDataView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        Weak<OVEsportMyGuessVC> weak = weakSelf<OVEsportMyGuessVC>();
        noDataView_->tapLoadPostMain = [weak] {
            if (auto self = weak.lock()) self->beginingRefresh();
        };
    }
    return noDataView_;
}

// Loads one page. The list changes only on a good reply; a failed or unusable one leaves the shown
// records and received_ as they were, so the next footer load asks for the same offset.
void OVEsportMyGuessVC::loadBetRecode(bool first) {
    const std::int64_t offset = first ? 0 : static_cast<std::int64_t>(received_);
    Weak<OVEsportMyGuessVC> weak = weakSelf<OVEsportMyGuessVC>();
    OVMatchApiClient::queryMyEsportHistoryofBetWithOffset(
        offset, "", kPageSize,
        [weak, first](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            auto reply = std::dynamic_pointer_cast<OVEsportMyBetHistoryModelRsp>(object);
            if (!reply || !reply->isGood()) return;
            const auto records = reply->data ? reply->data->bets : std::vector<Ref<OVEsportMyBetHistoryModelDataRsp>>{};
            std::vector<Ref<NSObject>> kept;
            for (const auto& record : records) {
                // Records without a bet are dropped here because the cell code reads record->bet
                // without a check.
                if (record && record->bet) kept.push_back(record);
            }
            if (first) {
                // Counts what the server sent, not what was kept. If 2 of the first 10 records are
                // dropped, the table has 8 sections but the next request starts at 10; starting at
                // 8 would fetch two records again.
                self->received_ = records.size();
                self->setDataArray(kept);
                if (kept.empty()) {
                    self->noDataView()->setTipText("暂无竞猜记录~");
                    self->view()->addSubview(self->noDataView());
                } else if (self->noDataView_) {
                    // Reads the field and not the accessor, which would create the view just to
                    // remove it.
                    self->noDataView_->removeFromSuperview();
                }
            } else {
                self->received_ += records.size();
                self->dataArray().insert(self->dataArray().end(), kept.begin(), kept.end());
            }
            // A full page from the server means more may follow, whatever was
            // left out of it.
            if (records.size() < static_cast<std::size_t>(kPageSize)) {
                self->removeFooterView();
            } else {
                self->addTableViewFooter();
            }
            self->tableView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            OVHudUtil::showText("请求失败!!!!");
        });
}

// Gives null for a section out of range or an entry of another type, so callers can test one
// result. The const_cast is needed to call dataArray() from a const method; the list is only read.
Ref<OVEsportMyBetHistoryModelDataRsp> OVEsportMyGuessVC::recordAt(NSInteger section) const {
    auto& rows = const_cast<OVEsportMyGuessVC*>(this)->dataArray();
    if (section < 0 || static_cast<std::size_t>(section) >= rows.size()) return nullptr;
    return std::dynamic_pointer_cast<OVEsportMyBetHistoryModelDataRsp>(rows[static_cast<std::size_t>(section)]);
}

bool OVEsportMyGuessVC::hasFootRow(const OVEsportMyBetHistoryModelDataRsp& record) {
    // A settling bet has no foot row: its total is not final yet.
    const std::int64_t status = record.bet ? record.bet->status : 0;
    return status == OVEsportBetModel::kStatusEnded || status == OVEsportBetModel::kStatusCancelled;
}

// With isShow set, the card is folded to its bet row. Unfolded, 3 stakes on an ended bet give 3 +
// 2 + 1 = 6 rows: bet, titles, three stakes, foot. With a status that is neither ended nor
// cancelled they give 5.
NSInteger OVEsportMyGuessVC::rowCountOfRecord(const OVEsportMyBetHistoryModelDataRsp& record) const {
    if (!record.bet || record.bet->isShow) return 1;
    return static_cast<NSInteger>(record.order.size()) + 2 + (hasFootRow(record) ? 1 : 0);
}

NSInteger OVEsportMyGuessVC::numberOfSectionsInTableView(UITableView&) {
    return static_cast<NSInteger>(dataArray().size());
}

NSInteger OVEsportMyGuessVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    auto record = recordAt(section);
    return record ? rowCountOfRecord(*record) : 0;
}

// Relies on recordAt giving a record with a bet: a null record has no rows, and loading drops
// those without one. With 3 stakes, row 0 is the bet, 1 the titles, 2 to 4 the stakes and 5 the
// foot.
Ref<UITableViewCell> OVEsportMyGuessVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                       const NSIndexPath& indexPath) {
    auto record = recordAt(indexPath.section());
    const auto& bet = record->bet;
    const NSInteger row = indexPath.row();
    const auto n = static_cast<NSInteger>(record->order.size());
    Ref<UITableViewCell> cell;
    if (row == 0) {
        if (bet->match) {
            auto betRow = std::dynamic_pointer_cast<OVEsportMyGuessCell>(tableView.dequeueReusableCellWithIdentifier("OVEsportMyGuessCell"));
            betRow->setBetModel(bet);
            Weak<OVEsportMyGuessVC> weak = weakSelf<OVEsportMyGuessVC>();
            betRow->watchVideoBlock = [weak](const std::string& url) {
                auto self = weak.lock();
                if (!self || !self->navigationController()) return;
                auto web = New<OVHostHtmlVC>();
                web->setUrlStr(url);
                web->setHidesBottomBarWhenPushed(true);
                self->navigationController()->pushViewController(web, true);
            };
            cell = betRow;
        } else {
            auto hot = std::dynamic_pointer_cast<OVEsportMyGuessHotCell>(tableView.dequeueReusableCellWithIdentifier("OVEsportMyGuessHotCell"));
            hot->setBetModel(bet);
            cell = hot;
        }
    } else if (row == 1) {
        auto titles = std::dynamic_pointer_cast<OVEsportMyGuessHeaderCell>(tableView.dequeueReusableCellWithIdentifier("OVEsportMyGuessHeaderCell"));
        // Written on each use, since a reused cell still has the caption of the bet it showed
        // before.
        titles->label3()->setText(bet->status == OVEsportBetModel::kStatusEnded ? "收益" : "预估收益");
        cell = titles;
    } else if (row < n + 2) {
        auto stake = std::dynamic_pointer_cast<OVEsportMyGuessOrderCell>(tableView.dequeueReusableCellWithIdentifier("OVEsportMyGuessOrderCell"));
        stake->setOrder(record->order[static_cast<std::size_t>(row - 2)], bet);
        cell = stake;
    } else if (bet->status == OVEsportBetModel::kStatusCancelled) {
        // Rows past the stakes exist only when hasFootRow is true, so a bet that is not cancelled
        // at this point has ended and gets its total.
        cell = tableView.dequeueReusableCellWithIdentifier("OVEsportMyGuessCancelTipCell");
    } else {
        auto total = std::dynamic_pointer_cast<OVEsportMyGuessTotalCountCell>(tableView.dequeueReusableCellWithIdentifier("OVEsportMyGuessTotalCountCell"));
        total->setProfit(record->totalEarn);
        cell = total;
    }
    cell->setBackgroundColor(UIColor::clearColor());
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}

// Must follow the same row order as the cell choice. Both foot rows, the total and the cancel tip,
// use the total cell's height.
std::optional<CGFloat> OVEsportMyGuessVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto record = recordAt(indexPath.section());
    const NSInteger row = indexPath.row();
    if (row == 0) return record && record->bet && record->bet->match ? OVEsportMyGuessCell::getHeight() : OVEsportMyGuessHotCell::getHeight();
    if (row == 1) return OVEsportMyGuessHeaderCell::getHeight();
    if (record && row < static_cast<NSInteger>(record->order.size()) + 2) return OVEsportMyGuessOrderCell::getHeight();
    return OVEsportMyGuessTotalCountCell::getHeight();
}

void OVEsportMyGuessVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto record = recordAt(indexPath.section());
    if (!record || !record->bet) return;
    if (indexPath.row() == 0) {
        // The flag sits on the bet model and not on the cell, so it outlasts cell reuse. Changing
        // it changes the section's row count, hence the reload.
        record->bet->isShow = !record->bet->isShow;
        tableView.reloadData();
        return;
    }
    // The titles do nothing; a tap on a stake or on the foot row opens the bet's detail.
    if (indexPath.row() == 1 || !navigationController()) return;
    auto detail = OVAppInnerJumpHelper::screenFor({"OVEsportBetDetailNewVC", {{"betId", record->bet->betId}}, {}, {}});
    if (!detail) return;
    detail->setHidesBottomBarWhenPushed(true);
    navigationController()->pushViewController(detail, true);
}
