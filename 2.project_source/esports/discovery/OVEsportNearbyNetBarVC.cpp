/*
 * Lists the internet bars of the selected city page by page and opens a bar's detail on a tap.
 * Pull to refresh, load-more and a city change all lead to queryNearbyNetBars, which replaces or
 * extends dataArray(). cityRound_ ties each request to the city selection it was made under:
 * cityChangeNotice raises it, and a reply with an older number is dropped. While there are no
 * rows, noneDataView stands behind the table with a tip that is set before the reload.
 */
#include "esports/discovery/OVEsportNearbyNetBarVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/NSNotificationCenter.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/discovery/OVNetBarCell.h"
#include "esports/discovery/OVNetBarDetailVC.h"
#include "esports/model/OVEsportNetBarDataRsp.h"
#include "esports/model/OVEsportNetBarModel.h"
#include "esports/model/OVEsportNetBarRsp.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "social/city/OVCitySelectedVC.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {
constexpr const char* kNetBarCellId = "OVNetBarCell";
}  // namespace

OVEsportNearbyNetBarVC::~OVEsportNearbyNetBarVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVEsportNearbyNetBarVC::didInit() {
    OVBaseMoreViewController::didInit();
    Weak<OVEsportNearbyNetBarVC> weak = weakSelf<OVEsportNearbyNetBarVC>();
    NSNotificationCenter::defaultCenter().addObserver(this, OVCitySelectedVC::kCityChangeNotification,
                                                      [weak](const NSNotification& note) {
                                                          if (auto self = weak.lock()) self->cityChangeNotice(note);
                                                      });
}

// Built on first use and then reused, so queryNearbyNetBars can change the tip on the same view
// the table shows.
const Ref<OVPersonalNoneReplyView>& OVEsportNearbyNetBarVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        // Zero lines means no limit, so a long tip wraps instead of being cut off.
        noneDataView_->tip1()->setNumberOfLines(0);
        noneDataView_->tip1()->setText(kNoBarsTip);
    }
    return noneDataView_;
}

void OVEsportNearbyNetBarVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("附近网吧");
    auto root = view();
    remakeConstraints(tableView(), [&](ConstraintMaker& make) {
        make.top().equalTo(root).offset(5);
        make.left().right().bottom().equalTo(root);
    });
    tableView()->registerClass<OVNetBarCell>(kNetBarCellId);
    // Has to be set before beginingRefresh. The refresh block reads cityId_ each time it runs, so
    // the same block also serves a city chosen later.
    cityId_ = OVCitySelectedVC::selectedCityId();
    Weak<OVEsportNearbyNetBarVC> weak = weakSelf<OVEsportNearbyNetBarVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshNetBarsWithCityId(self->cityId_);
    });
    beginingRefresh();
}

void OVEsportNearbyNetBarVC::refreshNetBarsWithCityId(const std::string& cityId) { queryNearbyNetBars(true, cityId); }

void OVEsportNearbyNetBarVC::loadMoreNetBarsWithCityId(const std::string& cityId) {
    queryNearbyNetBars(false, cityId);
}

