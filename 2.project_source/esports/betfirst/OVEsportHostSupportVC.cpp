/*
 * Lists the users behind the orders for one guess and team, page by page, and adds their medals
 * when a second request answers. loadRequest replaces or extends dataArray, sets or removes the
 * footer and then calls loadMeta, which asks only for users not yet in metaDic_. Both replies
 * reload the table, and tableViewWillDisplayCell joins an order with its medals by uid. The guess
 * and team ids must be set before the view loads, since viewDidLoad starts the first refresh.
 */
#include "esports/betfirst/OVEsportHostSupportVC.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiClient.h"
#include "community/model/OVUserMedalModelBatchApi.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/betfirst/OVEsportHostSupportListCell.h"
#include "esports/model/OVEsportExpertsOrderModelDataRsp.h"
#include "esports/model/OVEsportExpertsOrderModelRsp.h"
#include "esports/model/OVEsportOrderModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/ValueAccess.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportHostSupportVC);

// Made on first use and then kept, so the table gets the same view each time the list is empty.
const Ref<OVPersonalNoneReplyView>& OVEsportHostSupportVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText("暂无达人支持~");
    }
    return noneDataView_;
}

// Rows of another type are skipped, so an index into this copy need not match a table row.
std::vector<Ref<OVEsportOrderModel>> OVEsportHostSupportVC::orders() {
    std::vector<Ref<OVEsportOrderModel>> out;
    for (const auto& row : dataArray()) {
        if (auto order = std::dynamic_pointer_cast<OVEsportOrderModel>(row)) out.push_back(order);
    }
    return out;
}

void OVEsportHostSupportVC::viewDidLoad() {
    // Both names are set before the base viewDidLoad so that they are in place when it runs.
    setCellIdentifier("OVEsportHostSupportListCell");
    setCellClassName("OVEsportHostSupportListCell");
    OVBaseMoreViewController::viewDidLoad();
    setTitle("达人支持");
    heights_ = New<TemplateCellHeightCalculator>();
    tableView()->registerClass<OVEsportHostSupportListCell>("OVEsportHostSupportListCell");
    const Weak<OVEsportHostSupportVC> weak = weakSelf<OVEsportHostSupportVC>();
    addHeaderRefreshBlock([weak] {
        if (auto page = weak.lock()) page->refresh();
    });
    beginingRefresh();
}

void OVEsportHostSupportVC::loadRequest(bool refresh) {
    // The rows already held give the offset: after a first page of 20, loadMore asks from 20, then
    // from 40.
    const std::uint64_t offset = refresh ? 0 : dataArray().size();
    const Weak<OVEsportHostSupportVC> weak = weakSelf<OVEsportHostSupportVC>();
    OVMatchApiClient::queryOrderOfExpertsWithBet(
        guessId_, teamId_, offset, kPageSize,
        [weak, refresh](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            if (!page) return;
            page->afterRequstBeforeReloadData();
            auto rsp = std::dynamic_pointer_cast<OVEsportExpertsOrderModelRsp>(reply);
            if (rsp && rsp->data) {
                const auto& orders = rsp->data->orders;
                if (!orders.empty()) {
                    // The old rows go only when new ones have arrived, so the list does not turn
                    // blank while a refresh runs or when it fails.
                    if (refresh) page->dataArray().clear();
                    page->dataArray().insert(page->dataArray().end(), orders.begin(), orders.end());
                }
                // A full page suggests that more may follow; a shorter one ends the list. With
                // exactly 40 orders the third request returns none, and that removes the footer.
                if (orders.size() == kPageSize) {
                    page->addFooterRefreshBlock([weak] {
                        if (auto self = weak.lock()) self->loadMore();
                    });
                } else {
                    page->removeFooterView();
                }
                // Must follow the insert, because loadMeta collects its users from dataArray.
                page->loadMeta();
            }
            page->tableView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto page = weak.lock()) page->afterRequstBeforeReloadData();
        });
}

// Collects each unknown uid once: with orders of users 5, 7 and 5 and user 7 already in metaDic_,
// only "5" is asked for. Users the reply leaves out, or a failed request, get no entry and are
// asked for again after the next page.
void OVEsportHostSupportVC::loadMeta() {
    std::vector<std::string> uids;
    for (const auto& order : orders()) {
        if (!order->user) continue;
        const std::string uid = std::to_string(order->user->uid);
        if (metaDic_.count(uid) || std::find(uids.begin(), uids.end(), uid) != uids.end()) continue;
        uids.push_back(uid);
    }
    if (uids.empty()) return;
    const Weak<OVEsportHostSupportVC> weak = weakSelf<OVEsportHostSupportVC>();
    OVPostApiClient::batchGetUserMetaListWithUids(
        uids,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            auto batch = std::dynamic_pointer_cast<OVUserMedalModelBatchApi>(reply);
            if (!page || !batch) return;
            for (const auto& entry : batch->data) {
                const Value* uid = objectForKey(entry, "uid");
                const Value* medal = objectForKey(entry, "medal");
                if (!uid || !medal) continue;
                // The uid may arrive as text or as a number. Both become decimal text, the form
                // used for lookups, so "42" and 42 share one key.
                const std::string key = uid->is_string() ? uid->get<std::string>() : std::to_string(integerValue(uid));
                page->metaDic_[key] = OVUserMedalsView::medalIdsOf(*medal);
            }
            // Visible rows were filled before the medals came, so they must be displayed again to
            // pick them up.
            page->tableView()->reloadData();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

void OVEsportHostSupportVC::jumpToUserHomePage(std::int64_t uid) {
    auto home = OVTweetHomeVC::getUserOrClanHomeVCWithUid(uid);
    auto navigation = navigationController();
    if (!home || !navigation) return;
    // Has to be set before the push, which is when the navigation reads it.
    home->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(home, true);
}

// An empty list reports no section and shows the tip as the table's background; once there are
// rows the background is taken away again.
NSInteger OVEsportHostSupportVC::numberOfSectionsInTableView(UITableView& tableView) {
    if (dataArray().empty()) {
        tableView.setBackgroundView(noneDataView());
        return 0;
    }
    tableView.setBackgroundView(nullptr);
    return 1;
}

NSInteger OVEsportHostSupportVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray().size());
}

// The cell is returned unfilled; tableViewWillDisplayCell puts in its content.
Ref<UITableViewCell> OVEsportHostSupportVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                          const NSIndexPath&) {
    return tableView.dequeueReusableCellWithIdentifier("OVEsportHostSupportListCell");
}

void OVEsportHostSupportVC::tableViewWillDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath& indexPath) {
    auto* row = dynamic_cast<OVEsportHostSupportListCell*>(&cell);
    const auto index = static_cast<std::size_t>(indexPath.row());
    if (!row || index >= dataArray().size()) return;
    auto order = std::dynamic_pointer_cast<OVEsportOrderModel>(dataArray()[index]);
    row->setSelectionStyle(UITableViewCellSelectionStyle::None);
    row->hidenBottomLine(false);
    row->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    row->displayData(order);
    // A missing order or user gives uid 0.
    const std::int64_t uid = order && order->user ? order->user->uid : 0;
    const auto found = metaDic_.find(std::to_string(uid));
    // Must come after displayData, which clears the medals.
    if (found != metaDic_.end()) row->displayMeta(found->second);
    const Weak<OVEsportHostSupportVC> weak = weakSelf<OVEsportHostSupportVC>();
    // The uid is captured by value and the block is replaced at each display, so a reused row
    // opens the user it shows now.
    row->avatarBlock = [weak, uid] {
        if (auto page = weak.lock()) page->jumpToUserHomePage(uid);
    };
}

// Measures a template cell filled by displayData alone, so medals play no part in the height. A
// measured 50 becomes 66, while 90 stays 90.
std::optional<CGFloat> OVEsportHostSupportVC::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                              const NSIndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.row());
    auto order = index < dataArray().size() ? std::dynamic_pointer_cast<OVEsportOrderModel>(dataArray()[index]) : nullptr;
    const CGFloat measured =
        heights_->heightForCellWithIdentifier(tableView, "OVEsportHostSupportListCell", [&](UITableViewCell& cell) {
            if (auto row = dynamic_cast<OVEsportHostSupportListCell*>(&cell)) row->displayData(order);
        });
    // The avatar with its margins at least, however short the signature.
    return std::max<CGFloat>(measured, kMinRowHeight);
}