// Each path for the current city, early exit or reply, goes through afterRequstBeforeReloadData;
// only replies from an older round skip it.
void OVEsportNearbyNetBarVC::queryNearbyNetBars(bool refresh, const std::string& cityId) {
    // Without a network the rows already loaded stay on screen and only a message is shown.
    if (!Reachability::shared()->isReachable()) {
        afterRequstBeforeReloadData();
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    if (cityId.empty()) {
        // Bars of no city would be bars of any city.
        afterRequstBeforeReloadData();
        dataArray().clear();
        removeFooterView();
        // Set before the reload, which asks for the row count again, finds no rows and puts this
        // tip behind the table.
        noneDataView()->tip1()->setText(kNoCityTip);
        tableView()->reloadData();
        return;
    }
    // A refresh starts at 0; load-more starts after the rows held, so 20 rows give offset 20.
    const std::int64_t offset = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    // The number is copied into both handlers. A request made in round 3 is ignored once a city
    // change has made it 4. Comparing city ids would not be enough: after going from one city to
    // another and back, the first city's old reply would match again.
    const std::uint64_t round = cityRound_;
    Weak<OVEsportNearbyNetBarVC> weak = weakSelf<OVEsportNearbyNetBarVC>();
    OVMatchApiClient::queryNearbyNetBarWithCityId(
        cityId, true, offset, kNetBarPageLimit,
        [weak, refresh, cityId, round](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            // Leaves before afterRequstBeforeReloadData, so an outdated reply does not touch the
            // refresh state of the new city.
            if (!self || round != self->cityRound_) return;
            self->afterRequstBeforeReloadData();
            auto rsp = std::dynamic_pointer_cast<OVEsportNetBarRsp>(reply);
            // A bad reply returns before the rows are cleared, so a failed refresh keeps the old
            // list and its load-more.
            if (!rsp || rsp->esport_error != 0) return;
            std::vector<Ref<OVEsportNetBarModel>> places;
            // A reply without data counts as a page of no bars; on a refresh that empties the
            // list.
            if (rsp->data) places = rsp->data->places;
            auto& rows = self->dataArray();
            if (refresh) rows.clear();
            rows.insert(rows.end(), places.begin(), places.end());
            // A page of fewer than 10 is the last one. With exactly 20 bars the second page is
            // still full, so a third request brings none and takes the load-more away.
            if (places.size() < static_cast<std::size_t>(kNetBarPageLimit)) {
                self->removeFooterView();
            } else {
                // Load-more keeps the city of this reply, not the current cityId_;
                // cityChangeNotice removes it when the city changes.
                self->addFooterRefreshBlock([weak, cityId] {
                    if (auto page = weak.lock()) page->loadMoreNetBarsWithCityId(cityId);
                });
            }
            // An earlier query without a city may have left kNoCityTip in place, so the tip is put
            // back before the reload.
            self->noneDataView()->tip1()->setText(kNoBarsTip);
            self->tableView()->reloadData();
        },
        [weak, round](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self || round != self->cityRound_) return;
            self->afterRequstBeforeReloadData();
            OVHudUtil::showText("请求失败!");
        });
}

void OVEsportNearbyNetBarVC::cityChangeNotice(const NSNotification&) {
    // The city and the round change even before the view loads. In that case nothing is asked
    // here, as viewDidLoad reads the city and starts the first refresh itself.
    cityId_ = OVCitySelectedVC::selectedCityId();
    ++cityRound_;
    if (!isViewLoaded()) return;
    // The old city's next page is not this city's.
    removeFooterView();
    // The reply to a refresh already under way will be dropped as outdated, so the new city is
    // queried directly.
    if (isRefreshing()) {
        refreshNetBarsWithCityId(cityId_);
    } else {
        beginingRefresh();
    }
}

Ref<OVEsportNetBarModel> OVEsportNearbyNetBarVC::barAt(std::size_t row) {
    // A row past the end, or an entry of another type, gives null. A negative row, cast to
    // std::size_t by the callers, becomes a huge number and fails the same test.
    return row < dataArray().size() ? std::dynamic_pointer_cast<OVEsportNetBarModel>(dataArray()[row]) : nullptr;
}

NSInteger OVEsportNearbyNetBarVC::tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger) {
    // The empty state is switched here because each reload asks for the row count, so it follows
    // dataArray() without a call of its own.
    tableView.setBackgroundView(dataArray().empty() ? std::static_pointer_cast<UIView>(noneDataView()) : nullptr);
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVEsportNearbyNetBarVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                           const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVNetBarCell>(tableView.dequeueReusableCellWithIdentifier(kNetBarCellId));
    if (!cell) cell = New<OVNetBarCell>(UITableViewCellStyle::Default, kNetBarCellId);
    cell->setNetBar(barAt(static_cast<std::size_t>(indexPath.row())));
    return cell;
}

std::optional<CGFloat> OVEsportNearbyNetBarVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    // Uses the same barAt lookup as the cell, so height and content come from the same model.
    return OVNetBarCell::cellHeightWithModel(barAt(static_cast<std::size_t>(indexPath.row())));
}

void OVEsportNearbyNetBarVC::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto nav = navigationController();
    auto bar = barAt(static_cast<std::size_t>(indexPath.row()));
    // A row that no longer has a bar, or a page outside a navigation controller, makes the tap do
    // nothing.
    if (!nav || !bar) return;
    auto detail = New<OVNetBarDetailVC>();
    detail->setNetBar(bar);
    detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, true);
}
